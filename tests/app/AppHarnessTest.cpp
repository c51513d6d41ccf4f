// The app started in process by the harness against the local server, driven by name and by design
// coordinates; these checks run on the platform demo scene (--demo), whose parts stay put.
#include <gtest/gtest.h>

#include <filesystem>

#include "LocalServer.h"
#include "com/util/GlobalConstants.h"
#include "device/CommonExtension.h"
#include "device/NativeAlert.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "fs/File.h"
#include "support/AppHarness.h"

namespace {

using vindrel::test::AppHarness;

TEST(AppHarness, StartsTheProgramsSceneAgainstAFreshLocalServerInTemporaryFolders) {
    AppHarness h({.flags = {"--demo"}});
    ASSERT_NE(h.server(), nullptr);
    EXPECT_EQ(h.serverRoot(), "http://127.0.0.1:" + std::to_string(h.server()->port()) + "/");
    EXPECT_EQ(h.app().settings().server, h.serverRoot());
    EXPECT_EQ(com::util::GlobalConstants::SERVER_ROOT, h.serverRoot());
    EXPECT_TRUE(h.app().settings().headless);
    EXPECT_EQ(rt::File::applicationStorageDirectory()->nativePath(), h.folders().storage);
    EXPECT_EQ(rt::File::documentsDirectory()->nativePath(), h.folders().documents);
    EXPECT_TRUE(rt::File::applicationDirectory()->resolvePath("generated")->exists());
    EXPECT_EQ(h.currentScreen(), "DemoScene");
    EXPECT_TRUE(h.showsText("画卷接力"));
    EXPECT_FALSE(h.showsText("没有这句话"));
}

TEST(AppHarness, TapsByNameAndByDesignCoordinatesAndTypesIntoTheFocusedField) {
    AppHarness h({.server = false, .flags = {"--demo"}});
    EXPECT_TRUE(h.showsText("还没有点任何东西"));
    ASSERT_TRUE(h.tapName("card3"));
    EXPECT_TRUE(h.showsText("你点了：卡片3"));
    // card1 stands at (110, 340) on the design stage.
    EXPECT_EQ(h.tap(110, 340), "<Sprite>/cards/card1");
    EXPECT_TRUE(h.showsText("你点了：卡片1"));
    EXPECT_FALSE(h.tapName("no-such-thing"));

    ASSERT_TRUE(h.tapName("input"));
    h.type("你好");
    EXPECT_TRUE(h.showsText("你好"));
}

TEST(AppHarness, AdvancesTheVirtualClockAndAnswersTheNativeAlert) {
    AppHarness h({.server = false, .flags = {"--demo"}});
    auto stripes = h.find("stripes");
    ASSERT_TRUE(stripes);
    double before = stripes->classic->rotation();
    h.advance(1000);  // the group turns a degree a frame, 60 frames a second
    EXPECT_NEAR(stripes->classic->rotation() - before, 60, 1e-6);

    EXPECT_FALSE(h.answerAlert(0));
    int answer = -2;
    rt::NativeAlert::show("标题", "要继续吗？", {"取消", "继续"}, [&](int i) { answer = i; });
    ASSERT_NE(h.alert(), nullptr);
    EXPECT_TRUE(h.showsText("要继续吗？"));
    EXPECT_FALSE(h.answerAlert(2));
    EXPECT_TRUE(h.answerAlert(1));
    h.frames(1);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(h.alert(), nullptr);
}

TEST(AppHarness, ShotsOfNamedRegionsShowWhatIsDrawnThere) {
    AppHarness h({.server = false, .flags = {"--demo"}});
    h.frames(1);
    // The title is dark ink on the light ground; the lower right corner is empty ground.
    auto title = h.shot("title", 40, 24, 380, 56);
    auto empty = h.shot("empty", 1600, 1200, 300, 200);
    EXPECT_EQ(title.pixels.width(), 380);
    EXPECT_GT(title.inkOn(0xFFF7E8), 0.05);
    EXPECT_EQ(empty.share(0xFFF7E8, 2), 1.0);
}

// A fixture scene fitted at half size 100 pixels from the left, as on a smaller window.
struct FittedScene : app::Scene {
    explicit FittedScene(const std::shared_ptr<rt::Stage>& stage) {
        target->setName("target");
        target->graphics().beginFill(0x3366CC);
        target->graphics().drawRect(0, 0, 100, 100);
        target->graphics().endFill();
        target->setX(300);
        target->setY(300);
        target->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { ++clicks; });
        stage->addChild(target);
    }
    std::string currentScreen() const override { return "FittedScene"; }
    app::ScreenFit screenFit() const override { return {0.5, 100, 0}; }
    std::shared_ptr<rt::Sprite> target = std::make_shared<rt::Sprite>();
    int clicks = 0;
};

TEST(AppHarness, DesignCoordinatesGoThroughTheScenesScreenFitAndExitIsRecorded) {
    FittedScene* scene = nullptr;
    AppHarness h({.server = false, .width = 1224, .height = 768, .scene = [&](app::SceneContext& c) {
                      auto s = std::make_unique<FittedScene>(c.stage);
                      scene = s.get();
                      return s;
                  }});
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(h.currentScreen(), "FittedScene");
    h.tap(100, 100);  // stage (150, 50): beside it
    EXPECT_EQ(scene->clicks, 0);
    EXPECT_EQ(h.tap(450, 650), "target");  // stage (325, 325)
    EXPECT_EQ(scene->clicks, 1);
    ASSERT_TRUE(h.tapName("target"));
    EXPECT_EQ(scene->clicks, 2);
    auto blue = h.shot("fitted", 400, 600, 200, 200);  // stage (300, 300) to (400, 400)
    EXPECT_EQ(blue.pixels.width(), 100);
    EXPECT_GT(blue.share(0x3366CC), 0.99);

    EXPECT_FALSE(h.app().exitCode());
    rt::CommonExtension().exit(3);
    EXPECT_EQ(h.app().exitCode(), 3);
}

} // namespace
