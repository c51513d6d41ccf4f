// The facade's start-up on a 1920 x 1200 host with the shipped assets: the fitted windows over the
// shell, the GPU layer through its viewport, INITCOMPLETE once, the Back key and stop.
#include <gtest/gtest.h>

#include <cstdlib>

#include "device/CommonExtension.h"
#include "display/Keyboard.h"
#include "display/Stage.h"
#include "engine/TVQQuilletViewMain.h"
#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/IBackKeyHandler.h"
#include "engine/common/MainWindow.h"
#include "engine/common/SMainWindow.h"
#include "engine/common/TopWindow.h"
#include "engine/display/ToastTip.h"
#include "host/GpuLayer.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "support/TempFolders.h"
#include "ui/Skins.h"

using engine::TVQQuilletViewMain;
using namespace engine::common;

namespace {

// Puts a shell sprite on a classic stage and a facade beside it, without calling `initapp`; each
// test does that itself. Members are destroyed in reverse order, so `layer` goes before the host
// that was given its address.
struct TVQQuilletViewMainTest : ::testing::Test {
    vindrel::test::TempFolders folders;
    rt::host::HeadlessHost host{1920, 1200, 50};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(1920, 1200);
    rt::host::StageLayer layer{stage};
    std::shared_ptr<rt::Sprite> shellRoot = std::make_shared<rt::Sprite>();
    std::shared_ptr<TVQQuilletViewMain> facade = std::make_shared<TVQQuilletViewMain>();
    std::vector<std::string> events;
    std::vector<int> exits;

