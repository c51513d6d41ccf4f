// The gold exchange panel against a scripted server with five sections and a recorded board:
// building, balance, ticks and totals, the exchange and its answers, pictures, closing and
// reopening, and the click sound of every tap it acts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ShopPanelFixture.h"
#include "core/Json.h"
#include "display/MovieClip.h"
#include "render/Png.h"
#include "render/Surface.h"

using namespace shoptest;
using vindrel::test::Answer;

namespace {

// The picture comes last and has a default, so most entries need only a code and a price.
struct Item {
    std::string code;
    int price;
    std::string picture = "/p/a.png";
};

// Scripts the answers of a small shop. Registering an answer for the same act again replaces the
// earlier one, which tests use to change the shop between two requests.
struct WidgetShopComponentTest : ShopPanelFixture {
    void SetUp() override {
        // The base fixture comes first, because the server's address is needed in the next lines.
        // The answers are in place before a test opens the panel.
        LoaderTest::SetUp();
        start(server.url("/"));
        server.on("/p/a.png", Answer{.body = enginetest::text(enginetest::png(100, 80)), .contentType = "image/png"});
        // C100 is sold in no section here, so the owned marks on the cells come from WidgetOwned
        // in the price list, C104 by default.
        server.onAct(PHP, "query", Answer{.body = R"({"data":{"WidgetOwned":"C100"}})"});
        server.onAct(PHP, "purchase", Answer{.body = R"({"ok":1,"message":"兑换成功"})"});
        priceList(fiveSections());
    }

    std::map<std::string, std::vector<Item>> fiveSections() {
        return {{"Color", {{"C101", 30}, {"C102", 50}, {"C103", 20}, {"C104", 10}}},
                {"Brush", {{"B1", 40}}},
                {"Sticker", {{"T1", 40}}},
                {"Stamp", {{"S1", 40}}},
                {"Scrape", {{"G1", 40}}}};
    }
    // Builds the price list answer from the given sections. owned is a comma-separated list of
    // codes and gold becomes the balance; a later call takes effect with the next price list
    // request.
    void priceList(const std::map<std::string, std::vector<Item>>& sections, const std::string& owned = "C104",
                   int gold = 120) {
        rt::Record data;
        // Deliberately not in build order: the panel keeps its own.
        for (const char* sign : {"Scrape", "Stamp", "Sticker", "Brush", "Color"}) {
            auto it = sections.find(sign);
            // A section absent from the map is left out of the answer altogether, not sent with an
            // empty list.
            if (it == sections.end()) continue;
            rt::Array items;
            for (const Item& i : it->second)
                items.push(rt::Record{{"ItemCode", i.code}, {"Price", i.price}, {"CartImage", server.url(i.picture)}});
            data.set(sign, rt::Record{{"Title", std::string(sign) + " title"}, {"data", items}});
        }
        rt::Record answer{{"ok", 1}, {"WidgetOwned", owned}, {"GoldOwned", gold}, {"data", data}};
        server.onAct(PHP, "pricelist", Answer{.body = rt::json::stringify(answer)});
    }
    // C103 is the last Color cell that is not owned by default, and the default cells all use the
    // same picture.
    bool picturesIn() { return pictureIn("C103"); }
    // Open, built, pictures in, the toasts recorded from now on.
    void ready(const std::string& sign = "") {
        open(sign);
        ASSERT_TRUE(built());
        ASSERT_TRUE(picturesIn());
        runtime.advance(100);
        // Clearing the sounds here lets clicks() count from zero in the tests.
        sound->clear();
    }
    // Lists the act values of the shop requests in the order the server received them; picture
    // requests have another path and are left out.
    std::vector<std::string> acts() {
        std::vector<std::string> out;
        for (auto& r : server.requests())
            if (r.path == PHP) out.push_back(r.queryValue("act"));
        return out;
    }
};

TEST_F(WidgetShopComponentTest, SectionsComeInTheirOrderWithTheirGrids) {
    // Opened without advancing the clock, so the balance of 0 can be seen before the price list is
    // answered.
    panel->openIn(MainWindow::instance(), board);
    EXPECT_EQ(panel->balanceText(), "金币0");
    auto list = panel->list();
    EXPECT_EQ(list->name(), "duihuanvftc");
    EXPECT_DOUBLE_EQ(list->x(), 164.6);
    EXPECT_DOUBLE_EQ(list->y(), 326.5);
    auto hot = list->getChildByName("hotSbm");
    ASSERT_TRUE(hot);
    EXPECT_NEAR(hot->width(), 1712.7, 1e-9);
    EXPECT_NEAR(hot->height(), 977.5, 1e-9);
    ASSERT_TRUE(built());
    EXPECT_EQ(panel->balanceText(), "金币120");
    EXPECT_EQ(signs(), (std::vector<std::string>{"Color", "Brush", "Sticker", "Stamp", "Scrape"}));
    struct Grid {
        const char* sign;
        int num;
        double x, y;
    };
    for (const Grid g : std::vector<Grid>{{"Color", 10, 30, 30}, {"Brush", 8, 70, 30}, {"Sticker", 7, 35, 35},
                                          {"Stamp", 8, 40, 40}, {"Scrape", 7, 35, 35}}) {
        auto grid = panel->grid(g.sign);
        ASSERT_TRUE(grid) << g.sign;
        EXPECT_EQ(grid->num, g.num) << g.sign;
        EXPECT_EQ(grid->spacex, g.x) << g.sign;
        EXPECT_EQ(grid->spacey, g.y) << g.sign;
    }
    // No section was asked for, so the first one starts unfolded.
    EXPECT_FALSE(list->sections()[0]->isFolded());
    auto bar = std::dynamic_pointer_cast<rt::MovieClip>(list->sections()[0]->title()->getChildAt(0));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->name(), "extColor");
    EXPECT_EQ(bar->currentFrame(), 2);
    EXPECT_EQ(ShopArt::text(bar, "txt_title")->text(), "Color title");
}

