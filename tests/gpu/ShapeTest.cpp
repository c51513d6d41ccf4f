/*
 * Draws shapes into render textures and checks coverage, tint and tiling by reading pixels back.
 * Strokes and fills are recorded on a shape's graphics and turned into pixels when the shape is
 * drawn to a target. Pixel probes are judged by the pixel's centre, so (55, 45) stands for the
 * point (55.5, 45.5). Two tests compare whole pictures that were built in different ways and must
 * match without tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GpuTestUtil.h"
#include "gpu/Image.h"
#include "gpu/RenderTexture.h"
#include "gpu/Shape.h"

using namespace rt::gpu;
using gputest::channels;
using gputest::maxDiff;

namespace {

TEST(Shape, TexturedSegmentsJoinWithoutDoubledAlphaAtTheJoint) {
    auto white = Texture::fromColor(4, 4, 0xFFFFFFFF);
    auto rt = RenderTexture::create(100, 100);
    auto shape = std::make_shared<Shape>();
    // Two segments of one stroke, each added the way a tool does it: move to the previous
    // point, line to the next.
    shape->graphics().lineTexture(12, white, 0xFF0000, 0.5);
    shape->graphics().moveTo(10, 50);
    shape->graphics().lineTo(50, 50);
    shape->graphics().moveTo(50, 50);
    shape->graphics().lineTo(50, 90);
    rt->draw(*shape);

    const uint32_t mid = rt->getPremultiplied(30, 50), joint = rt->getPremultiplied(50, 50);
    EXPECT_NEAR(int(mid >> 24), 128, 1);
    // Blending the two segments one after the other would give the joint an alpha of 0.5 + 0.5 *
    // 0.5 = 0.75, about 191 instead of 128.
    EXPECT_LE(maxDiff(mid, joint), 1) << gputest::hex(joint);
    EXPECT_EQ(channels(mid).r, channels(mid).a); // red, tinted from white
    EXPECT_EQ(channels(mid).g, 0);
    // The outer corner of the joint is round: the square corner stays empty.
    EXPECT_EQ(rt->getPremultiplied(55, 45) >> 24, 0u);
    // The half width is 6. The centre (55.5, 45.5) is about 7.1 from the joint at (50, 50) and
    // stays out; (54.5, 48.5) is about 4.7 away and is covered.
    EXPECT_GT(rt->getPremultiplied(54, 48) >> 24, 0u);
    // Round caps at both ends.
    EXPECT_GT(rt->getPremultiplied(6, 50) >> 24, 0u);
    EXPECT_EQ(rt->getPremultiplied(4, 44) >> 24, 0u);

    // The same stroke as one polyline gives the same picture.
    auto one = RenderTexture::create(100, 100);
    auto poly = std::make_shared<Shape>();
    poly->graphics().lineTexture(12, white, 0xFF0000, 0.5);
    poly->graphics().moveTo(10, 50);
    poly->graphics().lineTo(50, 50);
    poly->graphics().lineTo(50, 90);
    one->draw(*poly);
    EXPECT_TRUE(one->surface().samePixels(rt->surface()));
}

TEST(Shape, LineTextureRepeatsFromTheShapeOrigin) {
    rt::render::Surface stripes = rt::render::Surface::create(2, 1);
    stripes.setPixel32(0, 0, 0xFFFF0000);
    stripes.setPixel32(1, 0, 0xFF0000FF);
    auto tex = Texture::fromSurface(stripes);
    auto rt = RenderTexture::create(40, 20);
    auto shape = std::make_shared<Shape>();
    shape->graphics().lineTexture(8, tex);
    shape->graphics().moveTo(4, 10);
    shape->graphics().lineTo(36, 10);
    rt->draw(*shape);
    // The texel is x % 2 counted from the shape's origin, so x = 9 is blue. The range keeps clear
    // of the round caps around 4 and 36.
    for (int x = 8; x < 32; ++x)
        EXPECT_EQ(rt->getPixel32(x, 10), x % 2 ? 0xFF0000FFu : 0xFFFF0000u) << x;
}

TEST(Shape, ALineTextureOfItsOwnStorageDrawsAsTheSameTextureInAnAtlas) {
    // A 5 x 3 pattern alone, and the same pixels in the middle of a larger storage.
    rt::render::Surface alone = rt::render::Surface::create(5, 3);
    rt::render::Surface atlas = rt::render::Surface::create(12, 9);
    // The green surround would bleed into the stroke if tiling or smoothing read past the 5 x 3
    // region.
    atlas.fillRect(atlas.rect(), 0xFF00FF00);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint32_t c = 0xFF000000 | uint32_t(x * 50) << 16 | uint32_t(y * 100) << 8 | uint32_t((x + y) % 2 * 255);
            alone.setPixel32(x, y, c);
            atlas.setPixel32(4 + x, 3 + y, c);
        }
    auto own = Texture::fromSurface(alone);
    // The handle to the whole atlas dies with this statement, so part has to keep the storage
    // alive by itself.
    auto part = Texture::fromTexture(Texture::fromSurface(atlas), {4, 3, 5, 3});
    ASSERT_TRUE(own && part);
    auto drawWith = [](const TexturePtr& tex) {
        auto target = RenderTexture::create(60, 40);
        auto shape = std::make_shared<Shape>();
        shape->graphics().lineTexture(9, tex, 0xFFCC88, 0.8);
        shape->graphics().moveTo(3.3, 7.6);
        shape->graphics().lineTo(41.7, 29.2);
        target->draw(*shape);
        return target;
    };
    const auto a = drawWith(own), b = drawWith(part);
    EXPECT_TRUE(a->surface().samePixels(b->surface()));
    // Guards against two empty pictures passing as equal: the stroke's middle is at (22.5, 18.4).
    EXPECT_GT(a->getPremultiplied(22, 18) >> 24, 0u);
}

TEST(Shape, FilledCircleAndChildImagesAbove) {
    auto rt = RenderTexture::create(40, 40);
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawCircle(20, 20, 10);
    shape->graphics().endFill();
    auto dot = std::make_shared<Image>(Texture::fromColor(2, 2, 0xFFFF0000));
    dot->setX(19), dot->setY(19);
    shape->addChild(dot);
    rt->draw(*shape);
    EXPECT_EQ(rt->getPixel32(20, 20), 0xFFFF0000u);
    EXPECT_EQ(rt->getPixel32(14, 20), 0xFF00FF00u);
    EXPECT_EQ(rt->getPixel32(11, 11), 0u);
    double coverage = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) coverage += (rt->getPremultiplied(x, y) >> 24) / 255.0;
    // The area is pi * 10 * 10, about 314. Edge pixels add fractions, and the opaque dot lies on
    // covered pixels and adds nothing.
    EXPECT_NEAR(coverage, 3.14159 * 100, 4);
    // Bounds include the graphics and the children; a hit inside the circle finds the shape.
    auto b = shape->getBounds(shape.get());
    EXPECT_DOUBLE_EQ(b.x, 10);
    EXPECT_DOUBLE_EQ(b.w, 20);
    EXPECT_EQ(shape->hitTest({12, 20}), shape);
    // Circle and dot both contain this point; the child lies on top and wins.
    EXPECT_EQ(shape->hitTest({19.5, 19.5}), dot);
    shape->graphics().clear();
    EXPECT_TRUE(shape->graphics().empty());
}

TEST(Shape, RoundTipRenderedIntoATextureErasesACircle) {
    // How an eraser makes and uses its tip.
    auto tipShape = std::make_shared<Shape>();
    tipShape->graphics().beginFill(0x000000);
    tipShape->graphics().drawCircle(0, 0, 10);
    // The circle is centred on the origin; a pivot of -10 moves it to (10, 10), where it just
    // fills the 20 x 20 texture.
    tipShape->setPivotX(-10), tipShape->setPivotY(-10);
    auto tip = RenderTexture::create(20, 20);
    tip->draw(*tipShape);
    auto canvas = RenderTexture::create(60, 60);
    canvas->clear(0xFF8800, 1);
    auto stamp = std::make_shared<Image>(tip);
    stamp->setPivotX(10), stamp->setPivotY(10);
    stamp->setX(30), stamp->setY(30);
    stamp->setBlendMode(BlendMode::ERASE);
    canvas->draw(*stamp);
    EXPECT_EQ(canvas->getPixel32(30, 30), 0u);
    EXPECT_EQ(canvas->getPixel32(21, 21), 0xFFFF8800u); // the tip's transparent corner
    EXPECT_EQ(canvas->getPixel32(5, 5), 0xFFFF8800u);
}

} // namespace
