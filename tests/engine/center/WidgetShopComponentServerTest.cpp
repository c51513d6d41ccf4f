// The gold exchange panel against the local server as user 1001: the shop's order and prices, a
// purchase and its refusals, the toasts of failed answers, and the loose-typed answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShopPanelFixture.h"
#include "engine/loader/PostLoader.h"
#include "localserver/Harness.h"

using namespace shoptest;

namespace {

// Runs the panel against a local server with its own copy of the data for each test, so a purchase
// in one test does not change the balance or the owned items in the next.
struct ShopServerFixture : ShopPanelFixture {
    std::filesystem::path data = lstest::copyOfTemplate();
    std::unique_ptr<localserver::LocalServer> local;

    void serve(const std::vector<std::string>& switches = {}) {
        const char* assets = std::getenv("VINDREL_ASSETS");
        ASSERT_TRUE(assets);
        localserver::Options o;
        // Port 0 lets the system pick a free port, so the address is known only after the server
        // has started.
        o.port = 0;
        o.dataDir = data;
        o.assetsDir = assets;
        o.switches = switches;
        local = std::make_unique<localserver::LocalServer>(o);
        local->start();
        // The order matters: root() needs the running server, and start() resets the engine's
        // globals before it sets the root. The login comes last, when the root is in place.
        start(local->root());
        login();
    }
    void TearDown() override {
        // The panel and the network side go first, then the server, and its data folder last. The
        // error_code form of remove_all reports a failure without throwing.
        ShopPanelFixture::TearDown();
        local.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    // Logs in through the runtime's network, so that the engine's requests carry the session.
    void login() {
        // The callback writes to these locals by reference, so the function waits for the answer
        // before it returns.
        bool ok = false, done = false;
        engine::loader::PostLoader post([&](std::optional<enginetest::Bytes> body, const std::string&, int code) {
            done = true;
            // A login counts only with transport code 1, a body and "ok":1 in that body; an answer
            // alone is not enough.
            ok = code == 1 && body && enginetest::text(*body).find(R"("ok":1)") != std::string::npos;
        });
        rt::Record form{{"login_name", "test@example.com"}, {"login_pwd", lstest::kPwd}};
        for (const char* f : {"app_id=210", "appSystem=Linux", "applanguage=scn", "appVersion=1.0",
                              "systemType=LNX 1.0", "systemVersion=LNX 1.0", "deviceType=Linux",
                              "deviceInfo=1920*1080"}) {
            std::string field = f;
            // Splits at the first equals sign: "app_id=210" becomes the key app_id with the value
            // 210.
            form.set(field.substr(0, field.find('=')), field.substr(field.find('=') + 1));
        }
        post.postForm(form, local->root() + "TarnibCommunity/account.php?act=login&app_id=210");
        ASSERT_TRUE(runUntil([&] { return done; }));
        ASSERT_TRUE(ok);
    }
    std::vector<std::shared_ptr<ShopItemCell>> cells(const std::string& sign) {
        std::vector<std::shared_ptr<ShopItemCell>> out;
        auto grid = panel->grid(sign);
        // A missing grid gives an empty list, and children that are not shop cells are skipped.
        // The order is that of the display list.
        for (int i = 0; grid && i < grid->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ShopItemCell>(grid->getChildAt(i))) out.push_back(c);
        return out;
    }
    bool owns(const std::string& code) {
        const auto& owned = GouWuTemplete::instance()->ownedItems();
        // Until an owned list has arrived, owned tests false and no code counts as owned.
        return owned && std::find(owned->begin(), owned->end(), code) != owned->end();
    }
    void ready() {
        open();
        ASSERT_TRUE(built());
        // Only the Color pictures are awaited, because these tests tap cells of that section only.
        // The sounds are cleared afterwards.
        for (auto& c : cells("Color")) ASSERT_TRUE(pictureIn(c->ItemId)) << c->ItemId;
        sound->clear();
    }
};

// The parameter is the name of a server switch, or an empty string for the server's plain answers.
// Both runs must show the same panel.
struct WidgetShopComponentServerTest : ShopServerFixture, ::testing::WithParamInterface<const char*> {};

TEST_P(WidgetShopComponentServerTest, TheShopInItsOrderAndPricesThenAPurchaseAndItsRefusals) {
    std::vector<std::string> switches;
    if (*GetParam()) switches.push_back(GetParam());
    serve(switches);
    ready();
    EXPECT_EQ(panel->balanceText(), "金币120");
    EXPECT_EQ(signs(), (std::vector<std::string>{"Color", "Brush", "Sticker", "Stamp", "Scrape"}));
    const rt::Value& list = GouWuTemplete::instance()->priceList();
    const std::vector<std::pair<std::string, std::string>> prices{
        {"Color", "30"}, {"Brush", "50"}, {"Sticker", "40"}, {"Stamp", "40"}, {"Scrape", "40"}};
    for (const auto& [sign, price] : prices) {
        const auto shown = cells(sign);
        // Equal sizes must be certain before the loop indexes both lists. The next check stops two
        // empty lists from passing as equal.
        ASSERT_EQ(shown.size(), list[sign]["data"].asArray().size()) << sign;
        ASSERT_FALSE(shown.empty()) << sign;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->ItemId, list[sign]["data"][int(i)]["ItemCode"].toString()) << sign << i;
            EXPECT_EQ(ShopArt::text(shown[i]->priceLabel())->text(), price) << shown[i]->ItemId;
            // 1001 owns the first paid colour and the first paid sticker.
            EXPECT_EQ(shown[i]->hasGouMai, i == 0 && (sign == "Color" || sign == "Sticker")) << shown[i]->ItemId;
        }
    }