TEST_F(WidgetShopComponentTest, ASectionMissingFromThePriceListIsLeftOut) {
    auto sections = fiveSections();
    sections.erase("Brush");
    priceList(sections);
    open();
    ASSERT_TRUE(built());
    EXPECT_EQ(signs(), (std::vector<std::string>{"Color", "Sticker", "Stamp", "Scrape"}));
    // Asking for the sum of a section that was not built must give an empty selection, not fail.
    EXPECT_EQ(panel->sumSelection("Brush").count, 0);
    EXPECT_EQ(panel->sumSelection("Brush").codes, "");
}

TEST_F(WidgetShopComponentTest, TheSectionAskedForBeforeTheAnswerIsUnfoldedOnceBuilt) {
    open("Stamp");
    ASSERT_TRUE(built());
    // Compares in both directions: Stamp must be open, and Color, which would be open by default,
    // must be folded. The wish has to survive from the opening until the sections exist.
    for (auto& s : panel->list()->sections()) EXPECT_EQ(s->isFolded(), s->itemSign != "Stamp") << s->itemSign;
}

TEST_F(WidgetShopComponentTest, TheCellsThumbPlacesTheLabelAndTheTick) {
    ShopItemCell cell;
    cell.setPrice("30");
    // The label gets a fixed size before setThumb(), which does the placing, so the expected
    // positions do not depend on a font.
    cell.priceLabel()->setWidth(40);
    cell.priceLabel()->setHeight(30);
    auto picture = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(100, 80));
    cell.setThumb(picture);
    // With a 100 × 80 picture and a 40 × 30 label, x is 5 more than the centred (100 − 40) / 2 =
    // 30, and y is 5 below the picture's lower edge at 80. The tick is at half the width, and at
    // 57.5, half of the 80 + 5 + 30 = 115 down to the label's lower edge.
    EXPECT_DOUBLE_EQ(cell.priceLabel()->x(), 35);
    EXPECT_DOUBLE_EQ(cell.priceLabel()->y(), 85);
    EXPECT_DOUBLE_EQ(cell.blackTick()->x(), 50);
    EXPECT_DOUBLE_EQ(cell.blackTick()->y(), 57.5);
    EXPECT_EQ(cell.blackTick()->alpha(), 0);
    // A late picture replaces the one shown and frees it.
    auto later = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(100, 80));
    cell.setThumb(later);
    EXPECT_FALSE(cell.contains(picture));
    // The cell disposes the bitmap data of the picture it replaces, so data handed to setThumb()
    // must not be in use elsewhere.
    EXPECT_TRUE(picture->bitmapData()->disposed());
    EXPECT_TRUE(cell.contains(later));
}

TEST_F(WidgetShopComponentTest, AnOwnedCellShowsItsTickAndOnlySounds) {
    ready();
    auto owned = panel->cell("C104");
    ASSERT_TRUE(owned->hasGouMai);
    EXPECT_EQ(owned->priceLabel()->alpha(), 0);
    EXPECT_EQ(owned->blackTick()->alpha(), 1);
    // The tick is the last child and so is drawn above the picture that was added later.
    EXPECT_EQ(owned->getChildIndex(owned->blackTick()), owned->numChildren() - 1);
    tapCell("C104");
    EXPECT_EQ(clicks(), 1u);
    // The tap sounds but selects nothing, so an owned code cannot get into an exchange and the
    // total stays 0.
    EXPECT_FALSE(owned->selected());
    EXPECT_EQ(total("Color"), "0");
}

