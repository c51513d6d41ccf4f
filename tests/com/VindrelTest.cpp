// The document class: its layers, the debug layer, the mask of the screen fit, the frame rate and
// the activation notices.
#include "VindrelFixture.h"

#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "ui/Log.h"

namespace {

using vindreltest::VindrelFixture;

using VindrelLayers = VindrelFixture;

TEST_F(VindrelLayers, TheGameLayerHoldsTheManagersLayersInDrawingOrder) {
    start();
    ASSERT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->getChildAt(0), root->gameLayer());
    EXPECT_EQ(root->getChildAt(1), root->maskLayer());
    EXPECT_EQ(root->gameLayer()->mask(), root->maskLayer());
    auto game = root->gameLayer();
    const std::vector<std::shared_ptr<rt::Sprite>> order = {root->windowLayer(), root->blackLayer(), root->boxLayer(),
                                                           root->adjustmentLayer(), root->effectLayer()};
    ASSERT_EQ(game->numChildren(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game->getChildAt(i), order[std::size_t(i)]) << i;
    EXPECT_EQ(com::manager::ScreenManager::I()->content, root->windowLayer());
    EXPECT_EQ(com::manager::BoxManager::I()->container, root->boxLayer());
    EXPECT_EQ(com::manager::BoxManager::I()->blackLayer, root->blackLayer());
    EXPECT_EQ(com::manager::AdjustmentLayerManager::I()->container, root->adjustmentLayer());
    EXPECT_EQ(com::manager::EffectManager::I()->container, root->effectLayer());
    EXPECT_EQ(com::manager::EffectManager::I()->blackLayer, root->blackLayer());
    EXPECT_EQ(com::vo::AppVO::ROOT, root);
    EXPECT_EQ(com::vo::AppVO::STAGE, stage);
    EXPECT_EQ(root->debugLayer(), nullptr);
}

TEST_F(VindrelLayers, ATapOnTheEffectLayersContentReachesTheScreenBeneath) {
    start();
    auto screen = std::make_shared<rt::Sprite>();
    screen->graphics().beginFill(0x336699);
    screen->graphics().drawRect(0, 0, 2048, 1536);
    int taps = 0;
    screen->addEventListener(rt::MouseEvent::CLICK, rt::Listener([&](rt::Event&) { ++taps; }));
    root->windowLayer()->addChild(screen);
    auto effect = std::make_shared<rt::Sprite>();
    effect->graphics().beginFill(0xFF0000);
    effect->graphics().drawRect(900, 700, 300, 200);
    root->effectLayer()->addChild(effect);
    headless->click(1000, 760);
    EXPECT_EQ(taps, 1);
}

TEST_F(VindrelLayers, DebugModePutsTheDebugLayerOnTheRootAboveTheGameLayerAndMask) {
    com::vo::GlobalVO::I()->configVO.debug = true;
    start(1024, 768);
    auto debug = root->debugLayer();
    ASSERT_TRUE(debug);
    ASSERT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->getChildAt(2), debug);
    EXPECT_EQ(debug->x(), -380);
    EXPECT_EQ(debug->y(), 700);
    EXPECT_EQ(debug->scaleX(), 1.5);
    EXPECT_EQ(debug->scaleY(), 1.5);
    EXPECT_TRUE(jorvTools::debug::DebugText::I().created());
    auto log = rt::ui::Framework::log();
    EXPECT_TRUE(log->visible());
    EXPECT_EQ(log->x(), 0);
    EXPECT_EQ(log->y(), 100);
}

TEST_F(VindrelLayers, TheMaskHidesWhatLiesBeyondTheDesignWidth) {
    // 2732 x 2048: scale 1, shifted by 342, the mask 2048 wide from there.
    start(2732, 2048);
    EXPECT_EQ(root->gameLayer()->x(), 342);
    auto box = std::make_shared<rt::Sprite>();
    for (double x : {1900.0, 2100.0}) {
        box->graphics().beginFill(0xFF0000);
        box->graphics().drawRect(x, 600, 100, 100);
        box->graphics().endFill();
    }
    root->effectLayer()->addChild(box);
    frames(1);
    headless->host().renderFrame();
    const auto& frame = headless->host().frame();
    auto red = [&](int x, int y) { return (frame.getPixel32(x, y) & 0xFFFFFF) == 0xFF0000; };
    EXPECT_TRUE(red(342 + 1950, 650));  // inside the design width: shown
    EXPECT_FALSE(red(342 + 2150, 650)); // at design x 2100: masked
    EXPECT_FALSE(red(2150, 650));
}

TEST_F(VindrelLayers, FrameRateIsSixtyUntilTheFrameworkStartsThenFifty) {
    headless = std::make_unique<rt::host::HeadlessHost>(2048, 1536, 24);
    ASSERT_EQ(headless->runtime().frameRate(), 24);
    auto made = std::make_shared<Vindrel>();
    EXPECT_EQ(headless->runtime().frameRate(), 60);
    // Start-up's framework init comes with the stage.
    stage = std::make_shared<rt::Stage>(2048, 1536);
    layer = std::make_unique<rt::host::StageLayer>(stage);
    headless->host().addLayer(layer.get());
    root = made;
    stage->addChild(root);
    EXPECT_EQ(headless->runtime().frameRate(), 50);
}

TEST_F(VindrelLayers, InsideAHostNothingStartsUntilTheHostCallsInit) {
    headless = std::make_unique<rt::host::HeadlessHost>(2048, 1536);
    stage = std::make_shared<rt::Stage>(2048, 1536);
    layer = std::make_unique<rt::host::StageLayer>(stage);
    headless->host().addLayer(layer.get());
    auto host = std::make_shared<rt::Sprite>();
    stage->addChild(host);
    root = std::make_shared<Vindrel>();
    host->addChild(root);
    EXPECT_TRUE(com::vo::AppVO::LOADED());
    EXPECT_EQ(com::vo::AppVO::ROOT, root);
    EXPECT_EQ(root->gameLayer()->numChildren(), 0);
    EXPECT_TRUE(engine->calls.empty());
    root->init("job", rt::Value(1));
    EXPECT_EQ(root->gameLayer()->numChildren(), 5);
    EXPECT_FALSE(engine->calls.empty());
}

TEST_F(VindrelLayers, ActivationNoticesReachTheBusAlternately) {
    start();
    rt::EventDispatcher::broadcast(rt::Event::ACTIVATE);
    rt::EventDispatcher::broadcast(rt::Event::ACTIVATE);
    rt::EventDispatcher::broadcast(rt::Event::DEACTIVATE);
    rt::EventDispatcher::broadcast(rt::Event::DEACTIVATE);
    rt::EventDispatcher::broadcast(rt::Event::ACTIVATE);
    std::vector<std::string> seen;
    for (const auto& e : bus)
        if (e.type != com::event::MyEvent::SHOW_MUST_UI) seen.push_back(e.type);
    EXPECT_EQ(seen, (std::vector<std::string>{com::event::MyEvent::ACTIVATE, com::event::MyEvent::DEACTIVATE,
                                              com::event::MyEvent::ACTIVATE}));
}

} // namespace
