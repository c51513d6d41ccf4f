// The handscroll preview: the slots of the thumbnails and of the board, the window through the
// dimming, the GPU strip following the drag, closing by the dimming only, and the screen beneath
// kept still.
#include "PanelFixture.h"

#include "display/BlendMode.h"
#include "display/MouseEvent.h"
#include "host/GpuLayer.h"
#include "host/StageLayer.h"
#include "render/DirtyRegion.h"
#include "engine/view/board/PreViewLayer2Sprite.h"
#include "engine/view/board/PreViewLayerSprite.h"
#include "tween/Tween.h"

using namespace paneltest;
using engine::view::board::PreViewLayer2Sprite;
using engine::view::board::PreViewLayerSprite;

namespace {

struct PreViewLayerTest : PanelFixture {
    double x = 1000;

    void openWith(std::vector<bool> thumbnails) {
        open();
        std::vector<std::shared_ptr<rt::BitmapData>> list;
        for (bool ok : thumbnails) list.push_back(ok ? std::make_shared<rt::BitmapData>(40, 30, false, 0xFF336699) : nullptr);
        if (!list.empty()) panel->imgarr = list;
        panel->useTool("View");
    }
    std::shared_ptr<PreViewLayerSprite> overlay() const {
        return std::dynamic_pointer_cast<PreViewLayerSprite>(
            engine::common::MainWindow::instance()->getChildByName(PreViewLayerSprite::NAME));
    }
    std::shared_ptr<PreViewLayer2Sprite> twin() const {
        return std::dynamic_pointer_cast<PreViewLayer2Sprite>(
            engine::common::SMainWindow::instance()->getChildByName(PreViewLayer2Sprite::NAME));
    }
    std::vector<double> bitmapXs() const {
        std::vector<double> out;
        auto strip = overlay()->scrollPanel();
        for (int i = 0; i < strip->numChildren(); ++i)
            if (std::dynamic_pointer_cast<rt::Bitmap>(strip->getChildAt(i))) out.push_back(strip->getChildAt(i)->x());
        return out;
    }
    double stripX() const { return overlay()->scrollPanel()->x(); }
    double gpuStripX() const { return twin()->scrollPanel()->x(); }
    void press(double at = 1000, double y = 900) {
        x = at;
        stage->injectTouch(0, rt::TouchPhase::Down, x, y);
    }
    void step(double d, double y = 900) {
        x += d;
        stage->injectTouch(0, rt::TouchPhase::Move, x, y);
    }
    void up(double y = 900) { stage->injectTouch(0, rt::TouchPhase::Up, x, y); }
};

} // namespace

TEST_F(PreViewLayerTest, ThumbnailsThenTheBoardInTheWindow) {
    openWith({true, true});
    ASSERT_TRUE(overlay());
    ASSERT_TRUE(twin());
    EXPECT_EQ(bitmapXs(), (std::vector<double>{0, 1024}));
    for (int i = 0; i < overlay()->scrollPanel()->numChildren(); ++i) {
        auto child = overlay()->scrollPanel()->getChildAt(i);
        if (!std::dynamic_pointer_cast<rt::Bitmap>(child)) continue;
        EXPECT_DOUBLE_EQ(child->width(), 1024);
        EXPECT_DOUBLE_EQ(child->height(), 768);
    }
    ASSERT_TRUE(overlay()->rtps());
    EXPECT_DOUBLE_EQ(overlay()->rtps()->x(), 2048);
    EXPECT_EQ(overlay()->blendMode(), rt::BlendMode::LAYER);
    auto snapshot = twin()->scrollPanel()->getChildByName("scrollview");
    ASSERT_TRUE(snapshot);
    EXPECT_DOUBLE_EQ(snapshot->x(), 2048);
    EXPECT_DOUBLE_EQ(snapshot->width(), 1024);
    EXPECT_DOUBLE_EQ(twin()->bbg()->x(), 2048);
    EXPECT_DOUBLE_EQ(overlay()->scroller()->y(), 512);

    // Opening again while open makes nothing new.
    auto first = overlay();
    panel->useTool("View");
    EXPECT_EQ(overlay(), first);
}

