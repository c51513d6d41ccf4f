// The fit of the design area into the screen, and the upload token's characters.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/Random.h"
#include "engine/utils/FitUtil.h"

using engine::utils::FitUtil;

namespace {

// fitInside writes the fitted area into the rectangle it is given and returns the scale factor, so
// each case names both.
TEST(FitUtil, FitsTheDesignAreaInsideTheScreen) {
    struct Case {
        const char* what;
        FitUtil::Area res;
        bool scal, real;
        rt::Rectangle start;
        double factor;
        rt::Rectangle result;
    } cases[] = {
        {"1920x1200", {1920, 1200}, true, true, {0, 0, 2048, 1536}, 0.78125, {160, 0, 1600, 1200}},
        {"1024x768, same aspect: height branch", {1024, 768}, true, true, {0, 0, 2048, 1536}, 0.5, {0, 0, 1024, 768}},
        {"4096x3072: no upper bound", {4096, 3072}, true, true, {0, 0, 2048, 1536}, 2, {0, 0, 4096, 3072}},
        {"scal false", {1920, 1200}, false, true, {5, 6, 2048, 1536}, 1, {5, 6, 2048, 1536}},
        {"width 0", {0, 1200}, true, true, {5, 6, 2048, 1536}, 1, {5, 6, 2048, 1536}},
        {"real false stretches", {1000, 500}, true, false, {7, 8, 2048, 1536}, 1, {7, 8, 1000, 500}},
        {"scaleX 2 halves the width", {1920, 1200, 2, 1}, true, true, {0, 0, 2048, 1536}, 0.46875, {0, 240, 960, 720}},
    };
    // For 1920x1200 the ratios are 0.9375 in width and 0.78125 in height. The smaller one wins,
    // giving 1600x1200 with (1920 - 1600) / 2 = 160 on the left. With scaleX 2 the width counts as
    // 960, so the factor is 960 / 2048 = 0.46875 and the height 720 leaves 240 above.
    for (auto& c : cases) {
        rt::Rectangle r = c.start;
        EXPECT_DOUBLE_EQ(FitUtil::fitInside(c.res, r, c.scal, c.real), c.factor) << c.what;
        EXPECT_DOUBLE_EQ(r.x, c.result.x) << c.what;
        EXPECT_DOUBLE_EQ(r.y, c.result.y) << c.what;
        EXPECT_DOUBLE_EQ(r.width, c.result.width) << c.what;
        EXPECT_DOUBLE_EQ(r.height, c.result.height) << c.what;
    }
    // "as 960x1200" equals the plain 960x1200 screen.
    rt::Rectangle a(0, 0, 2048, 1536), b(0, 0, 2048, 1536);
    EXPECT_DOUBLE_EQ(FitUtil::fitInside(FitUtil::Area{1920, 1200, 2, 1}, a), FitUtil::fitInside(FitUtil::Area{960, 1200}, b));
    EXPECT_DOUBLE_EQ(a.y, b.y);
}

TEST(FitUtil, WithoutCentreThePositionStays) {
    rt::Rectangle r(3, 4, 2048, 1536);
    // The last argument turns centring off: x stays 3 where centring would make it 160, while the
    // size is still scaled.
    EXPECT_DOUBLE_EQ(FitUtil::fitInside(FitUtil::Area{1920, 1200}, r, true, true, false), 0.78125);
    EXPECT_DOUBLE_EQ(r.x, 3);
    EXPECT_DOUBLE_EQ(r.width, 1600);
}

TEST(FitUtil, RandomTextDrawsDigitsAndLettersButD) {
    EXPECT_EQ(FitUtil::randomText(0), "");
    EXPECT_EQ(FitUtil::randomText(11).size(), 11u);
    // Seeded, so the counts checked against a tolerance below do not vary between runs.
    rt::seedRandom(7);
    const std::string text = FitUtil::randomText(20000);
    std::map<char, int> counts;
    for (char c : text) ++counts[c];
    EXPECT_EQ(counts.count('d'), 0u);
    for (char c : text) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << c;
    EXPECT_EQ(counts.size(), 35u) << "all ten digits and 25 letters";
    // Digits take half of the draws, so each of the ten is expected 1000 times in 20000, give or
    // take 160.
    for (char c = '0'; c <= '9'; ++c) EXPECT_NEAR(counts[c] / 20000.0, 1.0 / 20, 0.008) << c;
}

} // namespace
