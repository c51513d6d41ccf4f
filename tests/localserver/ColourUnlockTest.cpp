// "C999", the unlock of the colour bar's partial transparency levels, bought from the local server
// by user 1001 through the engine's shop data manager: after the owned list is asked for again the
// colour bar offers four levels, and the unlock never shows up as a colour.
#include "../engine/view/board/BarFixture.h"
#include "Harness.h"
#include "core/Json.h"
#include "engine/common/EngineGlobals.h"
#include "engine/view/board/ColorBarSprite.h"
#include "engine/view/data/GouWuTemplete.h"
#include "engine/view/data/ShopDataEvent.h"
#include "net/Net.h"
#include "net/URLLoader.h"

using engine::common::EngineGlobals;
using engine::view::board::ColorBarSprite;
using engine::view::data::GouWuTemplete;
using engine::view::data::ShopDataEvent;

namespace {

struct ColourUnlockTest : bartest::BarFixture {
    std::filesystem::path data = lstest::copyOfTemplate();
    std::unique_ptr<localserver::LocalServer> server;

    void SetUp() override {
        BarFixture::SetUp();
        localserver::Options o;
        o.port = 0;
        o.dataDir = data;
        o.assetsDir = bartest::shippedAssets();
        server = std::make_unique<localserver::LocalServer>(o);
        server->start();
        EngineGlobals::resetForTests();
        EngineGlobals::serverRoot = server->root();
        rt::net::clearCookies();
        // Real sockets under a virtual clock: slow frames, each waiting for socket activity.
        runtime.setFrameRate(600);
        rt::net::setVirtualClockWaitMs(50);
    }
    void TearDown() override {
        rt::net::setVirtualClockWaitMs(2);
        rt::net::clearCookies();
        EngineGlobals::resetForTests();
        BarFixture::TearDown();
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    // Logs in through the runtime's HTTP layer, whose cookies the engine's loaders share.
    void login() {
        rt::URLRequest request(server->root() + "TarnibCommunity/account.php?act=login&app_id=210");
        request.method = rt::URLRequestMethod::POST;
        request.data = lstest::a8() + "&login_name=test%40example.com&login_pwd=" + lstest::kPwd;
        rt::URLLoader loader;
        bool done = false;
        loader.addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { done = true; });
        loader.load(request);
        ASSERT_TRUE(runtime.runUntil([&] { return done; }, 60000));
        EXPECT_EQ(rt::json::parse(loader.text()).value["ok"].toNumber(), 1) << loader.text();
    }
};

TEST_F(ColourUnlockTest, BuyingTheUnlockOffersFourLevelsAtTheNextOpening) {
    // The shipped colours, so that the bar lists what the server's owned list holds.
    for (int i = 1; i <= 2; ++i) {
        const std::string code = "C00" + std::to_string(i);
        entry("color", {{"name", code}, {"value", "#123456"}});
        toolPicture(code);
    }
    own("C001,C002");
    login();
    auto& shop = GouWuTemplete::instance();
    std::vector<std::pair<int, std::string>> exchanges;
    shop->addEventListener(GouWuTemplete::EVTgouwuDuiHuanComplete, [&](rt::Event& e) {
        auto& s = static_cast<ShopDataEvent&>(e);
        exchanges.push_back({s.code, s.paramete3.toString()});
    });
    auto bar = std::make_shared<ColorBarSprite>();
    stage->addChild(bar);
    EXPECT_EQ(bar->imgADic.size(), 1u);

    shop->exchangeItems("C999");
    ASSERT_TRUE(runtime.runUntil([&] { return !exchanges.empty(); }, 60000));
    EXPECT_EQ(exchanges.front(), (std::pair<int, std::string>{1, "兑换成功"}));
    shop->queryOwnedItems();
    ASSERT_TRUE(runtime.runUntil(
        [&] {
            auto& owned = shop->ownedItems();
            return owned && std::find(owned->begin(), owned->end(), "C999") != owned->end();
        },
        60000));
    bar->resetView();
    EXPECT_EQ(bar->alphaRow()->count(), 4);
    EXPECT_EQ(bar->imgADic.size(), 4u);
    EXPECT_EQ(bar->currentSelectAlphaName, "imgA100") << "the earlier level stays selected";
    EXPECT_FALSE(bar->colorGrid()->getChildByName("imgCC999")) << "the unlock is no colour";
    bar->release();
}

} // namespace
