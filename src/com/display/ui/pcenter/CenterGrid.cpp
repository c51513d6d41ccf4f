/*
 * Loads pages of records and lays each out as one block of cards inside a scroll. start() asks for
 * page 1, onAnswer() checks the reply, forCreateCard() builds the block and loadImage() fills its
 * cards. A REFRESH_LOADING event from the scroll asks for a further page, but only after the
 * previous one was laid out; isloadingSucceed is that gate. clean() takes everything down once.
 */
#include "com/display/ui/pcenter/CenterGrid.h"

#include <algorithm>

#include "com/display/ui/pcenter/VisitedUserRecord.h"
#include "com/event/MyEvent.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(CenterGrid, "com.display.ui.pcenter::CenterGrid", rt::Object)

using cards::CollectCard;

CenterGrid::CenterGrid(const std::shared_ptr<rt::DisplayObjectContainer>& layer) : gameLayer(layer) {}

CenterGrid::~CenterGrid() { clean(); }

void CenterGrid::start() {
    cs = std::make_shared<util::ContentScroll>(AREA_W, AREA_H);
    cs->initMain(0, 0);
    cs->setX(AREA_X);
    cs->setY(AREA_Y);
    cs->draggableContainer()->addEventListener(event::MyEvent::REFRESH_LOADING,
                                               rt::Listener(this, &CenterGrid::onRefreshHandler));
    if (gameLayer) gameLayer->addChild(cs);
    page_index = 1;
    loadingList();
}

// Has to be called before start(), which posts at once; the form is kept and sent with every page.
void CenterGrid::visit(const rt::Value& userID) {
    VisitedUserRecord id;
    id.Id = userID;
    rt::URLVariables form;
    form.set("visit_id", id.idText());
    body_ = form;
}

void CenterGrid::loadingList() {
    // The request is the grid's own member: clean() or the grid's end closes it, so the
    // handlers never outlive the grid.
    loader_.post(pageURL(page_index), body_, [this](const std::string& text) { onAnswer(text); });
}

void CenterGrid::onAnswer(const std::string& text) {
    // clean() resets cs, which forCreateCard() uses unchecked.
    if (cleaned_) return;
    const rt::Value answer = rt::Value::fromJsonText(text);
    if (!answer.isRecord()) return;
    const rt::Record fields = answer.asRecord();
    // Only {"ok":1,"data":[...]} is laid out; anything else ends the paging as ok 0 does.
    if (fields.get("ok").toNumber() != 1 || !fields.get("data").isArray()) return;
    forCreateCard(fields.get("data").asArray());
}

void CenterGrid::forCreateCard(const rt::Array& all) {
    // Records beyond PAGE_SIZE are ignored.
    const std::size_t count = std::min(all.size(), PAGE_SIZE);
    rt::Array records;
    for (std::size_t c = 0; c < count; ++c) records.push(all.get(c));
    auto block = std::make_shared<rt::Sprite>();
    std::vector<Card> built;
    built.reserve(count);
    for (std::size_t c = 0; c < count; ++c) {
        auto card = rt::ui::build<CollectCard>(rt::ui::Skin(CollectCard::SKIN));
        // Row and column come from whole-number division before the cast: were COLUMNS 3, card 7
        // would go to row 2, column 1, both counted from 0.
        const double row = double(c / COLUMNS), column = double(c % COLUMNS);
        card->setX(COLUMN_X + column * (card->width() + COLUMN_GAP));
        card->setY(row * (card->height() + ROW_GAP));
        block->addChild(card);
        built.push_back(card);
    }
    auto container = cs->draggableContainer();
    // The container does not stack by itself: a block goes below what is there, plus the gap
    // from the second block on.
    const double below = container->content()->numChildren() > 0 ? container->content()->height() : 0;
    // With content 500 high, the next block starts at 500 + BLOCK_GAP.
    block->setY(below + lastY);
    container->addChild(block);
    container->refreshView(false);
    lastY = BLOCK_GAP;
    // The gate reopens here alone, so a rejected answer leaves it shut. An empty data array still
    // gets here and adds an empty block.
    isloadingSucceed = true;
    // dir_arrPage holds the cards of all pages for clean(); dir_arr holds the latest page.
    dir_arrPage.push_back(built);
    dir_arr = built;
    loadImage(records, built);
}

void CenterGrid::loadImage(const rt::Array& records, const std::vector<Card>& cards) {
    // Cards and records pair up by index; both come from the same capped count.
    for (std::size_t j = 0; j < cards.size() && j < records.size(); ++j) {
        const rt::Value record = records.get(j);
        const auto& card = cards[j];
        const rt::Value tag = record["TagImage"];
        if (tag.isString() && !tag.asString().empty()) card->loadRuXuan(tag.asString());
        card->drawID = record["Id"];
        card->initImage(record);
        card->initTaoxin(record);
    }
}

void CenterGrid::onRefreshHandler(rt::Event& event) {
    if (!isloadingSucceed || cleaned_) return;
    // Shut before the request goes out, so repeated scroll events can't ask for the same stretch
    // twice.
    isloadingSucceed = false;
    auto* my = dynamic_cast<event::MyEvent*>(&event);
    // The event carries the step: page 1 with data 1 becomes 2. Another event type counts as a
    // step of 1.
    page_index += my ? my->data.toInt() : 1;
    loadingList();
}

std::size_t CenterGrid::cardCount() const {
    std::size_t n = 0;
    for (const auto& block : dir_arrPage) n += block.size();
    return n;
}

void CenterGrid::clean() {
    if (cleaned_) return;
    // Set first, so that the destructor's call after an explicit clean() returns at once.
    cleaned_ = true;
    // Runs while the scroll and the cards still exist.
    beforeClean();
    if (cs) {
        auto container = cs->draggableContainer();
        container->removeEventListener(event::MyEvent::REFRESH_LOADING, rt::Listener(this, &CenterGrid::onRefreshHandler));
        container->removeChildren();
        if (auto p = cs->parent()) p->removeChild(cs);
        cs->destory();
        cs.reset();
    }
    // The cards left the display list above, but dir_arrPage still holds them, so de_fun() reaches
    // each one before the lists are cleared.
    for (auto& block : dir_arrPage)
        for (auto& card : block) card->de_fun();
    dir_arr.clear();
    dir_arrPage.clear();
    loader_.cancel();
    page_index = 1;
    gameLayer.reset();
}

} // namespace com::display::ui::pcenter
