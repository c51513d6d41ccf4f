// Blend modes against hand-computed premultiplied pixels.
#include <gtest/gtest.h>

#include <cstdio>

#include "render/Blend.h"

using namespace rt::render;

namespace {

// Stores the value with setPremultiplied, so the table constants reach the surface as they stand
// and no conversion from straight colour adds a rounding error of its own.
Surface solid(int w, int h, uint32_t premultiplied) {
    Surface s = Surface::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.setPremultiplied(x, y, premultiplied);
    return s;
}

// Compares byte by byte and returns the largest gap, so a borrow in one channel cannot spill into
// its neighbour: 0xFF806064 against 0xFF816064 gives 1.
int channelDiff(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int sh = 0; sh < 32; sh += 8) worst = std::max(worst, std::abs(int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF)));
    return worst;
}

// Eight digits and the terminating zero need 9 of the 16 bytes, so snprintf has no cause to cut
// the text.
std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

struct BlendCase {
    BlendMode mode;
    uint32_t src, dst, expected; // premultiplied ARGB
};

// Sources: S0 half-transparent, S1 opaque. Destinations: D0 opaque, D1 half-transparent.
constexpr uint32_t S0 = 0x80602000, S1 = 0xFFC86432, D0 = 0xFF4080C8, D1 = 0x80643200;

// Channels are fractions of 255. Normal S0 over D0, red: 0x60 + 0x40 * (1 - 128/255) = 96 + 31.9,
// rounded to 128 = 0x80. The two multiplies part where the destination is not opaque: for S0 on D1
// the GPU red is 96*100/255 + 100*127/255 = 87 (0x57), and the classic one adds 96*127/255 = 48
// more, giving 135 (0x87). On the opaque D0 that extra term is zero, so both expect 0xFF385064.
const BlendCase CASES[] = {
    // normal: s + d(1-as)
    {BlendMode::Normal, S0, D0, 0xFF806064}, {BlendMode::Normal, S0, D1, 0xC0923900}, {BlendMode::Normal, S1, D1, S1},
    // erase: d(1-as)
    {BlendMode::Erase, S0, D0, 0x7F204064}, {BlendMode::Erase, S0, D1, 0x40321900}, {BlendMode::Erase, S1, D0, 0},
    // none: s
    {BlendMode::None, S0, D0, S0}, {BlendMode::None, S1, D1, S1},
    // add: min(1, s + d)
    {BlendMode::Add, S0, D0, 0xFFA0A0C8}, {BlendMode::Add, S0, D1, 0xFFC45200}, {BlendMode::Add, S1, D0, 0xFFFFE4FA},
    // GPU multiply: s*d + d(1-as)
    {BlendMode::GpuMultiply, S0, D0, 0xFF385064}, {BlendMode::GpuMultiply, S0, D1, 0x80571F00},
    {BlendMode::GpuMultiply, S1, D0, 0xFF323227}, {BlendMode::GpuMultiply, S1, D1, 0x804E1400},
    // classic multiply: s*d + s(1-ad) + d(1-as)
    {BlendMode::Multiply, S0, D0, 0xFF385064}, {BlendMode::Multiply, S0, D1, 0xC0872F00},
    {BlendMode::Multiply, S1, D1, 0xFFB24519},
    // screen: s + d(1-s)
    {BlendMode::Screen, S0, D0, 0xFF8890C8}, {BlendMode::Screen, S0, D1, 0xC09E4C00}, {BlendMode::Screen, S1, D0, 0xFFD6B2D3},
    // below: d + s(1-ad)
    {BlendMode::Below, S0, D0, D0}, {BlendMode::Below, S0, D1, 0xC0944200}, {BlendMode::Below, S1, D1, 0xFFC86419},
    // alpha: d*as
    {BlendMode::Alpha, S0, D0, 0x80204064}, {BlendMode::Alpha, S1, D1, D1},
    // subtract: colour max(0, d - s), alpha as + ad(1-as)
    {BlendMode::Subtract, S0, D0, 0xFF0060C8}, {BlendMode::Subtract, S1, D0, 0xFF001C96},
    // invert: colour d + as(ad - 2d), alpha ad
    {BlendMode::Invert, S0, D0, 0xFF807F7F}, {BlendMode::Invert, S1, D1, 0x801C4E80},
    // separable modes
    {BlendMode::Lighten, S0, D0, 0xFF8080C8}, {BlendMode::Darken, S0, D0, 0xFF406064},
    {BlendMode::Difference, S0, D0, 0xFF6060C8}, {BlendMode::Difference, S1, D1, 0xFF643232},
};

} // namespace

TEST(Blend, EachModeMatchesItsFormula) {
    for (const auto& c : CASES) {
        // composite writes into dst, so the surfaces are built anew for each case and no result
        // feeds the next one.
        Surface dst = solid(4, 4, c.dst);
        Surface src = solid(4, 4, c.src);
        ASSERT_TRUE(composite(dst, src, c.mode));
        // Both surfaces are uniform and cover each other fully, so one pixel stands for the whole
        // result. It is read premultiplied, the form the table uses.
        uint32_t got = dst.getPremultiplied(1, 1);
        // One step of slack per channel leaves room for a different rounding order in the blend
        // loops.
        EXPECT_LE(channelDiff(got, c.expected), 1)
            << blendModeName(c.mode) << " s=" << hex(c.src) << " d=" << hex(c.dst) << " got " << hex(got)
            << " expected " << hex(c.expected);
    }
}

