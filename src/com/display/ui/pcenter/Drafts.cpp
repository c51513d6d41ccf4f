/*
 * Shows the locally stored drafts as a scrolling grid of tappable pictures. A one-shot timer leads
 * from the constructor to loadDraftsXML(), which parses the index, queues the usable entries and
 * hands over to startReads(). Finished reads come back through GameVO's drafPicArr and a bus
 * event: readPicComFun() pops an entry, frees its place, starts further reads and builds the card.
 * Index entries and picture results live in the GameVO singleton, so clean() empties them along
 * with the panel's own state.
 */
#include "com/display/ui/pcenter/Drafts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "com/LocalFile.h"
#include "com/event/MyEventDispatcher.h"
#include "com/manager/DrawManager_w.h"
#include "com/vo/GameVO.h"
#include "core/Json.h"
#include "display/Bitmap.h"
#include "display/MouseEvent.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(Drafts, "com.display.ui.pcenter::Drafts", rt::Object)

using event::MyEventDispatcher;
using vo::GameVO;

namespace {

constexpr double SCROLL_W = 1534, SCROLL_H = 1218, SCROLL_X = 456, SCROLL_Y = 208;

// An id as the board wrote it: a number as its decimal text, nothing as "".
std::string idText(const rt::Value& v) {
    if (v.isNullish()) return {};
    if (v.isNumber()) {
        const double n = v.asNumber();
        // 9.0e15 lies below 2^53, about 9.007e15, so a whole double in this range converts to long
        // long without loss: 12.0 gives "12", while 12.5 and NaN fall through to toString().
        if (std::isfinite(n) && n == std::floor(n) && std::abs(n) < 9.0e15) return std::to_string(static_cast<long long>(n));
    }
    return v.toString();
}

} // namespace

Drafts::Drafts(const std::shared_ptr<rt::DisplayObjectContainer>& layer) : gameLayer(layer) {
    cs = std::make_shared<util::ContentScroll>(SCROLL_W, SCROLL_H);
    cs->initMain(0, 0);
    cs->setX(SCROLL_X);
    cs->setY(SCROLL_Y);
    if (gameLayer) gameLayer->addChild(cs);
    sp = std::make_shared<rt::Sprite>();
    cs->draggableContainer()->addChild(sp);
    // The timer's callback holds a plain this, so the weak token tells it whether the panel still
    // exists.
    std::weak_ptr<void> life = lifeToken();
    tm_ = rt::ui::Framework::timer().doOnce(START_MS, [this, life] {
        if (life.expired()) return;
        tm_ = 0;
        loadDraftsXML();
    });
}

Drafts::~Drafts() { clean(); }