TEST_F(WidgetShopComponentTest, ACellWhosePictureFailedStaysHidden) {
    auto sections = fiveSections();
    // No answer is registered for this path, so this one picture fails while the others load.
    sections["Color"].push_back({"C105", 5, "/p/none.png"});
    priceList(sections);
    ready();
    // Gives the failed request time to end, so that a cell shown late would be noticed.
    runtime.advance(500);
    auto lost = panel->cell("C105");
    EXPECT_FALSE(lost->visible());
    auto b = lost->getBounds(stage.get());
    // The tap goes to the place where the hidden cell lies and must not tick it.
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(panel->sumSelection("Color").count, 0);
}

TEST_F(WidgetShopComponentTest, TicksMakeTheSectionsTotal) {
    ready();
    tapCell("C101");
    tapCell("C102");
    // 30 + 50 = 80; taking C101 off again leaves 50. Unticking sounds as well, so three taps make
    // three clicks.
    EXPECT_EQ(total("Color"), "80");
    EXPECT_TRUE(panel->cell("C101")->selected());
    tapCell("C101");
    EXPECT_EQ(total("Color"), "50");
    EXPECT_FALSE(panel->cell("C101")->selected());
    for (const char* other : {"Brush", "Sticker", "Stamp", "Scrape"}) EXPECT_EQ(total(other), "0") << other;
    EXPECT_EQ(clicks(), 3u);
}

TEST_F(WidgetShopComponentTest, TheExchangeSendsTheTickedCodesInPriceListOrder) {
    ready();
    tap(button("Color"));
    // With nothing ticked, the button answers with a toast.
    EXPECT_EQ(toast(), "没有选择");
    tapCell("C103", 10);
    EXPECT_EQ(panel->sumSelection("Color").count, 0) << "a drag ticks nothing";
    // C103 is ticked before C101, yet the codes come out as C101,C103: the price list decides the
    // order, not the taps. The price is 20 + 30 = 50.
    tapCell("C103");
    tapCell("C101");
    const auto chosen = panel->sumSelection("Color");
    EXPECT_EQ(chosen.count, 2);
    EXPECT_EQ(chosen.price, 50);
    EXPECT_EQ(chosen.codes, "C101,C103");
    // The count before the tap is also the index of the first request sent after it.
    const std::size_t before = server.requestCount();
    tap(button("Color"));
    ASSERT_TRUE(runUntil([&] { return server.requestCount() > before; }));
    auto r = server.requests()[before];
    EXPECT_EQ(r.queryValue("act"), "purchase");
    // The commas must arrive unescaped, and the ampersand after C103 shows that no further code
    // follows.
    EXPECT_NE(r.target.find("purchase_code=C101,C103&"), std::string::npos) << r.target;
}

TEST_F(WidgetShopComponentTest, AFailedOrRefusedExchangeKeepsTheTicks) {
    ready();
    tapCell("C101");
    // This replaces the successful purchase answer with a dropped connection, for which the panel
    // shows its own failure text.
    server.onAct(PHP, "purchase", Answer{.body = "{}", .dropAfter = 0});
    tap(button("Color"));
    ASSERT_TRUE(runUntil([&] { return toast() == "兑换失败"; }));
    // The old toast is removed, so the next wait can end only with the new text.
    ToastTip::resetForTests();
    ToastTip::initialize(stage);
    // Here the connection works and the server refuses; the toast shows the message from the
    // answer.
    server.onAct(PHP, "purchase", Answer{.body = R"({"ok":0,"message":"金币不足"})"});
    tap(button("Color"));
    ASSERT_TRUE(runUntil([&] { return toast() == "金币不足"; }));
    EXPECT_TRUE(panel->cell("C101")->selected());
    EXPECT_EQ(total("Color"), "30");
}

