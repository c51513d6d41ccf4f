// Colour transforms and filters.
#include <gtest/gtest.h>

#include "render/Filters.h"

using namespace rt::render;

namespace {

// The inset applies to all four sides: size 40 with inset 10 fills pixels 10 to 29. The
// transparent rim gives filters room to spread and the tests a place to look for it.
Surface square(int size, int inset, uint32_t argb) {
    Surface s = Surface::create(size, size);
    s.fillRect({inset, inset, size - 2 * inset, size - 2 * inset}, argb);
    return s;
}

// Sums the alpha bytes, which are the same in straight and premultiplied form.
long long totalAlpha(const Surface& s) {
    long long t = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) t += s.getPremultiplied(x, y) >> 24;
    return t;
}

} // namespace

TEST(ColorTransform, MultipliersAndOffsetsOnStraightColour) {
    struct Case {
        ColorTransform ct;
        uint32_t in, out;
    };
    // Halving applies to the straight value: red 0xC8 = 200 becomes 100 = 0x64, while the other
    // channels keep theirs.
    ColorTransform halfRed;
    halfRed.redMultiplier = 0.5;
    ColorTransform tint;
    tint.redMultiplier = tint.greenMultiplier = tint.blueMultiplier = 0;
    tint.redOffset = 255;
    // Alpha 255 * 0.5 rounds to 0x80 and the colour stays 0x808080. A transform applied to
    // premultiplied values would not leave the straight colour like this.
    ColorTransform fade;
    fade.alphaMultiplier = 0.5;
    // Results are limited to 0..255: green 32 + 300 stops at 255, and blue 48 - 300 stops at 0.
    ColorTransform clamp;
    clamp.greenOffset = 300;
    clamp.blueOffset = -300;
    ColorTransform appear; // alpha offset makes transparent pixels visible
    appear.alphaOffset = 255;
    appear.redOffset = 10;
    const Case cases[] = {
        {halfRed, 0xFFC86432, 0xFF646432}, {tint, 0xFF123456, 0xFFFF0000}, {fade, 0xFF808080, 0x80808080},
        {clamp, 0xFF102030, 0xFF10FF00},   {appear, 0x00000000, 0xFF0A0000},
    };
    for (const auto& c : cases) {
        Surface s = Surface::create(2, 2);
        s.fillRect(s.rect(), c.in);
        // The region is column 0 alone, so (0, 1) must change while its neighbour (1, 1) keeps the
        // input.
        applyColorTransform(s, {0, 0, 1, 2}, c.ct);
        EXPECT_EQ(s.getPixel32(0, 1), c.out) << std::hex << c.in;
        EXPECT_EQ(s.getPixel32(1, 1), c.in) << "outside the region";
        // The single-colour path has to agree exactly with the surface path.
        EXPECT_EQ(c.ct.apply(c.in), c.out);
    }
    ColorTransform a, b;
    a.redMultiplier = 0.5;
    b.redOffset = 100;
    // Red goes 0 + 100 = 100, then * 0.5 = 50 = 0x32. The other order would give 0 * 0.5 + 100 =
    // 0x64.
    EXPECT_EQ(a.concat(b).apply(0xFF000000), 0xFF320000u); // b first, then a
}

