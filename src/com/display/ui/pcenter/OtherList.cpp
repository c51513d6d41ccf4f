/*
 * Lays out people as clickable heads with names, one page at a time, and opens the centre of the
 * person clicked. init() splits the people into pages, gotoFenye() queues one page, and next()
 * works through the queue, taking heads from GameVO's image cache or loading them singly. When the
 * queue is empty, paiban() places the finished cells as one layer, and a pull at the end of the
 * scroll area asks for the next page. building_ spans this whole path and keeps a second page from
 * starting meanwhile.
 */
#include "com/display/ui/pcenter/OtherList.h"

#include <cmath>

#include "com/display/ui/Account.h"
#include "com/display/ui/pcenter/Attentions.h"
#include "com/display/ui/pcenter/Fans.h"
#include "com/display/ui/pcenter/OtherPersonalCenter.h"
#include "com/display/ui/pcenter/VisitedUserRecord.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/GameVO.h"
#include "display/MouseEvent.h"
#include "display/TextField.h"
#include "display/TextFieldAutoSize.h"
#include "net/Events.h"
#include "net/URLRequest.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(OtherList, "com.display.ui.pcenter::OtherList", rt::Sprite)

using event::MyEvent;
using vo::GameVO;

namespace {

void send(const char* type, rt::Value data = {}) {
    MyEvent e(type, std::move(data));
    event::MyEventDispatcher::I()->dispatchEvent(e);
}

// Lookup and saving both go through this key, so a change here applies to both sides of the cache.
std::string cacheKey(const rt::Value& person) {
    VisitedUserRecord id;
    id.Id = person["Id"];
    return person["Avatar"].toString() + id.idText();
}

} // namespace

OtherList::OtherList(const std::shared_ptr<rt::DisplayObjectContainer>& layer) : gameLayer(layer) {}

// Inside a destructor the call resolves to this class's clean(), so a derived class has to run its
// own from its own destructor, as Fans does.
OtherList::~OtherList() { clean(); }

// Returns null for anything but a non-empty array, so a caller has to expect no list.
std::shared_ptr<OtherList> OtherList::of(const std::shared_ptr<rt::DisplayObjectContainer>& layer,
                                         const rt::Value& people, bool followed) {
    if (!people.isArray() || people.asArray().empty()) return nullptr;
    std::shared_ptr<OtherList> list;
    if (followed)
        list = std::make_shared<Attentions>(layer);
    else
        list = std::make_shared<Fans>(layer);
    // The lists consume what they get.
    list->init(rt::Value(people.asArray().copy()));
    return list;
}

void OtherList::init(const rt::Value& people) {
    scroll = std::make_shared<util::ContentScroll>(AREA_W, AREA_H);
    scroll->initMain(0, 0);
    scroll->setX(AREA_X);
    scroll->setY(AREA_Y);
    content = std::make_shared<rt::Sprite>();
    scroll->draggableContainer()->addChild(content);
    scroll->draggableContainer()->addEventListener(MyEvent::REFRESH_LOADING, rt::Listener(this, &OtherList::onRefreshHandler));
    if (gameLayer) gameLayer->addChild(scroll);
    currPage = 1;
    // setFenye: the list is consumed into pages of 42.
    rt::Array all = people.isArray() ? people.asArray() : rt::Array();
    // Pages keep the order of the input, and the last may be shorter: 100 people give pages of 42,
    // 42 and 16, so pageCount is 3.
    while (!all.empty()) {
        rt::Array page;
        for (int i = 0; i < PAGE_SIZE && !all.empty(); ++i) page.push(all.shift());
        pages.push_back(page);
    }
    pageCount = int(pages.size());
    if (pageCount > 0) gotoFenye(1);
}

// Pages count from 1, and the caller keeps page within 1 to pageCount. building_ is set before
// next(), because with every head cached next() completes the page, and clears the flag, within
// this very call.
void OtherList::gotoFenye(int page) {
    GameVO::I()->loadingMC(true);
    building_ = true;
    queue_.clear();
    for (const auto& person : pages[std::size_t(page - 1)]) queue_.push_back(person);
    cells_.clear();
    next();
}

// Cached heads are handled in the loop; the first uncached one starts a load and returns, and that
// loader's events call next() again. With a single load at a time, the cells keep the order of the
// people.
void OtherList::next() {
    const auto& cache = GameVO::I()->imageDictionary();
    while (!queue_.empty()) {
        person_ = queue_.front();
        queue_.pop_front();
        auto hit = cache.find(cacheKey(person_));
        if (hit != cache.end() && hit->second && hit->second->bitmapData()) {
            addCell(person_, hit->second->bitmapData(), true);
            continue;
        }
        picture_ = std::make_shared<rt::Loader>();
        auto info = picture_->contentLoaderInfo();
        // The handlers compare this plain pointer with picture_ to ignore a loader that is no
        // longer current. Capturing the shared pointer instead would let the loader's listeners
        // keep the loader alive.
        const rt::Loader* key = picture_.get();
        // The loader is the list's own: clean() closes it, so these never run after it.
        info->addEventListener(rt::Event::COMPLETE, [this, key](rt::Event&) {
            if (cleaned_ || picture_.get() != key) return;
            auto bitmap = picture_->bitmap();
            // Emptied after the bitmap is taken and before next(), which may put a new loader
            // here. A load without pixels gives its person no cell, and the queue goes on.
            picture_.reset();
            if (bitmap && bitmap->bitmapData()) {
                GameVO::I()->saveImageDictionary(cacheKey(person_), bitmap);
                addCell(person_, bitmap->bitmapData(), false);
            }
            next();
        });
        info->addEventListener(rt::IOErrorEvent::IO_ERROR, [this, key](rt::Event&) {
            if (picture_.get() != key) return;
            picture_.reset();
            Account::I().toast(BAD_HEAD);
            GameVO::I()->loadingMC(false);
            if (cleaned_) return;
            next();
        });
        picture_->load(rt::URLRequest(person_["Avatar"].toString()));
        return;
    }
    person_ = rt::Value();
    paiban();
    building_ = false;
    GameVO::I()->loadingMC(false);
}

