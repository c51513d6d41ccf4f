// The lower half of the handscroll screen: the period buttons and the candidate grid.
#include <algorithm>

#include "com/display/ui/theme/UICurrTheme.h"
#include "com/event/MyEvent.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/DrawingRecord.h"
#include "com/vo/ListPaging.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace com::display::ui::theme {

using cards::UICard;
using util::GlobalConstants;
using vo::DrawingRecord;

std::size_t UICurrTheme::candidateCount() const {
    std::size_t n = 0;
    for (const auto& page : dir_arrPage) n += page.size();
    return n;
}

void UICurrTheme::clearPeriods() {
    for (auto& btn : nperButtons) {
        // The button is taken from whichever parent holds it, which also covers a button that was
        // never added to the layer.
        if (auto p = btn->parent()) p->removeChild(btn);
        btn->destory();
    }
    nperButtons.clear();
}

void UICurrTheme::buildPeriods() {
    clearPeriods();
    // A past theme's last link has no successor to choose among, so it gets no button: 6 links
    // give 5 buttons, an open theme gives 6. A past theme with one link shows none and asks for no
    // list.
    const int B = pastMode() ? total_qishu - 1 : total_qishu;
    if (B <= 0) return;
    for (int n = 1; n <= B; ++n) {
        auto btn = rt::ui::build<NperContainer>(n);
        // Neighbours overlap by PERIOD_OVERLAP: buttons 200 wide stand at 143, 318 and 493.
        btn->setX(PERIOD_X + (n - 1) * (btn->width() - PERIOD_OVERLAP));
        btn->setY(PERIOD_Y);
        if (nperLayer_) nperLayer_->addChild(btn);
        nperButtons.push_back(btn);
    }
    nperButtons.back()->setSelected(true);
    nperButtons.back()->defualtXz();
    // The latest period is selected. Buttons count from 1 and curr_qishu from 0, hence the minus
    // one.
    selectPeriod(B - 1);
}

void UICurrTheme::selectPeriod(int n) {
    curr_sign = 1;
    curr_qishu = n;
    page_index = 1;
    const int L = total_qishu;
    // The link after the selected one is the candidate that was chosen from this list; layOutPage
    // marks its card. With 5 links and n 2 it is the Id of record 3. For the last link the test
    // keeps the read inside keyArr.
    if (L > 1 && n + 1 < L) currQishuRuxuanId = keyArr.get(std::size_t(n + 1))["Id"].toInt();
    askPage();
}

void UICurrTheme::askPage() {
    // Also covers an emptied keyArr, where no index is valid.
    if (curr_qishu < 0 || std::size_t(curr_qishu) >= keyArr.size()) return;
    const std::string theme = data()["Id"].toString();
    const std::string parent = keyArr.get(std::size_t(curr_qishu))["Id"].toString();
    const std::string page = std::to_string(page_index);
    std::string url;
    // The value 2 asks for the hot list, any other for the new one. The parameters are set first
    // and the URL is read after them.
    if (curr_sign == 2) {
        GlobalConstants::setHOT(theme, parent, page);
        url = GlobalConstants::hotURL();
    } else {
        GlobalConstants::setNEW(theme, parent, page);
        url = GlobalConstants::newURL();
    }
    // The number is read, not raised, so all pages of one list share it. Only tearDownGrid raises
    // it, which voids the requests still under way.
    const int generation = listGeneration_;
    std::weak_ptr<UICurrTheme> self = sharedAs<UICurrTheme>();
    tavrin::framework::manager::Tavrin_Load::I().load(url, nullptr, nullptr, [self, generation](const rt::Value& answer) {
        if (auto screen = self.lock()) screen->pageAnswer(answer, generation);
    });
}