    // Cell 0 is already owned, so cell 1 is the first that can be bought. The code is copied
    // because the purchase replaces the cells.
    const std::string bought = cells("Color")[1]->ItemId;
    EXPECT_FALSE(owns(bought));
    tapCell(bought);
    tap(button("Color"));
    ASSERT_TRUE(toasted("兑换成功"));
    // 120 − 30 = 90. The new balance and the owned list come from separate requests after the
    // toast, so each gets its own wait.
    ASSERT_TRUE(runUntil([&] { return panel->balanceText() == "金币90"; }));
    ASSERT_TRUE(runUntil([&] { return owns(bought); })) << "the owned-list query lists it";
    // The rebuilt cell loads its picture again and has to be visible before its marks are checked.
    ASSERT_TRUE(pictureIn(bought));
    EXPECT_TRUE(panel->cell(bought)->hasGouMai);
    EXPECT_EQ(panel->cell(bought)->blackTick()->alpha(), 1);

    // Owned cells cannot be ticked: the same code goes straight to the manager.
    GouWuTemplete::instance()->exchangeItems(bought);
    ASSERT_TRUE(toasted("已经拥有"));

    for (auto& c : cells("Color"))
        if (!c->hasGouMai) {
            ASSERT_TRUE(pictureIn(c->ItemId));
            tapCell(c->ItemId);
        }
    const auto chosen = panel->sumSelection("Color");
    // Two Color cells are owned by now, the first one and the one just bought, so the others are
    // the ones ticked. At 30 each, four ticks cost 120 and already exceed the 90 left.
    EXPECT_EQ(chosen.count, int(cells("Color").size()) - 2);
    tap(button("Color"));
    ASSERT_TRUE(toasted("金币不足"));
    EXPECT_EQ(panel->sumSelection("Color").codes, chosen.codes) << "the ticks stay";
    EXPECT_EQ(panel->balanceText(), "金币90");
}

// The names are given by hand because a test name may not be empty or contain the hyphen of
// "loose-types".
INSTANTIATE_TEST_SUITE_P(Answers, WidgetShopComponentServerTest, ::testing::Values("", "loose-types"),
                         [](const auto& info) { return *info.param ? std::string("LooseTypes") : std::string("Plain"); });

using WidgetShopComponentServerFaults = ShopServerFixture;

TEST_F(WidgetShopComponentServerFaults, AFailedPriceListToastsAndTheNextOpeningAsksAgain) {
    serve();
    struct Case {
        const char* fault;
        const char* toast;
    };
    // A dropped connection gives a toast with a text, an answer that is not JSON gives an empty
    // one. In both cases the list stays empty and the next opening has to ask again.
    for (const Case c : {Case{"fault:PR3:drop", "购物车没有数据"}, Case{"fault:PR3:nonjson", ""}}) {
        SCOPED_TRACE(c.fault);
        // Removes the toast of the previous case, so that it cannot be taken for the one expected
        // here.
        ToastTip::resetForTests();
        ToastTip::initialize(stage);
        // The fault must be set before open(), which triggers the price list request, and be
        // cleared before the second opening.
        local->setSwitch(c.fault, true);
        open();
        EXPECT_TRUE(toasted(c.toast));
        EXPECT_TRUE(panel->list()->sections().empty());
        local->setSwitch(c.fault, false);
        panel->close();
        // Closing is animated, so the panel gets time to leave its parent before it is opened
        // again.
        runtime.advance(500);
        open();
        EXPECT_TRUE(built());
        // A fresh panel for the next case.
        panel->close();
        runtime.advance(500);
        // A panel that has built its list keeps it when reopened, so it would not meet the next
        // fault.
        panel->release();
        panel = std::make_shared<WidgetShopComponent>();
    }
}

TEST_F(WidgetShopComponentServerFaults, ADroppedExchangeToastsAFailureAndKeepsTheTicks) {
    serve();
    ready();
    const std::string code = cells("Color")[1]->ItemId;
    tapCell(code);
    // The fault is set only after the panel is ready, so it hits the exchange and not the opening.
    local->setSwitch("fault:PR4:drop", true);
    tap(button("Color"));
    ASSERT_TRUE(toasted("兑换失败"));
    EXPECT_TRUE(panel->cell(code)->selected());
    EXPECT_EQ(total("Color"), "30");
    EXPECT_EQ(panel->balanceText(), "金币120");
}

} // namespace
