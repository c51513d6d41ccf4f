/*
 * Checks the easing curves and the lookup that turns a name into one of them. A table pairs names
 * and functions with midpoints, and one test walks it for the ends, the middle and the lookup. The
 * other tests pin two curves at a quarter and try looser spellings, aliases and names that must
 * throw. Functions are compared with ==, so an alias has to resolve to the same function, not just
 * to equal values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Error.h"
#include "tween/Ease.h"

namespace {

using namespace rt::tween;

struct EaseCase {
    const char* name;
    EaseFn fn;
    // May lie outside 0..1: backIn gives 0.25 * (1.35079 - 1.70158), about -0.0877.
    double half; // value at 0.5
};

// Values at 0.5 worked out from the classic formulas by hand.
const EaseCase EASES[] = {
    {"linear", ease::linear, 0.5},
    {"quadIn", ease::quadIn, 0.25},
    {"quadOut", ease::quadOut, 0.75},
    {"quadInOut", ease::quadInOut, 0.5},
    {"cubicIn", ease::cubicIn, 0.125},
    {"cubicOut", ease::cubicOut, 0.875},
    {"cubicInOut", ease::cubicInOut, 0.5},
    {"quartIn", ease::quartIn, 0.0625},
    {"quartOut", ease::quartOut, 0.9375},
    {"quartInOut", ease::quartInOut, 0.5},
    {"quintIn", ease::quintIn, 0.03125},
    {"quintOut", ease::quintOut, 0.96875},
    {"quintInOut", ease::quintInOut, 0.5},
    {"sineIn", ease::sineIn, 1 - std::sqrt(0.5)},
    {"sineOut", ease::sineOut, std::sqrt(0.5)},
    {"sineInOut", ease::sineInOut, 0.5},
    {"circIn", ease::circIn, 1 - std::sqrt(0.75)},
    {"circOut", ease::circOut, std::sqrt(0.75)},
    {"circInOut", ease::circInOut, 0.5},
    {"expoIn", ease::expoIn, 1.0 / 32},
    {"expoOut", ease::expoOut, 1 - 1.0 / 32},
    {"expoInOut", ease::expoInOut, 0.5},
    {"backIn", ease::backIn, 0.25 * (2.70158 * 0.5 - 1.70158)},
    {"backOut", ease::backOut, 1 + 0.25 * (1.70158 - 2.70158 * 0.5)},
    {"backInOut", ease::backInOut, 0.5},
    // The sine term lands on pi/6 and 5pi/6 at 0.5: 2^-5 * 1/2 either side.
    {"elasticIn", ease::elasticIn, -1.0 / 64},
    {"elasticOut", ease::elasticOut, 1 + 1.0 / 64},
    {"elasticInOut", ease::elasticInOut, 0.5},
    {"bounceIn", ease::bounceIn, 0.234375},
    {"bounceOut", ease::bounceOut, 0.765625},
    {"bounceInOut", ease::bounceInOut, 0.5},
};

TEST(Ease, EndsExactAndMiddleByFormula) {
    for (const auto& c : EASES) {
        SCOPED_TRACE(c.name);
        // No tolerance at the ends, since a tween has to land on its target value; the middle may
        // carry rounding from sqrt or pow.
        EXPECT_EQ(c.fn(0), 0.0);
        EXPECT_EQ(c.fn(1), 1.0);
        EXPECT_NEAR(c.fn(0.5), c.half, 1e-12);
        // Found by its own name too.
        EXPECT_EQ(easeByName(c.name), c.fn);
    }
}

TEST(Ease, QuarterPointsOfTheScreenAndPagingCurves) {
    // circ out and quint out at 0.25, straight from their definitions.
    EXPECT_DOUBLE_EQ(ease::circOut(0.25), std::sqrt(1 - std::pow(0.25 - 1, 2)));
    // The odd power keeps the minus sign: 1 - 0.75^5 is about 0.7627.
    EXPECT_DOUBLE_EQ(ease::quintOut(0.25), 1 + std::pow(0.25 - 1, 5));
}

// Case, separator and word order may vary, and some families have a second name: Strong is quint,
// Regular is quad, power2.in is cubicIn.
TEST(Ease, NamesInEveryForm) {
    struct Named {
        const char* text;
        EaseFn fn;
    } names[] = {
        {"Strong.easeOut", ease::quintOut}, {"Circ.easeOut", ease::circOut},    {"Linear.easeNone", ease::linear},
        {"easeNone", ease::linear},         {"Regular.easeOut", ease::quadOut}, {"Quad.easeInOut", ease::quadInOut},
        {"easeOutBounce", ease::bounceOut}, {"Elastic.easeIn", ease::elasticIn}, {"power2.in", ease::cubicIn},
        {"BACK.EASEINOUT", ease::backInOut}, {"expo_out", ease::expoOut},       {"Sine.easeIn", ease::sineIn},
    };
    for (const auto& n : names) EXPECT_EQ(easeByName(n.text), n.fn) << n.text;
    EXPECT_EQ(Strong::easeOut, ease::quintOut);
    EXPECT_EQ(Circ::easeOut, ease::circOut);
    // In turn: empty, a family without a direction, an unknown family, an unknown direction.
    // "linear" may stand alone, "quad" may not.
    for (const char* bad : {"", "quad", "Wobble.easeOut", "Linear.sideways"})
        EXPECT_THROW(easeByName(bad), rt::ArgumentError) << bad;
}

} // namespace