void UICurrTheme::pageAnswer(const rt::Value& answer, int generation) {
    // An answer for a list torn down since has nowhere to go.
    if (!ui || generation != listGeneration_ || destoryed()) return;
    const rt::Value decoded = DrawingRecord::decode(answer);
    if (!decoded.isRecord()) return;
    // A refusal is taken as the end of the list. After a pull isloadingSucceed stays false, so no
    // further page is asked for.
    if (!decoded["ok"].looseEquals(rt::Value(1))) {
        if (grid_) grid_->updataText(END_TEXT);
        return;
    }
    const rt::Value records = DrawingRecord::okRecords(decoded);
    if (!records.isArray()) return;
    layOutPage(records.asArray());
}

void UICurrTheme::makeGrid() {
    grid_ = std::make_shared<util::ContentScroll>(GRID_W, GRID_H);
    grid_->createTxt();
    grid_->initMain();
    grid_->setX(0);
    grid_->setY(GRID_Y);
    gridPages_ = std::make_shared<rt::Sprite>();
    grid_->draggableContainer()->addChild(gridPages_);
    // The container reports the pull that asks for the next page; tearDownGrid takes the listener
    // off again.
    grid_->draggableContainer()->addEventListener(event::MyEvent::REFRESH_LOADING, rt::Listener(this, &UICurrTheme::onPull));
    // Below the strip and its fly layer, so a flying picture passes over the grid.
    addChildAt(grid_, scroll_ ? getChildIndex(scroll_) : numChildren());
}

void UICurrTheme::layOutPage(const rt::Array& all) {
    if (!grid_) makeGrid();
    const std::size_t n = std::min(all.size(), vo::ListPaging::PAGE_SIZE);
    auto page = std::make_shared<rt::Sprite>();
    double top = 0;
    for (const auto& earlier : dir_arrPage) {
        // An empty page has no first card to measure and takes up no height.
        if (earlier.empty()) continue;
        const double h = earlier.front()->height();
        // The whole-number division rounds the rows up: 9 cards give (9 + 3) / 4 = 3 rows, and
        // with cards 300 high the next page starts 3 * 360.6 = 1081.8 lower.
        top += double((earlier.size() + COLUMNS - 1) / COLUMNS) * (h + ROW_GAP);
    }
    page->setY(top);
    std::vector<std::shared_ptr<UICard>> cards;
    for (std::size_t c = 0; c < n; ++c) {
        auto card = rt::ui::build<UICard>(rt::ui::Skin(UICard::GRID_SKIN));
        // Card 6 goes to row 1, column 2. With cards 400 wide its x is 35.6 + 2 * 446 = 927.6.
        const double row = double(c / COLUMNS), col = double(c % COLUMNS);
        card->setX(GRID_X + col * (card->width() + COLUMN_GAP));
        card->setY(row * (card->height() + ROW_GAP));
        page->addChild(card);
        cards.push_back(card);
    }
    gridPages_->addChild(page);
    grid_->draggableContainer()->refreshView(false);
    // A short page changes the text alone; a further pull is still accepted.
    grid_->updataText(n <= LAST_PAGE_MAX ? END_TEXT : MORE_TEXT);
    if (grid_->topLayer) {
        grid_->topLayer->setX(1024);
        // Placed 80 below the newest page, whose height is taken here, before its pictures are
        // asked for.
        grid_->topLayer->setY(80 + page->y() + page->height());
    }
    // Opens the way for the next pull. dir_arr holds the newest page, dir_arrPage all of them for
    // tear-down and the calls to every card.
    isloadingSucceed = true;
    dir_arr = cards;
    dir_arrPage.push_back(cards);

    // Pictures are requested in a second pass, when each card is placed and listed in dir_arrPage,
    // so that tearDownGrid can reach it. The flags are set before initImageVars and initImage.
    for (std::size_t j = 0; j < n; ++j) {
        const rt::Value record = all.get(j);
        auto& card = cards[j];
        card->isCanCloneBit = true;
        const rt::Value tag = record["TagImage"];
        if (!tag.isNullish() && !tag.toString().empty()) card->loadRuXuan(tag.toString());
        if (DrawingRecord::sameId(record["Id"], rt::Value(currQishuRuxuanId))) card->ruxuan = true;
        card->initImageVars(record);
        card->initImage();
        card->initTaoxin(record);
    }
}