bool Drafts::validSaveName(const std::string& name) {
    // Letters, digits and '_', 1 to 64 of them: the name becomes a file name.
    if (name.empty() || name.size() > 64) return false;
    // isalnum() is undefined for negative values other than EOF, so the lambda takes each byte as
    // unsigned char.
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

rt::Point Drafts::cellOf(int t) {
    const int column = t % 3, row = t / 3;
    return {35.6 + column * (CARD_W + 46), row * (CARD_H + 60.6)};
}

void Drafts::loadDraftsXML() {
    // The listener goes on before any read starts and before the early returns below; listening_
    // lets clean() take it off in either case.
    MyEventDispatcher::I()->addEventListener(LocalFile::READ_PIC_COMPLETE, rt::Listener(this, &Drafts::readPicComFun));
    listening_ = true;
    auto text = LocalFile(LocalFile::DRAFTS_INDEX).read();
    if (!text || text->empty()) return;
    auto parsed = rt::json::parse(*text);
    if (!parsed.ok || !parsed.value.isRecord()) {
        rt::ui::Framework::log()->debug("drafts: the index is not a JSON object");
        return;
    }
    auto game = GameVO::I();
    // Whatever lies there came from an earlier panel's reads.
    game->drafPicArr = rt::Array();
    const rt::Record index = parsed.value.asRecord();
    for (const auto& key : index.keys()) {
        rt::Value entry = index.get(key);
        if (!entry.isRecord()) continue;
        game->drafJsonArray.push(entry);
    }
    // The walk covers the whole shared array, which this method only appends to and clean()
    // empties. An entry with an unusable savename stays in the array but is not queued.
    for (std::size_t i = 0; i < game->drafJsonArray.size(); ++i) {
        rt::Value entry = game->drafJsonArray.get(i);
        const rt::Value name = entry["savename"];
        if (!name.isString() || !validSaveName(name.toString())) continue;
        own_.push_back(entry.asRecord().identity());
        queue_.push_back(entry);
    }
    startReads();
}

void Drafts::startReads() {
    while (reading_ < MAX_READS && !queue_.empty()) {
        rt::Value entry = queue_.front();
        queue_.erase(queue_.begin());
        LocalFile picture(PICTURE_PREFIX + entry["savename"].toString() + ".jpg", true);
        // A missing picture reports nothing: it gets no card and takes no place.
        if (!picture.file() || !picture.file()->exists()) continue;
        picture.readImage(entry, int(CARD_W), int(CARD_H));
        ++reading_;
    }
    if (queue_.empty()) {
        if (stall_) rt::ui::Framework::timer().clearTimer(stall_);
        stall_ = 0;
    } else if (!stall_) {
        std::weak_ptr<void> life = lifeToken();
        stall_ = rt::ui::Framework::timer().doLoop(READ_STALL_MS, [this, life] {
            if (life.expired()) return;
            // Each tick gives up one place. With all four taken and no report, reading_ drops to 3
            // and startReads() can take one more entry from the queue.
            if (reading_ > 0) --reading_;
            startReads();
        });
    }
}

bool Drafts::own(const rt::Value& entry) const {
    return entry.isRecord() && std::find(own_.begin(), own_.end(), entry.asRecord().identity()) != own_.end();
}

void Drafts::readPicComFun(rt::Event&) {
    auto game = GameVO::I();
    if (game->drafPicArr.empty()) return;
    rt::Value entry = game->drafPicArr.pop();
    if (!own(entry) || !sp) return;
    if (reading_ > 0) --reading_;
    // The refill comes before the look at the picture, so an entry that arrives without a bitmap
    // still lets the next one start.
    startReads();
    auto picture = entry["bitmap"].as<rt::Bitmap>();
    if (!picture) return;
    // Raised only for an entry with a bitmap, so a failed picture leaves no hole in the grid; the
    // first card gets cell 0.
    ++count;
    picture->setWidth(CARD_W);
    picture->setHeight(CARD_H);
    auto card = std::make_shared<CardSp>(entry);
    card->addChild(picture);
    const rt::Point cell = cellOf(count - 1);
    card->setX(cell.x);
    card->setY(cell.y);
    sp->addChild(card);
    cs->draggableContainer()->refreshView(false);
    card->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &Drafts::onPress));
    card->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &Drafts::onClickHandler));
    dir_arr.push_back(card);
}

void Drafts::onPress(rt::Event& event) {
    if (auto* me = dynamic_cast<rt::MouseEvent*>(&event)) press_ = {me->stageX, me->stageY};
}

void Drafts::onClickHandler(rt::Event& event) {
    auto card = event.currentTargetAs<CardSp>();
    auto* me = dynamic_cast<rt::MouseEvent*>(&event);
    if (!card || !me) return;
    // A drag of the list is no tap.
    if (std::abs(me->stageX - press_.x) > TAP_SLOP || std::abs(me->stageY - press_.y) > TAP_SLOP) return;
    const rt::Value& entry = card->data();
    manager::DrawManager_w::I()->setDrawDraft(idText(entry["themeID"]), idText(entry["parentID"]));
}

// Timers, queue and bus listener go before the display objects, so no new read is started for a
// panel being taken apart. The cards' listeners are removed through dir_arr, which therefore has
// to keep its entries until that loop is done.
void Drafts::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    for (auto* timer : {&tm_, &stall_}) {
        if (*timer) rt::ui::Framework::timer().clearTimer(*timer);
        *timer = 0;
    }
    queue_.clear();
    reading_ = 0;
    if (listening_)
        MyEventDispatcher::I()->removeEventListener(LocalFile::READ_PIC_COMPLETE, rt::Listener(this, &Drafts::readPicComFun));
    listening_ = false;
    count = 0;
    if (cs) {
        cs->draggableContainer()->removeChildren();
        if (auto parent = cs->parent()) parent->removeChild(cs);
        cs->destory();
        cs = nullptr;
    }
    if (sp)
        if (auto parent = sp->parent()) parent->removeChild(sp);
    sp = nullptr;
    for (const auto& card : dir_arr) {
        card->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &Drafts::onPress));
        card->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &Drafts::onClickHandler));
    }
    dir_arr.clear();
    own_.clear();
    auto game = GameVO::I();
    game->drafPicArr = rt::Array();
    game->drafJsonArray = rt::Array();
    gameLayer = nullptr;
}

} // namespace com::display::ui::pcenter
