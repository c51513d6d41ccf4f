/*
 * Exercises render textures and the textures behind them by drawing small scenes and reading
 * single pixels back. The cases cover copying, the memory budget, clearing between draws,
 * matrices, sub-textures, files, bitmaps and a texture drawn onto itself. Shapes are mostly placed
 * so that their edges fall on whole pixels, which lets the expected values be exact. Texture
 * memory is counted in one process-wide total, so the tests that measure it work from the current
 * use and not from zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GpuTestUtil.h"
#include "gpu/DisplayObjectContainer.h"
#include "gpu/Image.h"
#include "gpu/RenderTexture.h"
#include "display/BitmapData.h"
#include "render/Png.h"

using namespace rt::gpu;
using gputest::BudgetGuard;

namespace {

TEST(RenderTexture, CloneIsPixelIdenticalAndIndependent) {
    auto rt = RenderTexture::create(300, 200);
    ASSERT_TRUE(rt);
    rt->clear(0x123456, 0.6);
    auto img = std::make_shared<Image>(Texture::fromColor(50, 30, 0xC0FF8000));
    img->setRotation(0.7);
    img->setX(100.3);
    img->setY(40.6);
    img->setColor(0x80FF80);
    rt->draw(*img);

    auto copy = rt->clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 300);
    EXPECT_EQ(copy->height(), 200);
    EXPECT_TRUE(copy->isPersistent());
    EXPECT_TRUE(copy->surface().samePixels(rt->surface()));
    EXPECT_FALSE(copy->surface().sharesPixelsWith(rt->surface()));

    rt->clear();
    // The background had an alpha of 0.6, so a zero here would mean that clearing the original
    // reached the clone.
    EXPECT_NE(copy->getPixel32(0, 0), 0u);
}

TEST(RenderTexture, BudgetOfThreeScreensRefusesTheFourthUntilOneIsFreed) {
    BudgetGuard guard;
    const std::size_t screen = 2048u * 1536u * 4u;
    // The limit sits on top of what is already in use, so textures alive elsewhere do not eat into
    // the three screens of 2048 * 1536 * 4 = 12582912 bytes.
    TextureMemory::setBudget(TextureMemory::used() + 3 * screen);
    auto a = RenderTexture::create(2048, 1536);
    auto b = RenderTexture::create(2048, 1536);
    auto c = RenderTexture::create(2048, 1536);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(RenderTexture::create(2048, 1536), nullptr);
    EXPECT_EQ(a->clone(), nullptr);
    EXPECT_EQ(Texture::fromColor(2048, 1536), nullptr);
    // A direct construction fails the same way and draws nothing.
    RenderTexture direct(2048, 1536);
    EXPECT_FALSE(direct.valid());
    direct.clear(0xFFFFFF, 1);
    EXPECT_EQ(direct.getPixel32(0, 0), 0u);

    // Disposing frees the pixels while the handle b still exists; the clone then takes the freed
    // share, and a, c and d fill the budget again.
    b->dispose();
    auto d = a->clone();
    ASSERT_TRUE(d);
    EXPECT_EQ(RenderTexture::create(2048, 1536), nullptr);
    d.reset(); // dropping the last handle frees its share as well
    EXPECT_TRUE(RenderTexture::create(2048, 1536));
}

TEST(RenderTexture, NonPersistentClearsBeforeEachDrawButOncePerBundle) {
    auto rt = RenderTexture::create(20, 10, false);
    auto img = std::make_shared<Image>(Texture::fromColor(5, 5, 0xFFFF0000));
    rt->draw(*img);
    img->setX(10);
    rt->draw(*img);
    // The second draw wiped the square at 0..4 before painting the one at 10..14.
    EXPECT_EQ(rt->getPixel32(2, 2), 0u);
    EXPECT_EQ(rt->getPixel32(12, 2), 0xFFFF0000u);

    // Inside the bundle the clear happens once, ahead of the first draw, so the square at 0
    // survives the second.
    rt->drawBundled([&] {
        img->setX(0);
        rt->draw(*img);
        img->setX(10);
        rt->draw(*img);
    });
    EXPECT_EQ(rt->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(rt->getPixel32(12, 2), 0xFFFF0000u);
}

TEST(RenderTexture, DrawUsesTheGivenMatrixAndMultipliesAlpha) {
    auto rt = RenderTexture::create(20, 20);
    auto img = std::make_shared<Image>(Texture::fromColor(4, 4, 0xFFFFFFFF));
    img->setX(100); // ignored when a matrix is given
    img->setAlpha(0.5);
    rt->draw(*img, rt::render::Affine::translation(2, 3), 0.5);
    EXPECT_EQ(rt->getPremultiplied(1, 3), 0u);
    // The image's own 0.5 times the given 0.5 is 0.25, and 0.25 * 255 = 63.75 rounds to 64. The 4
    // x 4 square covers x 2..5 and y 3..6.
    EXPECT_EQ(rt->getPremultiplied(2, 3) >> 24, 64u);
    EXPECT_EQ(rt->getPremultiplied(5, 6) >> 24, 64u);
    EXPECT_EQ(rt->getPremultiplied(6, 6), 0u);
    // An invisible object drawn directly still draws (its parent would skip it).
    img->setVisible(false);
    rt->clear();
    rt->draw(*img, rt::render::Affine{});
    EXPECT_NE(rt->getPremultiplied(0, 0), 0u);
}

TEST(RenderTexture, RotatedAndScaledDrawsCoverTheRightPixels) {
    auto rt = RenderTexture::create(64, 64);
    auto img = std::make_shared<Image>(Texture::fromColor(20, 10, 0xFF00FF00));
    img->setPivotX(10);
    img->setPivotY(5);
    img->setX(32);
    img->setY(32);
    img->setRotation(std::numbers::pi / 2);
    img->setScale(2);
    rt->draw(*img);
    // Rotated a quarter turn and doubled: 20 wide and 40 tall around (32, 32).
    EXPECT_EQ(rt->getPixel32(32, 32), 0xFF00FF00u);
    // The rectangle spans x 22..42 and y 12..52, end excluded; the probes lie a little inside and
    // a little outside it.
    EXPECT_EQ(rt->getPixel32(23, 13), 0xFF00FF00u);
    EXPECT_EQ(rt->getPixel32(40, 50), 0xFF00FF00u);
    EXPECT_EQ(rt->getPixel32(20, 32), 0u);
    EXPECT_EQ(rt->getPixel32(32, 10), 0u);
    EXPECT_EQ(rt->getPixel32(43, 32), 0u);
    // Smoothing leaves a uniform texture uniform.
    int coloured = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint32_t p = rt->getPixel32(x, y);
            // The edges fall on whole pixels, so a half-covered pixel would be an error, and the
            // count below must be exactly 800.
            ASSERT_TRUE(p == 0 || p == 0xFF00FF00u) << x << "," << y << " " << gputest::hex(p);
            coloured += p != 0;
        }
    EXPECT_EQ(coloured, 20 * 40);
}

TEST(RenderTexture, SubTexturesShowTheirRegionAndShareStorage) {
    rt::render::Surface s = rt::render::Surface::create(4, 2);
    s.fillRect({0, 0, 2, 2}, 0xFFFF0000);
    s.fillRect({2, 0, 2, 2}, 0xFF0000FF);
    auto atlas = Texture::fromSurface(s);
    auto right = Texture::fromTexture(atlas, {2, 0, 2, 2});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->width(), 2);
    EXPECT_EQ(right->storage(), atlas->storage());
    EXPECT_EQ(right->getPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(Texture::fromTexture(atlas, {5, 0, 2, 2}), nullptr);

    auto rt = RenderTexture::create(4, 4);
    auto img = std::make_shared<Image>(right);
    img->setScale(2);
    rt->draw(*img);
    // Pixel 0 samples the region at 0.25, left of its first texel centre at 0.5. Smoothing must
    // clamp to the region there, because the neighbouring atlas texel is red.
    EXPECT_EQ(rt->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(rt->getPixel32(3, 3), 0xFF0000FFu);

    // Disposing the atlas frees the shared pixels: the sub-texture draws nothing.
    const std::size_t used = TextureMemory::used();
    atlas->dispose();
    // 4 x 2 pixels of 4 bytes, 32 in all, leave the count at once although both handles are still
    // held.
    EXPECT_EQ(TextureMemory::used(), used - 4 * 2 * 4);
    EXPECT_TRUE(right->disposed());
    rt->clear();
    rt->draw(*img);
    EXPECT_EQ(rt->getPixel32(0, 0), 0u);
}

TEST(RenderTexture, TexturesFromFilesAndBadFiles) {
    const std::string dir = ::testing::TempDir();
    rt::render::Surface s = rt::render::Surface::create(3, 2);
    s.fillRect(s.rect(), 0x80102030);
    ASSERT_TRUE(rt::render::writePng(s, dir + "/gpu_tex.png"));
    std::string error;
    auto t = Texture::fromFile(dir + "/gpu_tex.png", &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_NEAR(double(t->getPixel(1, 1) >> 24), 128, 1);

    EXPECT_EQ(Texture::fromFile(dir + "/gpu_missing.png", &error), nullptr);
    EXPECT_NE(error.find("gpu_missing.png"), std::string::npos);
    {
        std::FILE* f = std::fopen((dir + "/gpu_bad.png").c_str(), "wb");
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    EXPECT_EQ(Texture::fromFile(dir + "/gpu_bad.png", &error), nullptr);
    EXPECT_NE(error.find("gpu_bad.png"), std::string::npos);
}

TEST(RenderTexture, BitmapDataInAndOut) {
    auto bmd = std::make_shared<rt::BitmapData>(6, 4, true, 0xFF336699);
    auto tex = Texture::fromBitmapData(bmd);
    ASSERT_TRUE(tex);
    bmd->setPixel32(0, 0, 0xFFFF0000); // an upload is a copy
    EXPECT_EQ(tex->getPixel(0, 0), 0xFF336699u);
    bmd->dispose();
    EXPECT_EQ(Texture::fromBitmapData(bmd), nullptr);
    EXPECT_EQ(Texture::fromBitmapData(nullptr), nullptr);

    auto rt = RenderTexture::create(6, 4);
    rt->draw(Image(tex));
    auto back = rt->toBitmapData();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel32(5, 3), 0xFF336699u);
}

TEST(RenderTexture, DrawingItselfReadsThePixelsFromBeforeTheDraw) {
    auto rt = RenderTexture::create(8, 2);
    // s is a handle to the same pixels, not a copy: the fill below has to show up in rt.
    rt::render::Surface s = rt->surface();
    s.fillRect({0, 0, 4, 2}, 0xFFFF0000);
    rt->storage()->touch(rt->region());
    auto self = std::make_shared<Image>(rt);
    self->setX(2); // a copy shifted right by two over the texture itself
    rt->draw(*self);
    // Red at 0..3 and its copy at 2..5 make red up to 5. If the draw read pixels it had just
    // written, going left to right, pixel 6 would take the new red of pixel 4 and the smear would
    // run to the edge.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(rt->getPixel32(x, 0), x < 6 ? 0xFFFF0000u : 0u) << x;
}

} // namespace