TEST(ColorMatrix, GreyGivesEqualChannels) {
    ColorMatrixFilter grey;
    // Four rows of five: the factors for red, green, blue and alpha, then an offset. Three equal
    // rows make the colour channels equal, and their factors sum to 1, so white stays white. The
    // last row passes alpha through.
    grey.matrix = {0.3086, 0.6094, 0.0820, 0, 0, 0.3086, 0.6094, 0.0820, 0, 0,
                   0.3086, 0.6094, 0.0820, 0, 0, 0,      0,      0,      1, 0};
    Surface s = Surface::create(3, 1);
    s.setPixel32(0, 0, 0xFFFF0000);
    s.setPixel32(1, 0, 0xFF20C040);
    // A half-transparent pixel checks that equal channels and the alpha survive the trip through
    // premultiplied storage.
    s.setPixel32(2, 0, 0x80FF8000);
    FilteredImage out = applyFilter(s, grey);
    ASSERT_TRUE(out.surface.valid());
    EXPECT_EQ(out.surface.rect(), s.rect());
    for (int x = 0; x < 3; ++x) {
        uint32_t p = out.surface.getPixel32(x, 0);
        EXPECT_EQ((p >> 16) & 0xFF, (p >> 8) & 0xFF) << x;
        EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF) << x;
        EXPECT_EQ(p >> 24, s.getPixel32(x, 0) >> 24) << x;
    }
    // Pure red keeps just the first factor, 0.3086 * 255 = 78.7.
    EXPECT_NEAR(double(out.surface.getPixel32(0, 0) & 0xFF), 0.3086 * 255, 1);
    EXPECT_EQ(s.getPixel32(0, 0), 0xFFFF0000u) << "input unchanged";

    ColorMatrixFilter offsets; // offsets are in 0..255 units
    // The red row has no factors, just the offset, so red becomes 200 = 0xC8 whatever the input;
    // green, blue and alpha pass unchanged.
    offsets.matrix = {0, 0, 0, 0, 200, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(applyFilter(s, offsets).surface.getPixel32(1, 0), 0xFFC8C040u);
}

// Blurring moves alpha around without creating or losing any, provided the result has grown enough
// to hold what spreads out.
TEST(Blur, SpreadsGrowsBoundsAndKeepsTotalAlpha) {
    Surface s = square(40, 10, 0xFF000000);
    const long long before = totalAlpha(s);
    struct Case {
        double blur;
        int quality, radius;
    };
    // The radius is blur / 2 for each pass, times quality: 4/2*1 = 2, 8/2*2 = 8 and 10/2*3 = 15.
    for (const Case c : {Case{4, 1, 2}, Case{8, 2, 8}, Case{10, 3, 15}}) {
        BlurFilter f{c.blur, c.blur, c.quality};
        EXPECT_EQ(filterBounds(s.rect(), Filter{f}), s.rect().inflated(c.radius, c.radius));
        FilteredImage out = applyFilter(s, f);
        ASSERT_TRUE(out.surface.valid());
        // The offset is the position of the result's top-left corner in input coordinates. Input x
        // is therefore read at x - offsetX: with radius 2, input 9 is output 9 + 2 = 11.
        EXPECT_EQ(out.offsetX, -c.radius);
        EXPECT_EQ(out.surface.width(), 40 + 2 * c.radius);
        // Pixels next to the square (in input coordinates (9, 20)) now have some alpha.
        EXPECT_GT(out.surface.getPremultiplied(9 - out.offsetX, 20 - out.offsetY) >> 24, 0u);
        // The square's middle stays nearly opaque, its corners soften.
        EXPECT_GT(out.surface.getPremultiplied(20 - out.offsetX, 20 - out.offsetY) >> 24, 200u);
        // A corner pixel averages in transparent neighbours along both axes, so it drops well
        // below the middle.
        EXPECT_LT(out.surface.getPremultiplied(10 - out.offsetX, 10 - out.offsetY) >> 24, 200u);
        const long long after = totalAlpha(out.surface);
        // The square starts with 20 * 20 * 255 = 102000, so rounding may shift the sum by about
        // 2040.
        EXPECT_NEAR(double(after), double(before), before * 0.02) << c.blur << "/" << c.quality;
    }
    // A blur of zero must not enlarge the picture.
    EXPECT_EQ(applyFilter(s, BlurFilter{0, 0, 1}).surface.rect(), s.rect());
}

