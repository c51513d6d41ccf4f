/*
 * Renders a stage into plain surfaces, in full or limited to a dirty region, and checks the pixels
 * and the count of pixels drawn. The long test keeps one surface across many changes and repaints
 * just what collectDirty reports, then compares it with a complete redraw. For that, collectDirty
 * has to run before render in each frame, and the same kept surface has to be used throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GpuTestUtil.h"
#include "gpu/DisplayObjectContainer.h"
#include "gpu/Image.h"
#include "gpu/Quad.h"
#include "gpu/RenderTexture.h"
#include "gpu/Stage.h"

using namespace rt::gpu;
using rt::render::DirtyRegion;
using rt::render::IRect;
using rt::render::Surface;

namespace {

TEST(StageRender, DrawsBackgroundChildrenClipsAndSkipsInvisible) {
    auto stage = std::make_shared<Stage>(40, 30, 0x102030);
    auto box = std::make_shared<Sprite>();
    auto red = std::make_shared<Quad>(20, 20, 0xFF0000);
    box->addChild(red);
    // The clip is in the box's own coordinates: with the box at x = 5 it covers x 5..14 and y 0..9
    // of the stage.
    box->setClipRect(rt::render::RectF{0, 0, 10, 10});
    box->setX(5);
    stage->addChild(box);
    auto hidden = std::make_shared<Quad>(40, 30, 0x00FF00);
    hidden->setVisible(false);
    stage->addChild(hidden);

    Surface screen = Surface::create(40, 30);
    stage->render(screen);
    EXPECT_EQ(screen.getPixel32(0, 0), 0xFF102030u);
    EXPECT_EQ(screen.getPixel32(5, 0), 0xFFFF0000u);
    EXPECT_EQ(screen.getPixel32(14, 9), 0xFFFF0000u);
    EXPECT_EQ(screen.getPixel32(15, 9), 0xFF102030u); // clipped
    EXPECT_EQ(screen.getPixel32(14, 10), 0xFF102030u);
}

TEST(StageRender, RegionRenderTouchesOnlyTheRegion) {
    auto stage = std::make_shared<Stage>(50, 50, 0xFFFFFF);
    stage->addChild(std::make_shared<Quad>(50, 50, 0x0000FF));
    Surface screen = Surface::create(50, 50);
    // A colour the scene does not contain marks the pixels that the region render must leave
    // alone.
    screen.fillRect(screen.rect(), 0xFFFF00FF);
    DirtyRegion region(screen.rect());
    region.add(IRect{10, 10, 5, 5});
    stage->render(screen, region);
    EXPECT_EQ(screen.getPixel32(12, 12), 0xFF0000FFu);
    EXPECT_EQ(screen.getPixel32(9, 12), 0xFFFF00FFu);
    EXPECT_EQ(screen.getPixel32(15, 15), 0xFFFF00FFu);
    EXPECT_EQ(stage->lastRenderedPixels(), 25);
}

// Incremental frames (collectDirty + region render into one kept buffer) must give the same
// picture as a full redraw after every kind of change.
TEST(StageRender, IncrementalFramesMatchFullRedraws) {
    auto stage = std::make_shared<Stage>(200, 150, 0x808080);
    auto canvasTex = RenderTexture::create(200, 150);
    auto canvas = std::make_shared<Image>(canvasTex);
    auto layer = std::make_shared<Sprite>();
    auto a = std::make_shared<Image>(Texture::fromColor(30, 20, 0xC0FF0000));
    auto b = std::make_shared<Quad>(25, 25, 0x00FF00);
    auto c = std::make_shared<Image>(Texture::fromColor(10, 40, 0xFF0000FF));
    a->setX(10), a->setY(10);
    b->setX(20), b->setY(15);
    c->setX(150), c->setY(90);
    layer->addChild(a);
    layer->addChild(b);
    stage->addChild(canvas);
    stage->addChild(layer);
    stage->addChild(c);
    auto stamp = std::make_shared<Image>(Texture::fromColor(8, 8, 0xFF000000));

    Surface kept = Surface::create(200, 150), full = Surface::create(200, 150);
    auto frame = [&](const std::string& what) {
        DirtyRegion region(kept.rect());
        stage->collectDirty(region);
        stage->render(kept, region);
        // Read now, because the full redraw below overwrites the count.
        const long long drawn = stage->lastRenderedPixels();
        // A full redraw of the same scene (it records the same frame again).
        full.fillRect(full.rect(), 0);
        DirtyRegion all(full.rect(), 1);
        all.addAll();
        stage->render(full, all);
        EXPECT_TRUE(kept.samePixels(full)) << "after " << what << ", max diff " << kept.maxChannelDifference(full);
        return drawn;
    };

    EXPECT_EQ(frame("first frame"), 200 * 150);
    EXPECT_EQ(frame("no change"), 0);
    // A move dirties two places: the one left behind has to be repainted as well as the new one.
    a->setX(30); // now overlapping b
    frame("a moved");
    b->setAlpha(0.3);
    frame("b faded");
    a->setColor(0x00FFFF);
    frame("a tinted");
    layer->setChildIndex(a, 1); // a now above b
    frame("reordered");
    layer->setClipRect(rt::render::RectF{0, 0, 70, 30});
    frame("clipped");
    c->removeFromParent();
    frame("c removed");
    // c stands at (150, 90), outside the layer's clip of 70 x 30, so the picture must not change.
    layer->addChild(c);
    frame("c added to the layer");
    a->setTexture(Texture::fromColor(30, 20, 0xFFFFFF00));
    frame("a's texture replaced");
    b->setBlendMode(BlendMode::ERASE);
    frame("b erases");
    layer->setVisible(false);
    frame("layer hidden");
    layer->setVisible(true);
    frame("layer shown");

    // A stamp into the canvas texture redraws about the stamp, not the screen.
    stamp->setX(100), stamp->setY(60);
    canvasTex->draw(*stamp);
    const long long drawn = frame("stamped");
    EXPECT_GT(drawn, 0);
    // The stamp is 8 x 8 = 64 pixels; the limit leaves room for some margin but is far below the
    // 30000 of a full frame.
    EXPECT_LT(drawn, 200);
    canvasTex->clear();
    frame("canvas cleared");
    stage->setColor(0x000000);
    EXPECT_EQ(frame("background colour"), 200 * 150);
}

} // namespace