TEST_F(PreViewLayerTest, AFailedThumbnailLeavesItsSlotBlank) {
    openWith({true, false});
    EXPECT_EQ(bitmapXs(), std::vector<double>{0});
    EXPECT_DOUBLE_EQ(overlay()->rtps()->x(), 2048);
    EXPECT_DOUBLE_EQ(twin()->scrollPanel()->getChildByName("scrollview")->x(), 2048);
}

TEST_F(PreViewLayerTest, WithoutThumbnailsThereIsNoLayout) {
    openWith({});
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->scrollPanel()->numChildren(), 0);
    EXPECT_FALSE(overlay()->rtps());
    EXPECT_FALSE(twin()->scrollPanel()->getChildByName("scrollview"));
}

TEST_F(PreViewLayerTest, TheGpuStripFollowsEveryStepAndTheSpring) {
    engine::common::EngineGlobals::scale = 0.78125;
    openWith({true, true});
    press();
    step(-78.125);
    EXPECT_NEAR(stripX(), -100, 1e-9);
    EXPECT_NEAR(gpuStripX(), -100, 1e-9);
    up();
    overlay()->scrollPanel()->setX(60);
    press();
    up();
    runtime.advance(100);
    EXPECT_NEAR(gpuStripX(), stripX(), 1e-9);
    runtime.advance(150);
    EXPECT_DOUBLE_EQ(stripX(), 0);
    EXPECT_DOUBLE_EQ(gpuStripX(), 0);
    press();
    for (int i = 0; i < 40; ++i) step(-100);
    EXPECT_NEAR(gpuStripX(), -1144, 1e-6);
    up();
    runtime.advance(300);
    EXPECT_DOUBLE_EQ(stripX(), -1024);
    EXPECT_DOUBLE_EQ(gpuStripX(), -1024);
}

TEST_F(PreViewLayerTest, WithOneThumbnailTheStripStays) {
    openWith({true});
    press();
    for (int i = 0; i < 5; ++i) step(-200);
    up();
    runtime.advance(300);
    EXPECT_DOUBLE_EQ(stripX(), 0);
    EXPECT_DOUBLE_EQ(gpuStripX(), 0);
}

TEST_F(PreViewLayerTest, OnlyAClickOnTheDimmingCloses) {
    openWith({true, true});
    // Pressed in the strip, released on the dimming.
    press(1000, 900);
    up(100);
    EXPECT_TRUE(overlay());
    stage->injectTouch(0, rt::TouchPhase::Down, 1000, 100);
    stage->injectTouch(0, rt::TouchPhase::Up, 1000, 100);
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(twin());
    // It opens again, with a fresh snapshot.
    panel->useTool("View");
    EXPECT_TRUE(overlay());
    EXPECT_TRUE(twin()->scrollPanel()->getChildByName("scrollview"));
}

TEST_F(PreViewLayerTest, TheScreenBeneathTakesNoTouchWhileOpen) {
    openWith({true});
    stroke();
    EXPECT_FALSE(panel->drawboard->hadDraw);
    EXPECT_TRUE(panel->drawboard->rdmanager->playerDataV().empty());
}

TEST_F(PreViewLayerTest, TheBoardShowsUndimmedOnlyInItsWindow) {
    openWith({true, true});
    // The board's slot (2048) in the right half of the window.
    overlay()->scrollPanel()->setX(-1024);
    twin()->scrollTo(-1024);
    rt::host::GpuLayer gpu{gpuStage};
    rt::host::StageLayer classic{stage};
    auto frame = rt::render::Surface::create(2048, 1536);
    rt::render::DirtyRegion all({0, 0, 2048, 1536});
    all.addAll();
    gpu.render(frame, all);
    classic.render(frame, all);
    auto channels = [](std::uint32_t argb) {
        return std::vector<int>{int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
    };
    // The empty canvas on its white backing, not dimmed.
    for (int c : channels(frame.getPixel32(1500, 900))) EXPECT_GE(c, 0xFC);
    for (int c : channels(frame.getPixel32(1030, 520))) EXPECT_GE(c, 0xFC);
    // The second thumbnail in the left half, drawn over the dimming.
    EXPECT_EQ(frame.getPixel32(500, 900) & 0xFFFFFF, 0x336699u);
    // Above and below the window the screen is dimmed.
    for (auto [x, y] : {std::pair{1500, 300}, std::pair{1500, 1400}, std::pair{300, 1400}})
        for (int c : channels(frame.getPixel32(x, y))) EXPECT_LE(c, 0xA0) << x << "," << y;
}