    TVQQuilletViewMainTest() {
        // When the variable is unset, the application directory stays as it was.
        const char* assets = std::getenv("VINDREL_ASSETS");
        if (assets) rt::File::setApplicationDirectory(assets);
        host.host().addLayer(&layer);
        stage->addChild(shellRoot);
        rt::CommonExtension::clearRequests();
        rt::CommonExtension::setExitHandler([this](int code) { exits.push_back(code); });
        for (const char* type : {TVQQuilletViewMain::INITCOMPLETE, TVQQuilletViewMain::DRAWBACK,
                                 TVQQuilletViewMain::UPLOADSUCCESS, TVQQuilletViewMain::SAVECOMPLETE,
                                 TVQQuilletViewMain::REQUESTLOGIN, TVQQuilletViewMain::PLAYCOMPLETE})
            facade->addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
    }
    ~TVQQuilletViewMainTest() override {
        // The facade goes first, while the stage, host and shared loaders it uses still exist. The
        // rest undoes process-wide state: the exit handler captures this fixture, `initapp` turns
        // keep-awake on, and the loaders, globals and skins would otherwise leak into the next
        // test.
        facade.reset();
        rt::CommonExtension::setExitHandler({});
        rt::CommonExtension().setKeepAwake(false);
        host.host().removeLayer(&layer);
        engine::asset::LoadToolResItem::resetForTests();
        engine::asset::BoardAssetLoader::resetForTests();
        EngineGlobals::resetForTests();
        rt::ui::Skins::remove("engine");
    }
    int framesToReady = 0;
    // Runs one frame at a time until any event arrives or the limit is reached, leaving the number
    // of frames in `framesToReady`. The final comparison is exact, so a different first event, two
    // events at once or none at all give false.
    bool ready(int frames = 400) {
        for (framesToReady = 0; framesToReady < frames && events.empty(); ++framesToReady) host.runFrames(1);
        return events == std::vector<std::string>{"INITCOMPLETE"};
    }
};

TEST_F(TVQQuilletViewMainTest, StartsFittedOverTheShellAndIsReadyOnceAfterInitapp) {
    // The static pointer is set by construction alone, before `initapp`.
    EXPECT_EQ(TVQQuilletViewMain::instance, facade.get());
    facade->initapp(stage, "210", "1000000210", "2.4.0");
    EXPECT_TRUE(events.empty()) << "never inside the call";
    EXPECT_EQ(EngineGlobals::appid, "210");
    EXPECT_EQ(EngineGlobals::appleid, "1000000210");
    EXPECT_EQ(EngineGlobals::appVersion, "2.4.0");
    // The scale is the smaller of the two ratios. The engine's stage is 2048 wide, and 1200 /
    // 0.78125 makes it 1536 high; 1920 / 2048 would be 0.9375, but 1200 / 1536 is 0.78125, so the
    // height decides.
    EXPECT_DOUBLE_EQ(EngineGlobals::scale, 0.78125);
    EXPECT_DOUBLE_EQ(facade->scale(), 0.78125);
    EXPECT_TRUE(rt::CommonExtension::keepAwake());

    auto main = MainWindow::instance();
    auto top = TopWindow::instance();
    for (auto w : {std::static_pointer_cast<rt::DisplayObject>(main), std::static_pointer_cast<rt::DisplayObject>(top)}) {
        EXPECT_DOUBLE_EQ(w->scaleX(), 0.78125);
        EXPECT_DOUBLE_EQ(w->scaleY(), 0.78125);
        // The fitted width is 2048 * 0.78125 = 1600, which leaves 320 of the 1920 pixels. Half of
        // that, 160, goes on each side, while the height fits exactly and y stays 0.
        EXPECT_DOUBLE_EQ(w->x(), 160);
        EXPECT_DOUBLE_EQ(w->y(), 0);
    }
    // A higher index draws later, so both windows cover the shell and the top window, which holds
    // the toasts, covers the main one.
    EXPECT_EQ(stage->getChildIndex(shellRoot), 0);
    EXPECT_EQ(stage->getChildIndex(main), 1);
    EXPECT_EQ(stage->getChildIndex(top), 2);
    EXPECT_EQ(engine::display::ToastTip::layer()->parentPtr(), top.get());

    auto gpu = facade->gpuStage();
    ASSERT_TRUE(gpu);
    // The same fit in host pixels: offset 160, size 1600 x 1200. The stage keeps its own width of
    // 2048, so GPU views work in unscaled coordinates.
    EXPECT_EQ(gpu->viewPort(), (rt::render::RectF{160, 0, 1600, 1200}));
    EXPECT_EQ(gpu->stageWidth(), 2048);
    ASSERT_EQ(host.host().layers().size(), 2u);
    // The fixture added the stage layer before `initapp` ran, yet it is now second, so the GPU
    // layer was inserted beneath it and not appended.
    EXPECT_EQ(host.host().layers()[1], &layer) << "the GPU layer lies under the stage";

    ASSERT_TRUE(ready());
    EXPECT_LE(framesToReady, 50) << "the shipped widgets and atlas";
    EXPECT_EQ(gpu->rootObject(), SMainWindow::instance());
    // Both kinds of asset can be used as soon as INITCOMPLETE has been sent: a picture from the
    // atlas and a tool texture from the widget config.
    EXPECT_TRUE(engine::asset::BoardAssetLoader::assetManager->createImage("imgBoardBG"));
    EXPECT_TRUE(engine::asset::LoadToolResItem::getToolTexture("C001"));
    host.runFrames(20);
    facade->initapp(stage);
    host.runFrames(20);
    EXPECT_EQ(events.size(), 1u) << "once per facade; a second initapp changes nothing";
}

// Stands in for the draw panel. Returning true from `handleBackKey` keeps the key, false lets the
// facade leave, and `asked` counts how often it was consulted.
struct Panel : SViewSprite, IBackKeyHandler {
    bool keep = true;
    int asked = 0;
    bool handleBackKey() override {
        ++asked;
        return keep;
    }
};

TEST_F(TVQQuilletViewMainTest, BackLeavesUnlessTheDrawPanelKeepsItAndMenuDoesNothing) {
    facade->initapp(stage);
    auto panel = std::make_shared<Panel>();
    panel->setName("spc");
    SMainWindow::switchTo(panel);
    stage->injectKey(true, rt::Keyboard::MENU);
    stage->injectKey(false, rt::Keyboard::MENU);
    stage->injectKey(true, rt::Keyboard::BACK);
    EXPECT_TRUE(exits.empty()) << "only the release counts";
    stage->injectKey(false, rt::Keyboard::BACK);
    // Exactly one question after four key events: neither the Menu key nor the press of Back
    // reaches the panel.
    EXPECT_EQ(panel->asked, 1);
    EXPECT_TRUE(exits.empty()) << "the panel keeps the user's drawing";
    panel->keep = false;
    stage->injectKey(false, rt::Keyboard::BACK);
    EXPECT_EQ(exits, (std::vector<int>{0}));
    // A third release would ask the panel again and still get false, so the unchanged count shows
    // that the key listener is gone.
    stage->injectKey(false, rt::Keyboard::BACK);
    EXPECT_EQ(exits.size(), 1u) << "the handler went with the first exit";
}

// Writes its entry before the base class releases, so the log gives the order in which releases
// begin. The vector is borrowed and must outlive the view.
struct Journal : SViewSprite {
    std::vector<std::string>* log;
    explicit Journal(std::vector<std::string>* l) : log(l) {}
    void release() override {
        log->push_back("gpu");
        SViewSprite::release();
    }
};
struct ClassicJournal : ViewSprite {
    std::vector<std::string>* log;
    explicit ClassicJournal(std::vector<std::string>* l) : log(l) {}
    void release() override {
        log->push_back("classic");
        ViewSprite::release();
    }
};

TEST_F(TVQQuilletViewMainTest, StopReleasesTheGpuViewFirstAndChangesNothingWhenEmpty) {
    facade->initapp(stage);
    // Called while both windows are still empty, where it must do nothing.
    facade->stop();
    EXPECT_EQ(MainWindow::instance()->numChildren(), 0);
    std::vector<std::string> order;
    // The classic view is opened first and released last, so the order comes from `stop` and not
    // from the order of opening.
    MainWindow::switchTo(std::make_shared<ClassicJournal>(&order));
    SMainWindow::switchTo(std::make_shared<Journal>(&order));
    facade->stop();
    EXPECT_EQ(order, (std::vector<std::string>{"gpu", "classic"}));
}

TEST_F(TVQQuilletViewMainTest, WithoutAWidgetConfigThereIsNoInitcomplete) {
    // Replaces the directory chosen by the fixture with an empty temporary one. A hundred frames
    // is twice the bound allowed for a normal start.
    rt::File::setApplicationDirectory(folders.application);
    facade->initapp(stage);
    host.runFrames(100);
    EXPECT_TRUE(events.empty());
}

TEST_F(TVQQuilletViewMainTest, AFacadeDroppedBeforeItIsReadySendsNothing) {
    int sent = 0;
    {
        // The block holds the sole owner of this second facade, so it is destroyed while its
        // assets are still loading. The fixture's own facade was never started and keeps no window
        // alive.
        auto other = std::make_shared<TVQQuilletViewMain>();
        other->addEventListener(TVQQuilletViewMain::INITCOMPLETE, [&](rt::Event&) { ++sent; });
        other->initapp(stage);
    }
    EXPECT_FALSE(MainWindow::exists());
    // Long enough for loading to end, so a completion still bound to the dropped facade would show
    // up.
    host.runFrames(200);
    EXPECT_EQ(sent, 0);
}

} // namespace