TEST(Glow, OuterGlowSurroundsAndKeepsTheShape) {
    Surface s = square(20, 6, 0xFF0000FF);
    GlowFilter g;
    g.color = 0x00FF00;
    g.blurX = g.blurY = 6;
    FilteredImage out = applyFilter(s, g);
    ASSERT_TRUE(out.surface.valid());
    // Blur 6 reaches 3 pixels, half of it, to each side.
    EXPECT_EQ(out.offsetX, -3);
    EXPECT_EQ(out.surface.getPixel32(10 - out.offsetX, 10 - out.offsetY), 0xFF0000FFu); // shape on top
    // The square fills pixels 6 to 13, so x = 5 is the first column outside and holds glow without
    // any of the shape.
    uint32_t halo = out.surface.getPixel32(5 - out.offsetX, 10 - out.offsetY);
    EXPECT_GT(halo >> 24, 0u);
    EXPECT_EQ(halo & 0xFFFFFF, 0x00FF00u);

    g.knockout = true; // only the glow remains
    // The index adds the same 3 pixels of growth, so this is the middle of the former shape, now
    // cut out.
    EXPECT_EQ(applyFilter(s, g).surface.getPixel32(10 + 3, 10 + 3), 0u);

    GlowFilter inner;
    inner.inner = true;
    inner.color = 0xFFFFFF;
    FilteredImage in = applyFilter(s, inner);
    EXPECT_EQ(in.surface.rect(), s.rect());                                  // no growth
    EXPECT_EQ(in.surface.getPixel32(2, 2), 0u);                              // nothing outside the shape
    // The shape is pure blue and the glow white, so green is the channel to watch: it can come
    // from the glow alone, while blue is full either way.
    EXPECT_GT((in.surface.getPixel32(6, 10) >> 8) & 0xFF, 0x80u);            // edge lit from inside
    EXPECT_EQ(in.surface.getPixel32(10, 10), 0xFF0000FFu);                   // deep inside untouched
}

TEST(DropShadow, FallsAlongTheAngle) {
    Surface s = square(20, 5, 0xFFFFFFFF);
    DropShadowFilter d;
    d.distance = 6;
    d.angle = 0; // to the right
    d.blurX = d.blurY = 2;
    d.alpha = 1;
    // The shadow of the whole surface rectangle moves 6 to the right and grows by 2/2 = 1, giving
    // x 5 to 27 and y -1 to 21. Joined with the unmoved 0 to 20 this is {0, -1, 27, 22}.
    const IRect b = filterBounds(s.rect(), Filter{d});
    EXPECT_EQ(b, (IRect{0, -1, 27, 22}));
    FilteredImage out = applyFilter(s, d);
    ASSERT_EQ(out.surface.rect().translated(out.offsetX, out.offsetY), b);
    // Takes input coordinates, so the checks can be written in terms of the original square.
    auto at = [&](int x, int y) { return out.surface.getPixel32(x - out.offsetX, y - out.offsetY); };
    EXPECT_EQ(at(10, 10), 0xFFFFFFFFu);      // object on top
    // The square covers x 5 to 14 and its shadow 11 to 20, so x = 18 lies in the shadow but clear
    // of the object.
    EXPECT_EQ(at(18, 10) & 0xFFFFFF, 0u);    // black shadow to the right
    EXPECT_GT(at(18, 10) >> 24, 200u);
    EXPECT_EQ(at(3, 10), 0u);                // nothing to the left

    d.hideObject = true;
    FilteredImage hidden = applyFilter(s, d);
    // x = 12 lies under both square and shadow. With the object hidden its white must be gone from
    // there.
    EXPECT_EQ(hidden.surface.getPixel32(12 - hidden.offsetX, 10 - hidden.offsetY) & 0xFFFFFF, 0u);
}

TEST(Filters, ChainOffsetsAddUp) {
    Surface s = square(10, 2, 0xFF000000);
    std::vector<Filter> filters{BlurFilter{4, 4, 1}, GlowFilter{}};
    FilteredImage out = applyFilters(s, filters);
    const IRect b = filterBounds(s.rect(), filters);
    // Growth adds up along the chain: the blur contributes 4/2 = 2 and the default glow 3.
    EXPECT_EQ(b, s.rect().inflated(5, 5));
    EXPECT_EQ(out.surface.rect().translated(out.offsetX, out.offsetY), b);
    FilteredImage none = applyFilters(s, {});
    // An empty chain still hands back a separate copy, so drawing on the result cannot change the
    // input.
    EXPECT_FALSE(none.surface.sharesPixelsWith(s));
    EXPECT_TRUE(none.surface.samePixels(s));
    EXPECT_FALSE(applyFilters(Surface(), filters).surface.valid());
}
