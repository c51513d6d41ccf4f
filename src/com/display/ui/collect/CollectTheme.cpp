/*
 * Shows the drawings of one theme as a scrolling grid with three tabs, loading it page by page. A
 * new showing or another tab clears the old grid with de_fun, builds a scroll area and calls
 * loaderList; the answer goes through pageAnswer to layOut, which places a page of cards and
 * starts their pictures and counts. A pull on the grid asks for the next page the same way.
 * generation_ ties each answer to the grid that asked for it, and isloadingSucceed lets a pull
 * through only once a page has been laid out.
 */
#include "com/display/ui/collect/CollectTheme.h"

#include <algorithm>

#include "com/display/ui/HeadManager.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/event/MyEvent.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/manager/DrawManager_w.h"
#include "com/manager/GameSoundManager.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/DrawingRecord.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "core/Log.h"
#include "display/MouseEvent.h"
#include "display/TextField.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace com::display::ui::collect {

RT_DEFINE_CLASS(CollectTheme, "com.display.ui.collect::CollectTheme", base::ThemeSubLevel)
COM_DEFINE_SKINNED(CollectTheme)

using cards::CollectCard;
using util::GlobalConstants;
using vo::DrawingRecord;

namespace {

CollectTheme::CardFactory& cardFactory() {
    static CollectTheme::CardFactory factory;
    return factory;
}

} // namespace

// Affects cards laid out from now on. With an empty factory, layOut builds plain CollectCards from
// their skin.
void CollectTheme::setCardFactory(CardFactory factory) { cardFactory() = std::move(factory); }

CollectTheme::CollectTheme(const rt::ui::Skin& skin) : ThemeSubLevel(skin) {
    bind({{"user_head", user_head},
          {"head_zhezhao", head_zhezhao},
          {"about", about},
          {"newest", newest},
          {"popularity", popularity},
          {"recommend", recommend},
          {"banner", banner}});
    updataTxtFormat();
    // Armed once for the life of the screen: de_fun leaves these listeners alone and destory takes
    // them off.
    arm(true);
    if (user_head && head_zhezhao) user_head->setMask(head_zhezhao);
}

CollectTheme::~CollectTheme() = default;

std::shared_ptr<rt::MovieClip> CollectTheme::tab(int sign) const {
    switch (sign) {
    case 1: return newest;
    case 2: return popularity;
    case 3: return recommend;
    default: return nullptr;
    }
}

void CollectTheme::arm(bool on) {
    // The listeners are built anew on each call, so removal relies on two made from the same
    // object and method being equal. A part the skin lacks is null and is skipped below.
    const std::pair<std::shared_ptr<rt::MovieClip>, rt::Listener> handlers[] = {
        {user_head, rt::Listener(this, &CollectTheme::onUserHead)},
        {about, rt::Listener(this, &CollectTheme::onAbout)},
        {newest, rt::Listener(this, &CollectTheme::onTab)},
        {popularity, rt::Listener(this, &CollectTheme::onTab)},
        {recommend, rt::Listener(this, &CollectTheme::onTab)},
        {banner, rt::Listener(this, &CollectTheme::onBanner)},
    };
    for (const auto& [clip, listener] : handlers) {
        if (!clip) continue;
        if (on)
            clip->addEventListener(rt::MouseEvent::CLICK, listener);
        else
            clip->removeEventListener(rt::MouseEvent::CLICK, listener);
    }
}

std::size_t CollectTheme::cardCount() const {
    std::size_t n = 0;
    for (const auto& page : pages_) n += page.size();
    return n;
}

std::string CollectTheme::pageURL(int sign, int page) {
    const std::string n = std::to_string(page);
    // The page is first stored in GlobalConstants and the address read back from there, so each
    // setter has to run right before its URL call. For sign 2 and page 3, setHOT gets "3" and
    // hotURL() follows; signs other than 2 and 3 fall to the newest list.
    switch (sign) {
    case 2: GlobalConstants::setHOT(THEME_ID, PARENT_ID, n); return GlobalConstants::hotURL();
    case 3:
        // The first page of the explore list is a fixed text of its own.
        if (page == 1) return GlobalConstants::EXPLORE_FIRST_PAGE;
        GlobalConstants::setEXPLORE(THEME_ID, n);
        return GlobalConstants::exploreURL();
    default: GlobalConstants::setNEW(THEME_ID, PARENT_ID, n); return GlobalConstants::newURL();
    }
}