void UICurrTheme::onPull(rt::Event& e) {
    if (!isloadingSucceed) return;
    // Pulls are ignored until the page has been laid out, so one gesture can't ask for several
    // pages.
    isloadingSucceed = false;
    auto* me = dynamic_cast<event::MyEvent*>(&e);
    const double step = me ? me->data.toNumber() : 1;
    // A step of 2 goes from page 1 to 3. A step below 1, or one that isn't a number, counts as 1.
    page_index += (step >= 1 ? int(step) : 1);
    askPage();
}

void UICurrTheme::onPeriod(rt::Event& e) {
    auto* me = dynamic_cast<event::MyEvent*>(&e);
    if (!me || !ui || keyArr.empty()) return;
    const int n = me->data["qishu"].toInt();
    // Here qishu counts from 1, whereas onListButton receives it from 0.
    if (n < 1 || std::size_t(n) > keyArr.size()) return;
    hasBo = false;
    tempArr = keyArr.copy();
    count = total_qishu;
    // Must come before selectPeriod: it raises listGeneration_, and a request made earlier would
    // carry the old number and have its answer dropped.
    tearDownGrid();
    selectPeriod(n - 1);
    // Takes the old preview's dimming and picture off the strip, to match tempArr, count and hasBo
    // reset above.
    auto undim = [](const std::shared_ptr<UICard>& c) {
        if (!c) return;
        c->offMengceng();
        c->removeCardBit();
    };
    for (auto& c : arr1) undim(c);
    undim(crossCard);
}

void UICurrTheme::onListButton(rt::Event& e) {
    auto* me = dynamic_cast<event::MyEvent*>(&e);
    if (!me || !ui || keyArr.empty()) return;
    const int q = me->data["qishu"].toInt();
    if (q < 0 || std::size_t(q) >= keyArr.size()) return;
    curr_qishu = q;
    tearDownGrid();
    // Set after the tear-down, which resets the page but not the list kind. A name other than
    // "newBtn" selects the hot list. The preview on the strip stays.
    curr_sign = me->data["name"].toString() == "newBtn" ? 1 : 2;
    askPage();
}

void UICurrTheme::onResetCards(rt::Event&) {
    // Goes through all pages, since dir_arr would reach the newest alone.
    for (auto& page : dir_arrPage)
        for (auto& card : page) card->addListenerFun();
}

void UICurrTheme::onHideHearts(rt::Event&) {
    for (auto& page : dir_arrPage)
        for (auto& card : page) card->hide();
}

void UICurrTheme::onUploaded(rt::Event&) { reloadCandidates(); }

// Keeps the selected period but goes back to the first page of the new list. It serves both an
// upload and a repeated showing.
void UICurrTheme::reloadCandidates() {
    if (!ui || keyArr.empty()) return;
    tearDownGrid();
    curr_sign = 1;
    askPage();
}

// Drops the list but not the period buttons or the strip. It works without a grid too, since a
// period may be left before its first page has come.
void UICurrTheme::tearDownGrid() {
    ++listGeneration_;
    isloadingSucceed = false;
    for (auto& page : dir_arrPage)
        for (auto& card : page) card->de_fun();
    dir_arr.clear();
    dir_arrPage.clear();
    if (grid_) {
        grid_->updataText(MORE_TEXT);
        grid_->draggableContainer()->removeEventListener(event::MyEvent::REFRESH_LOADING,
                                                        rt::Listener(this, &UICurrTheme::onPull));
        grid_->destory();
        if (auto p = grid_->parent()) p->removeChild(grid_);
        grid_.reset();
    }
    gridPages_.reset();
    page_index = 1;
}

} // namespace com::display::ui::theme
