/*
 * Builds one tab at a time from a table of layout values and turns taps into board tools, tab
 * changes or shop openings. Each build empties the bar, fills a grid with the owned items, puts it
 * in a scroller, places the tick and only then listens for touches. The base class matches a touch
 * to a registered name and kind, and onTap acts on the kind. The selections and ticks belong to
 * the bar, not to a tab's layout, so they outlast rebuilds.
 */
#include "engine/view/board/GuaYingBarSprite.h"

#include "engine/asset/LoadToolResItem.h"
#include "engine/display/VTouchScroller.h"
#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/IBoardPanel.h"

namespace engine::view::board {

RT_DEFINE_CLASS(GuaYingBarSprite, "engine::view::board::GuaYingBarSprite", ItemBarSprite)

using asset::LoadToolResItem;

// One tab's build, as the two differ only in these.
struct GuaYingBarSprite::Tab {
    const char* open;
    const char* background;
    const char* otherArt;
    const char* otherName;
    double otherX;
    int cols;
    double gapX, gapY;
    const char* resource;
    const char* prefix;
    double viewW, viewH, viewX, viewY;
    const char* buyName;
    double buyY;
    int itemKind, otherKind, buyKind;
};

namespace {
// Item names are the five-letter prefix and the code.
std::string codeOf(const std::string& name) { return name.size() > 5 ? name.substr(5) : std::string(); }
} // namespace

// One tick per tab, made once; emptyBar detaches them before it clears the layouts, so each
// rebuild can place the same images again.
GuaYingBarSprite::GuaYingBarSprite() : ItemBarSprite("GuaYingBarSprite") {
    currentYinZhangkGou = makeTick("imgPencilGou");
    currentGuaZhiGou = makeTick("imgPencilGou");
}

GuaYingBarSprite::~GuaYingBarSprite() = default;

// Rebuilds the tab last open, with ownership read afresh; any value other than STAMPS gives the
// scrapes.
void GuaYingBarSprite::resetView() {
    if (currentOpen == STAMPS)
        buildStampTab();
    else
        buildScrapeTab();
}

void GuaYingBarSprite::buildStampTab() {
    // Values fill the fields of Tab by position, so a field added or moved there must be matched
    // in both tables.
    static const Tab tab{STAMPS, "imgYinZhangBG", "imgBtnWenLi", "btnGZ", 141, 5, 32, 14, "stamp", "imgYZ",
                         620, 375, 33.5, 162.95, "imgGouMaiYinZhang", 555.1, STAMP, TO_SCRAPES, BUY_STAMP};
    build(tab);
}

void GuaYingBarSprite::buildScrapeTab() {
    static const Tab tab{SCRAPES, "imgWenLiBG", "imgbtnYinZhang", "btnYZ", 24.2, 4, 32, 44, "scrape", "imgGZ",
                         620, 422.45, 33.1, 174.2, "imgGouMaiGuaTu", 616.7, SCRAPE, TO_STAMPS, BUY_SCRAPE};
    build(tab);
}

void GuaYingBarSprite::build(const Tab& tab) {
    emptyBar();
    currentOpen = tab.open;
    addArt(tab.background, 0, 0);
    // The other tab's button takes taps only when its picture was found.
    if (addArt(tab.otherArt, tab.otherX, 89.8, tab.otherName)) registerTap(tab.otherName, tab.otherKind);
    grid_ = std::make_shared<display::GridSprite>(tab.cols, tab.gapX, tab.gapY);
    grid_->setName(std::string("grid") + tab.prefix);
    const bool stamps = tab.itemKind == STAMP;
    // A reference, because fillItems writes the first listed item's name into it while no
    // selection exists. That default only places the tick; the board's tool changes in onTap.
    std::string& selection = stamps ? currentSelectYinZhangName : currentSelectGuaZhiName;
    fillItems(*grid_, tab.resource, tab.prefix, selection, tab.itemKind);
    auto view = std::make_shared<display::VTouchScroller>(0, tab.viewW, tab.viewH);
    view->setName(std::string("scroll") + tab.prefix);
    view->setX(tab.viewX);
    view->setY(tab.viewY);
    view->setContent(grid_);
    addChild(view);
    addBuyButton("imgYWBtnGouMai", tab.buyY, tab.buyName, tab.buyKind);
    tickCentre(stamps ? currentYinZhangkGou : currentGuaZhiGou, *grid_, selection);
    listen();
}

// Apart from tab changes, a tap closes the bar first and then acts. Item names carry the code
// after five letters: "imgYZ12" gives "12", which finds the tool's texture and attributes.
void GuaYingBarSprite::onTap(const std::string& name, int kind) {
    if (kind == TO_STAMPS || kind == TO_SCRAPES) {
        // The tab changes in place: the bar stays open and the tool stays.
        emptyBar();
        click();
        if (kind == TO_STAMPS)
            buildStampTab();
        else
            buildScrapeTab();
        return;
    }
    click();
    if (auto p = panel()) p->closeSubBar();
    auto b = board();
    switch (kind) {
    case STAMP: {
        if (!b) break;
        currentSelectYinZhangName = name;
        const std::string code = codeOf(name);
        auto texture = LoadToolResItem::getToolTexture(code);
        if (!texture) break;
        auto entry = LoadToolResItem::toolAttributeDataObject.find(code);
        // A stamp without an attribute entry is passed on with an empty rotate text.
        const std::string rotate =
            entry == LoadToolResItem::toolAttributeDataObject.end() ? std::string() : entry->second.get("rotate");
        b->useStamp(texture, code, rotate);
        tickCentre(currentYinZhangkGou, *grid_, name);
        break;
    }
    case SCRAPE: {
        if (!b) break;
        currentSelectGuaZhiName = name;
        const std::string code = codeOf(name);
        auto texture = LoadToolResItem::getToolTexture(code);
        if (!texture) break;
        b->useScrape(texture, code);
        tickCentre(currentGuaZhiGou, *grid_, name);
        break;
    }
    case BUY_STAMP:
        if (auto p = panel()) p->openShop("Stamp");
        break;
    case BUY_SCRAPE:
        if (auto p = panel()) p->openShop("Scrape");
        break;
    }
}

// Drops this class's references first; the base still holds the ticks in its own list and detaches
// them there.
void GuaYingBarSprite::release() {
    currentYinZhangkGou.reset();
    currentGuaZhiGou.reset();
    grid_.reset();
    ItemBarSprite::release();
}

} // namespace engine::view::board