void CollectTheme::initFun() {
    // CollectCard::onTap compares this name with "PersonCenter"; under the name set here a tap
    // opens just the one drawing, without a chain request.
    vo::GameVO::I()->currFace = "CollectTheme";
    if (user_head) HeadManager::I()->loadPerHead(vo::UserVO::I()->Avatar, user_head, 60, 60, 30, 30);
    curr_sign = 1;
    // Clears what an earlier showing left and sets page_index back to 1; the first time there is
    // nothing to clear. It has to come before makeScrollArea, which overwrites scroll_ without
    // taking the old one off the screen.
    de_fun();
    updataTxtFormat();
    makeScrollArea();
    loaderList();
}

void CollectTheme::updataTxtFormat() {
    for (int sign = 1; sign <= 3; ++sign) {
        auto clip = tab(sign);
        if (!clip) continue;
        const bool chosen = sign == curr_sign;
        // The chosen tab takes no clicks; it is also greyed and not underlined, while the other
        // two look like links.
        clip->setMouseEnabled(!chosen);
        auto label = std::dynamic_pointer_cast<rt::TextField>(clip->getChildByName("_txt"));
        if (!label) continue;
        rt::TextFormat format;
        format.bold = true;
        format.size = 36;
        format.color = chosen ? 0x333333 : 0x000000;
        format.underline = !chosen;
        // The default format covers text set later, setTextFormat the text already in the label,
        // so both are needed.
        label->setDefaultTextFormat(format);
        label->setTextFormat(format);
        label->setAlpha(chosen ? 0.7 : 1);
    }
}

void CollectTheme::makeScrollArea() {
    scroll_ = std::make_shared<util::ContentScroll>(SCROLL_W, SCROLL_H);
    scroll_->createTxt();
    scroll_->initMain();
    scroll_->setX(0);
    scroll_->setY(SCROLL_Y);
    pageContainer_ = std::make_shared<rt::Sprite>();
    scroll_->draggableContainer()->addChild(pageContainer_);
    scroll_->draggableContainer()->addEventListener(event::MyEvent::REFRESH_LOADING,
                                                    rt::Listener(this, &CollectTheme::onPull));
    addChild(scroll_);
}

void CollectTheme::loaderList() {
    if (scroll_) scroll_->updataText("", true);
    // For example, a page asked for as number 4 is dropped after a tab change: de_fun raises the
    // number to 5 and the new request to 6. The weak pointer covers the case where the screen
    // itself is gone.
    const int generation = ++generation_;
    std::weak_ptr<CollectTheme> self = sharedAs<CollectTheme>();
    tavrin::framework::manager::Tavrin_Load::I().load(pageURL(curr_sign, page_index), nullptr, nullptr,
                                                     [self, generation](const rt::Value& answer) {
                                                         if (auto screen = self.lock()) screen->pageAnswer(answer, generation);
                                                     });
}

void CollectTheme::pageAnswer(const rt::Value& answer, int generation) {
    // An answer for a grid torn down since (a new tab, a new showing) has nowhere to go.
    if (generation != generation_ || !scroll_ || destoryed()) return;
    const rt::Value decoded = DrawingRecord::decode(answer);
    const rt::Value records = DrawingRecord::okRecords(decoded);
    if (!records.isArray()) {
        if (decoded.isRecord()) rt::log::debug("CollectTheme: " + decoded["message"].toString());
        return;
    }
    layOut(records.asArray());
}