// The text is set before the width is derived from it: in the uncached case a name measuring 80
// gets a field of 90.
void OtherList::addCell(const rt::Value& person, const std::shared_ptr<rt::BitmapData>& pixels, bool cached) {
    auto cell = std::make_shared<Cell>();
    cell->id = person["Id"];
    auto picture = std::make_shared<rt::Bitmap>(pixels);
    picture->setWidth(HEAD);
    picture->setHeight(HEAD);
    cell->addChild(picture);
    auto name = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = NAME_SIZE;
    name->setDefaultTextFormat(format);
    name->setText(person["Nickname"].toString());
    name->setMouseEnabled(false);
    name->setY(NAME_Y);
    if (cached)
        name->setAutoSize(rt::TextFieldAutoSize::CENTER);
    else
        name->setWidth(name->textWidth() + 10);
    cell->addChild(name);
    cells_.push_back(cell);
}

void OtherList::paiban() {
    auto layer = std::make_shared<rt::Sprite>();
    // The first page starts at 0. Later ones start below the existing content, with a further
    // PAGE_STEP for each page before them.
    layer->setY((content->numChildren() > 0 ? content->height() : 0) + (currPage - 1) * PAGE_STEP);
    for (std::size_t n = 0; n < cells_.size(); ++n) {
        const auto& cell = cells_[n];
        // The remainder gives the column and the whole quotient the row, so cell number ROW opens
        // the second row at x = 0, y = PITCH.
        cell->setX(PITCH * double(n % ROW));
        cell->setY(PITCH * double(n / ROW));
        cell->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &OtherList::onCell));
        layer->addChild(cell);
    }
    cells_.clear();
    content->addChild(layer);
    layers.push_back(layer);
    scroll->draggableContainer()->refreshView(false);
}

void OtherList::onRefreshHandler(rt::Event&) {
    // A pull during building would advance currPage and replace the queue of the unfinished page.
    if (cleaned_ || building_) return;
    ++currPage;
    // Beyond the last page the pull has no effect except that currPage keeps rising.
    if (currPage <= pageCount) gotoFenye(currPage);
}

void OtherList::onCell(rt::Event& event) {
    auto cell = event.currentTargetAs<Cell>();
    if (!cell || cleaned_) return;
    GameVO::I()->loadingMC(true);
    VisitedUserRecord id;
    id.Id = cell->id;
    rt::URLVariables form;
    form.set("visit_id", id.idText());
    visit_.post(util::GlobalConstants::AccessPage, form,
                [this](const std::string& text) { onVisit(text); });
}

void OtherList::onVisit(const std::string& text) {
    const rt::Value answer = rt::Value::fromJsonText(text);
    if (!answer.isRecord()) return;
    GameVO::I()->loadingMC(false);
    if (answer["ok"].toNumber() == 1) {
        // The record is held locally before CLOSE_UI goes out, and no member of the list is used
        // afterwards, so the list may be cleaned by that event.
        auto record = VisitedUserRecord::fromAnswer(answer);
        send(MyEvent::CLOSE_UI);
        send(MyEvent::SHOW_MUST_UI,
             rt::Value(std::make_shared<event::vo::ShowUIEventVO>(OtherPersonalCenter::staticClass(), rt::Value(record), 2)));
    } else {
        Account::I().toast(answer["message"].toString());
    }
}

void OtherList::stopPicture() {
    if (!picture_) return;
    // Moving the loader out empties picture_ first, so an event raised during close() no longer
    // matches the key in the handlers.
    auto loader = std::move(picture_);
    loader->close();
}

// cleaned_ is set before the load is closed, so that callbacks arriving from here on stop at their
// own tests. The cells' listeners are removed while the layers still hold the cells.
void OtherList::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    stopPicture();
    visit_.cancel();
    for (const auto& layer : layers) {
        for (int i = 0; i < layer->numChildren(); ++i)
            layer->getChildAt(i)->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &OtherList::onCell));
        layer->removeChildren();
    }
    layers.clear();
    if (content) content->removeChildren();
    content.reset();
    if (scroll) {
        scroll->draggableContainer()->removeEventListener(MyEvent::REFRESH_LOADING, rt::Listener(this, &OtherList::onRefreshHandler));
        scroll->draggableContainer()->removeChildren();
        if (auto p = scroll->parent()) p->removeChild(scroll);
        scroll->destory();
        scroll.reset();
    }
    pages.clear();
    queue_.clear();
    cells_.clear();
    person_ = rt::Value();
    // An interrupted page does not reach the end of next(), where the loading sign is normally
    // switched off, so that is done here.
    if (building_) GameVO::I()->loadingMC(false);
    building_ = false;
}

} // namespace com::display::ui::pcenter