TEST_F(WidgetShopComponentTest, ASuccessfulExchangeResetsAndAsksAgain) {
    ready();
    tapCell("C101");
    // The new list must be in place before the exchange, because the panel asks for it right after
    // a success. It now owns C101 and holds 120 − 30 = 90 gold.
    priceList(fiveSections(), "C104,C101", 90);
    const std::size_t before = acts().size();
    tap(button("Color"));
    ASSERT_TRUE(runUntil([&] { return toast() == "兑换成功"; }));
    // At the moment of the toast the panel has already been emptied, and the new price list is not
    // in yet.
    EXPECT_EQ(panel->balanceText(), "金币0");
    EXPECT_TRUE(panel->list()->sections().empty());
    ASSERT_TRUE(built());
    for (auto& s : {"Color", "Brush", "Sticker", "Stamp", "Scrape"}) EXPECT_EQ(total(s), "0");
    ASSERT_TRUE(runUntil([&] { return acts().size() >= before + 3; }));
    const auto all = acts();
    auto after = std::vector<std::string>(all.begin() + long(before), all.end());
    // The owned-list query and the price list may arrive in either order, so the acts are sorted.
    // The comparison then demands exactly one of each beside the purchase.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<std::string>{"pricelist", "purchase", "query"}));
    EXPECT_EQ(panel->balanceText(), "金币90");
    // The cell is missing until the list is rebuilt, so it is tested for null before its picture
    // is.
    ASSERT_TRUE(runUntil([&] { return panel->cell("C101") && panel->cell("C101")->thumb(); }));
    EXPECT_TRUE(panel->cell("C101")->hasGouMai);
    EXPECT_EQ(panel->cell("C101")->blackTick()->alpha(), 1);
}

TEST_F(WidgetShopComponentTest, ClosingRestoresThePanelAndUnlocksTheBoard) {
    ready("Color");
    // Opening locks the board exactly once; the matching unlock is checked after closing.
    EXPECT_EQ(board->calls, std::vector<bool>{true});
    EXPECT_EQ(panel->openSign, "Color");
    tapCell("C101");
    tap(ShopArt::part(panel->topBar(), "img_goumaiComplete"));
    // One click is from ticking C101 and one from the close button.
    EXPECT_EQ(clicks(), 2u);
    runtime.advance(200);
    // The closing takes time: the panel still has its parent after 200 and has left it by 450.
    EXPECT_TRUE(panel->parent());
    runtime.advance(250);
    EXPECT_FALSE(panel->parent());
    // The closing animation must leave no trace in scale, position or opacity, because the same
    // panel object is opened again below.
    EXPECT_EQ(panel->scaleX(), 1);
    EXPECT_EQ(panel->scaleY(), 1);
    EXPECT_EQ(panel->x(), 0);
    EXPECT_EQ(panel->y(), 0);
    EXPECT_EQ(panel->alpha(), 1);
    EXPECT_EQ(board->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(panel->openSign, "");
    open();
    // The built list outlives the closing, so the tick and its total of 30 are back without a new
    // choice.
    EXPECT_TRUE(panel->cell("C101")->selected());
    EXPECT_EQ(total("Color"), "30");
}

TEST_F(WidgetShopComponentTest, OnlyTapsItActsOnSound) {
    ready();
    tapAt(1000, 1450); // the background below the list
    // The price label belongs to the cell but does not react: no sound and no tick, unlike the
    // thumb.
    tap(panel->cell("C101")->priceLabel());
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(panel->sumSelection("Color").count, 0);
    tap(ShopArt::part(panel->topBar(), "btn_duihuan"));
    EXPECT_EQ(clicks(), 1u);
    // Section 1 is folded at first, as only the first section starts open, so one tap unfolds it.
    tap(panel->list()->sections()[1]->title());
    EXPECT_EQ(clicks(), 2u);
    EXPECT_FALSE(panel->list()->sections()[1]->isFolded()) << "a title bar toggles its section";
}

TEST_F(WidgetShopComponentTest, AFailedFirstPriceListIsAskedAgainOnTheNextOpening) {
    // Replaces the list scripted in SetUp() with a dropped connection, so the first opening gets
    // no data.
    server.onAct(PHP, "pricelist", Answer{.body = "{}", .dropAfter = 0});
    open();
    ASSERT_TRUE(runUntil([&] { return toast() == "购物车没有数据"; }));
    EXPECT_TRUE(panel->list()->sections().empty());
    priceList(fiveSections());
    panel->close();
    runtime.advance(500);
    // The second opening must send a new request and also honour its section: Brush is index 1 in
    // the build order.
    open("Brush");
    ASSERT_TRUE(built());
    EXPECT_FALSE(panel->list()->sections()[1]->isFolded());
}

TEST_F(WidgetShopComponentTest, TheOpenPanelPaintsItsSections) {
    ready();
    tapCell("C101");
    // The surface has the size of the stage, so the panel is painted without cropping.
    auto surface = rt::render::Surface::create(2048, 1536);
    stage->render(surface);
    // A look at it: VINDREL_SHOT_DIR=... keeps the picture.
    if (const char* dir = std::getenv("VINDREL_SHOT_DIR"); dir && *dir) {
        std::filesystem::create_directories(dir);
        rt::render::writePng(surface, std::string(dir) + "/shop_panel.png");
    }
    // The section board of the background shows through between the cells.
    EXPECT_TRUE(panel->cell("C101")->selected());
}

} // namespace
