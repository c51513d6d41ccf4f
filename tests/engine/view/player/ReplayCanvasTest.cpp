// The replay canvas: its layers in order under a clip of its size, clear back to the white
// ground, and nothing left (or done) after release.
#include <gtest/gtest.h>

#include "engine/view/player/ReplayCanvas.h"
#include "gpu/RenderTexture.h"
#include "gpu/Texture.h"

using engine::view::player::ReplayCanvas;

namespace {

// Draws the canvas untransformed into a fresh 400 by 300 target and reads one pixel as ARGB. A new
// target for each call means that nothing from an earlier rendering can show through.
std::uint32_t rendered(const ReplayCanvas& canvas, int x, int y) {
    rt::gpu::RenderTexture out(400, 300);
    out.draw(canvas, rt::render::Affine());
    return out.getPixel32(x, y);
}

TEST(ReplayCanvasTest, LayersStandInOrderUnderAClipOfTheCanvasSize) {
    ReplayCanvas canvas(400, 300);
    ASSERT_EQ(canvas.numChildren(), 2);
    EXPECT_EQ(canvas.getChildAt(0)->name(), "boardbg");
    EXPECT_EQ(canvas.getChildAt(0)->width(), 400);
    EXPECT_EQ(canvas.getChildAt(0)->height(), 300);
    // The clip sits on the container, so it cuts the five layers inside it, while the white ground
    // is a sibling beneath.
    auto container = std::dynamic_pointer_cast<rt::gpu::DisplayObjectContainer>(canvas.getChildAt(1));
    ASSERT_TRUE(container);
    EXPECT_EQ(container->name(), "container");
    EXPECT_EQ(container->clipRect(), (rt::render::RectF{0, 0, 400, 300}));
    ASSERT_EQ(container->numChildren(), 5);
    // Child order is drawing order: the underlay lies below the canvas image, and the overlay
    // covers everything else.
    EXPECT_EQ(container->getChildAt(0), canvas.underlay());
    EXPECT_EQ(container->getChildAt(1), canvas.canvasImage());
    EXPECT_EQ(container->getChildAt(2), canvas.drawingLayer());
    EXPECT_EQ(container->getChildAt(3), canvas.objectLayer());
    EXPECT_EQ(container->getChildAt(4), canvas.overlay());
    EXPECT_EQ(canvas.canvasImage()->name(), "canvas");
    EXPECT_EQ(canvas.drawingLayer()->name(), "drawing_layer");
    EXPECT_EQ(canvas.objectLayer()->name(), "object_layer");
    EXPECT_EQ(canvas.canvasImage()->texture(), canvas.canvasTexture());
    EXPECT_EQ(canvas.canvasTexture()->textureWidth(), 400);
    EXPECT_EQ(rendered(canvas, 10, 10), 0xFFFFFFFFu) << "white ground";
}

TEST(ReplayCanvasTest, ClearEmptiesTheLayersAndTheTexture) {
    ReplayCanvas canvas(400, 300);
    auto red = rt::gpu::Texture::fromColor(40, 40, 0xFFFF0000);
    // Fills the texture with opaque green, so that a clear which forgot the texture would leave a
    // visible colour.
    canvas.canvasTexture()->clear(0x00FF00, 1);
    for (const auto& layer : {std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(canvas.drawingLayer()),
                              std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(canvas.objectLayer()),
                              std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(canvas.overlay()),
                              std::static_pointer_cast<rt::gpu::DisplayObjectContainer>(canvas.underlay())})
        layer->addChild(std::make_shared<rt::gpu::Image>(red));
    // Vector shapes are not children, so the child counts below would miss them. The blue square
    // covers 100 to 150 in both directions, clear of the 40 by 40 images, and the pixel at 120,120
    // watches it.
    canvas.drawingLayer()->graphics().beginFill(0x0000FF);
    canvas.drawingLayer()->graphics().drawRect(100, 100, 50, 50);
    // Confirms that the layers really show before clear, so the white afterwards means something.
    EXPECT_EQ(rendered(canvas, 10, 10), 0xFFFF0000u);
    canvas.clear();
    EXPECT_EQ(canvas.drawingLayer()->numChildren() + canvas.objectLayer()->numChildren() +
                  canvas.overlay()->numChildren() + canvas.underlay()->numChildren(),
              0);
    // The texture itself goes back to fully transparent; the white seen in the rendering comes
    // from the ground behind it.
    EXPECT_EQ(canvas.canvasTexture()->getPixel32(10, 10), 0u);
    EXPECT_EQ(rendered(canvas, 10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(rendered(canvas, 120, 120), 0xFFFFFFFFu);
}

TEST(ReplayCanvasTest, ReleaseFreesItsTextureAndLeavesItInert) {
    const std::size_t before = rt::gpu::TextureMemory::used();
    auto canvas = std::make_shared<ReplayCanvas>(400, 300);
    // One texture of 400 x 300 pixels at 4 bytes each is 480000 bytes, so the ground and the empty
    // layers must add nothing to the count.
    EXPECT_EQ(rt::gpu::TextureMemory::used(), before + 400 * 300 * 4);
    // Held across the release, so that the layer can be asked whether it was detached from its
    // parent.
    auto layer = canvas->drawingLayer();
    canvas->release();
    EXPECT_EQ(rt::gpu::TextureMemory::used(), before);
    EXPECT_EQ(canvas->numChildren(), 0);
    EXPECT_FALSE(canvas->touchable());
    EXPECT_FALSE(layer->parent());
    // Both calls run after the texture is gone: clear must not touch it, and a second release must
    // not free it twice or change the memory count's owner again.
    canvas->clear();
    canvas->release();
    EXPECT_EQ(canvas->numChildren(), 0);
}

} // namespace