// By their formulas None and Alpha turn the destination to zero wherever the source is transparent
// (s = 0, d*0 = 0). The test pins down that the area outside the source rectangle is not treated
// as such a transparent source but is left alone.
TEST(Blend, SourceAndAlphaStayInsideTheSourceBounds) {
    for (BlendMode mode : {BlendMode::None, BlendMode::Alpha, BlendMode::GpuMultiply, BlendMode::Erase}) {
        Surface dst = solid(6, 6, D0);
        Surface src = solid(2, 2, S0);
        CompositeOptions o;
        // The 2x2 source lands on pixels 2 to 3 in both directions, so (0, 0) and (5, 5) lie
        // outside it on opposite sides.
        o.matrix = Affine::translation(2, 2);
        composite(dst, src, mode, o);
        EXPECT_EQ(dst.getPremultiplied(0, 0), D0) << blendModeName(mode);
        EXPECT_EQ(dst.getPremultiplied(5, 5), D0) << blendModeName(mode);
        EXPECT_NE(dst.getPremultiplied(2, 2), D0) << blendModeName(mode);
    }
}

TEST(Blend, EraseWithOpaqueSourceClears) {
    Surface dst = solid(8, 8, 0xFF112233);
    // Erase uses just the source alpha, d * (1 - 1) = 0, so the black of this source must leave no
    // trace.
    Surface hole = solid(4, 4, 0xFF000000);
    CompositeOptions o;
    // The hole covers pixels 2 to 5, with (3, 3) inside and (0, 0) outside.
    o.matrix = Affine::translation(2, 2);
    composite(dst, hole, BlendMode::Erase, o);
    EXPECT_EQ(dst.getPixel32(3, 3), 0u);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF112233u);
}

TEST(Blend, AlphaClipAndMatrixApply) {
    Surface dst = Surface::create(10, 10);
    Surface src = solid(2, 2, 0xFFFF0000);
    CompositeOptions o;
    // Two source pixels times 5 cover all 10 destination pixels, so whatever stays empty below is
    // the work of the clip.
    o.matrix = Affine::scaling(5, 5);
    o.alpha = 0.5;
    o.clip = IRect{0, 0, 5, 10};
    // Without interpolation the edge pixel (4, 9) takes the plain source colour, and its alpha
    // depends on o.alpha alone: 0.5 * 255 = 127.5.
    o.smoothing = false;
    composite(dst, src, BlendMode::Normal, o);
    EXPECT_NEAR(double(dst.getPremultiplied(4, 9) >> 24), 128, 1); // scaled to cover, half alpha
    EXPECT_EQ(dst.getPremultiplied(5, 5), 0u);         // clipped
    // A custom-loop mode honours the same alpha and clip.
    Surface d2 = solid(10, 10, D0);
    composite(d2, src, BlendMode::GpuMultiply, o);
    // (7, 7) is under the scaled source but right of the clip, which ends at x = 5; (2, 2) is
    // inside both.
    EXPECT_EQ(d2.getPremultiplied(7, 7), D0);
    EXPECT_NE(d2.getPremultiplied(2, 2), D0);
}

// A name has a meaning only together with its family. "multiply" leads to two different modes,
// "below" exists just in the Gpu list and "layer" just in the Classic one.
TEST(Blend, NamesOfBothLists) {
    struct NameCase {
        const char* name;
        BlendFamily family;
        // An empty optional means the family must refuse the name. That includes "Normal", because
        // matching is case-sensitive.
        std::optional<BlendMode> mode;
    };
    const NameCase names[] = {
        {"normal", BlendFamily::Classic, BlendMode::Normal},   {"layer", BlendFamily::Classic, BlendMode::Layer},
        {"multiply", BlendFamily::Classic, BlendMode::Multiply}, {"hardlight", BlendFamily::Classic, BlendMode::Hardlight},
        {"subtract", BlendFamily::Classic, BlendMode::Subtract}, {"below", BlendFamily::Classic, std::nullopt},
        {"multiply", BlendFamily::Gpu, BlendMode::GpuMultiply}, {"below", BlendFamily::Gpu, BlendMode::Below},
        {"auto", BlendFamily::Gpu, BlendMode::Auto},           {"none", BlendFamily::Gpu, BlendMode::None},
        {"layer", BlendFamily::Gpu, std::nullopt},             {"Normal", BlendFamily::Classic, std::nullopt},
    };
    for (const auto& n : names) EXPECT_EQ(parseBlendMode(n.name, n.family), n.mode) << n.name;
    // The way back drops the family: GpuMultiply is also called "multiply", so the name alone is
    // not enough to find the mode again.
    EXPECT_STREQ(blendModeName(BlendMode::GpuMultiply), "multiply");
    EXPECT_FALSE(blendNeedsGroup(BlendMode::Normal));
    EXPECT_TRUE(blendNeedsGroup(BlendMode::Layer));
}