void CollectTheme::layOut(const rt::Array& all) {
    // Anything past PAGE_SIZE is left out. Records and cards are cut to the same count, so that
    // entry i of one belongs to entry i of the other when they are handed on below.
    const std::size_t count = std::min(all.size(), PAGE_SIZE);
    rt::Array records;
    for (std::size_t c = 0; c < count; ++c) records.push(all.get(c));

    auto page = std::make_shared<rt::Sprite>();
    std::vector<std::shared_ptr<CollectCard>> cards;
    for (std::size_t c = 0; c < count; ++c) {
        auto card = cardFactory() ? cardFactory()() : rt::ui::build<CollectCard>(rt::ui::Skin(CollectCard::SKIN));
        // Cards run left to right, then down: with three columns, card 4 would be in row 1, column
        // 1, and card 3 back at GRID_X. The steps use the built card's own width and height.
        const double row = double(c / COLUMNS), col = double(c % COLUMNS);
        card->setX(GRID_X + col * (card->width() + COLUMN_GAP));
        card->setY(row * (card->height() + ROW_GAP));
        page->addChild(card);
        cards.push_back(card);
    }
    // The page is added at 0 first, where it overlaps the earlier ones, so the container's height
    // is still that of the old pages unless the new one is taller than all of them. If they take
    // 900, the new page moves to 900 plus PAGE_GAP; the very first page stays at 0.
    page->setY(0);
    pageContainer_->addChild(page);
    if (firstPlaced_) page->setY(PAGE_GAP + pageContainer_->height());
    firstPlaced_ = true;
    scroll_->draggableContainer()->refreshView(false);
    if (scroll_->topLayer) {
        scroll_->topLayer->setX(1024);
        // The layer follows the end of the list, 80 below the new page: a page at 0 with height
        // 900 puts it at 980.
        scroll_->topLayer->setY(80 + page->y() + page->height());
    }
    // From here a pull may ask for the next page.
    isloadingSucceed = true;
    // Kept so that de_fun can tear the cards down; cardCount counts them from here too.
    pages_.push_back(cards);

    loadImage(records, cards);
    loadTaoxin(records, cards);
    // A last row that is not full means the list has ended.
    scroll_->updataText(count % COLUMNS != 0 ? END_TEXT : MORE_TEXT);
}

void CollectTheme::onPull(rt::Event& e) {
    if (!isloadingSucceed) return;
    // Cleared before the request, so further pulls are ignored until layOut sets it again.
    isloadingSucceed = false;
    auto* me = dynamic_cast<event::MyEvent*>(&e);
    // The event says how many pages to move on; an event of another type counts as one.
    page_index += me ? int(me->data.toNumber()) : 1;
    loaderList();
}

void CollectTheme::onTab(rt::Event& e) {
    auto target = e.currentTargetAs<rt::MovieClip>();
    int sign = 0;
    // The clip that was pressed is matched against the three tabs; no match, or the tab already
    // shown, changes nothing.
    for (int s = 1; s <= 3; ++s)
        if (target && target == tab(s)) sign = s;
    if (sign == 0 || sign == curr_sign) return;
    manager::GameSoundManager::I()->play("click3");
    de_fun();
    makeScrollArea();
    // Has to be set before the next two calls, which both read it: one for the look of the tabs,
    // the other for the address.
    curr_sign = sign;
    updataTxtFormat();
    loaderList();
}

void CollectTheme::onBanner(rt::Event&) {
    manager::GameSoundManager::I()->play("click1");
    manager::DrawManager_w::I()->startDrawBoard(THEME_ID, PARENT_ID);
}

void CollectTheme::onUserHead(rt::Event&) {
    dispatch(event::MyEvent::NEXT_UI,
             rt::Value(std::make_shared<event::vo::ShowUIEventVO>(pcenter::PersonalCenter::staticClass(), rt::Value(), 1)));
}

void CollectTheme::onAbout(rt::Event&) {}

void CollectTheme::de_fun() {
    isloadingSucceed = false;
    firstPlaced_ = false;
    // Makes any answer still on its way out of date, even if no new request follows.
    ++generation_;
    for (auto& page : pages_)
        for (auto& card : page) card->de_fun();
    pages_.clear();
    if (scroll_) {
        // The pull listener comes off while the scroll area is still whole; destory() and removal
        // from the parent follow.
        scroll_->draggableContainer()->removeEventListener(event::MyEvent::REFRESH_LOADING,
                                                           rt::Listener(this, &CollectTheme::onPull));
        scroll_->destory();
        if (auto p = scroll_->parent()) p->removeChild(scroll_);
        scroll_.reset();
    }
    pageContainer_.reset();
    page_index = 1;
}

void CollectTheme::destory() {
    if (destoryed()) return;
    // The buttons are let go only here, since de_fun also runs on a tab change, when they must
    // keep working.
    arm(false);
    de_fun();
    ThemeSubLevel::destory();
}

} // namespace com::display::ui::collect
