// The busy overlay takes every touch over its area; removed, the button beneath works again.
#include <gtest/gtest.h>

#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "engine/common/MainWindow.h"
#include "engine/common/TopWindow.h"
#include "engine/display/LoadingBuffer.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "ui/Skins.h"

using namespace engine::common;
using engine::display::LoadingBuffer;

namespace {

// Checks, with synthetic clicks on a headless 2048 x 1536 host, that a LoadingBuffer on TopWindow
// keeps clicks from a button on MainWindow and lets them through once removed. The fixture stacks
// MainWindow beneath TopWindow on one stage. Both are reached through instance(), so the
// destructor detaches and resets them for the next test. The skin comes from the folder named by
// VINDREL_ASSETS, and only the test that needs the skin's clip asserts that it loaded.
struct LoadingBufferTest : ::testing::Test {
    rt::host::HeadlessHost h{2048, 1536};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    rt::host::StageLayer layer{stage};
    bool loaded = false;

    LoadingBufferTest() {
        const char* assets = std::getenv("VINDREL_ASSETS");
        // With the variable unset, && stops before a std::string is built from a null pointer, and
        // loaded stays false.
        loaded = assets && rt::ui::Skins::load(std::string(assets) + "/engine/engine.skin.json").ok();
        h.host().addLayer(&layer);
        stage->addChild(MainWindow::instance());
        stage->addChild(TopWindow::instance());
    }
    ~LoadingBufferTest() override {
        stage->removeChildren();
        MainWindow::resetForTests();
        TopWindow::resetForTests();
        rt::ui::Skins::remove("engine");
        h.host().removeLayer(&layer);
    }
};

TEST_F(LoadingBufferTest, ItBlocksTapsBeneathUntilRemoved) {
    ASSERT_TRUE(loaded) << "the engine's skin";
    auto button = std::make_shared<rt::Sprite>();
    button->graphics().beginFill(0x00FF00);
    button->graphics().drawRect(0, 0, 200, 100);
    button->graphics().endFill();
    button->setX(900), button->setY(700);
    int clicks = 0;
    button->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++clicks; });
    MainWindow::instance()->addChild(button);

    auto busy = std::make_shared<LoadingBuffer>(2048, 1536);
    TopWindow::instance()->addChild(busy);
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(busy->clip());
    ASSERT_TRUE(clip) << "mc_buffer from the engine's skin";
    EXPECT_DOUBLE_EQ(clip->x(), 1024);
    EXPECT_DOUBLE_EQ(clip->y(), 768);
    EXPECT_EQ(clip->totalFrames(), 12);
    // The button covers x 900 to 1100 and y 700 to 800, so this click lands in its middle.
    h.click(1000, 750);
    EXPECT_EQ(clicks, 0);

    TopWindow::instance()->removeChild(busy);
    busy->release();
    // The test holds its own shared pointer to the clip, so it can still be asked after release().
    EXPECT_FALSE(clip->isPlaying());
    h.click(1000, 750);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LoadingBufferTest, AZeroSizeIsEmpty) {
    LoadingBuffer empty;
    EXPECT_EQ(empty.numChildren(), 0);
    EXPECT_TRUE(empty.graphics().bounds(false).empty());
}

} // namespace
