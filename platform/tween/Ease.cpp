/*
 * Computes the easing curves and finds one by its text. The RT_EASE macro wraps each formula in
 * the same end checks, with raw helpers for the elastic and bounce shapes. FAMILIES ties
 * lower-case names to the in, out and in-out curves; easeByName reduces its text to the same form,
 * splits it into family and kind and lets kindOf pick the function. Nothing here keeps state
 * between calls.
 */
#include "tween/Ease.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "core/Error.h"

namespace rt::tween {

namespace {

constexpr double PI = std::numbers::pi;
// Sets how far the back curves swing past their ends: backIn dips to about -0.1 near t = 0.42.
constexpr double BACK = 1.70158;

// Four parabolas of equal steepness, each shifted to its own low point. As 7.5625 is 2.75 squared,
// they meet at height 1: the first ends at 1, the second spans 0.5 / 2.75 either side of its low
// point and reaches 0.25 + 0.75 = 1. Changing one constant breaks the joins.
double bounceOutRaw(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Elastic with amplitude 1: the phase shift is a quarter period.
double elasticInRaw(double t, double period) {
    // With this shift the sine is -1 at t = 1, so the curve ends at 1 for any nonzero period.
    double s = period / 4;
    t -= 1;
    return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * PI) / period));
}

// The mirror of elasticInRaw: at t = 0 the sine is -1 and the result 0, from where the swings die
// out around 1.
double elasticOutRaw(double t, double period) {
    double s = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * (2 * PI) / period) + 1;
}

} // namespace

// Floating error must not keep a tween from starting or ending exactly where it should.
#define RT_EASE(name, body)                   \
    double ease::name(double t) {             \
        if (!(t > 0)) return 0;               \
        if (t >= 1) return 1;                 \
        body                                  \
    }

// The bodies see only 0 < t < 1, as the macro answers the rest; its !(t > 0) test also sends NaN
// to 0. Without the checks expoIn would start at 2^-10, about 0.001. In-out curves join two halves
// at 0.5: quadInOut gives 2 * 0.0625 = 0.125 at 0.25 and -1 + 2.5 * 0.75 = 0.875 at 0.75.
RT_EASE(linear, return t;)
RT_EASE(quadIn, return t * t;)
RT_EASE(quadOut, return t * (2 - t);)
RT_EASE(quadInOut, return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;)
RT_EASE(cubicIn, return t * t * t;)
RT_EASE(cubicOut, t -= 1; return t * t * t + 1;)
RT_EASE(cubicInOut, if (t < 0.5) return 4 * t * t * t; t = 2 * t - 2; return 0.5 * t * t * t + 1;)
RT_EASE(quartIn, return t * t * t * t;)
RT_EASE(quartOut, t -= 1; return 1 - t * t * t * t;)
RT_EASE(quartInOut, if (t < 0.5) return 8 * t * t * t * t; t -= 1; return 1 - 8 * t * t * t * t;)
RT_EASE(quintIn, return t * t * t * t * t;)
RT_EASE(quintOut, t -= 1; return t * t * t * t * t + 1;)
RT_EASE(quintInOut, if (t < 0.5) return 16 * t * t * t * t * t; t -= 1; return 16 * t * t * t * t * t + 1;)
RT_EASE(sineIn, return 1 - std::cos(t * (PI / 2));)
RT_EASE(sineOut, return std::sin(t * (PI / 2));)
RT_EASE(sineInOut, return -0.5 * (std::cos(PI * t) - 1);)
RT_EASE(circIn, return 1 - std::sqrt(1 - t * t);)
RT_EASE(circOut, t -= 1; return std::sqrt(1 - t * t);)
RT_EASE(circInOut, t *= 2; if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1); t -= 2;
        return 0.5 * (std::sqrt(1 - t * t) + 1);)
RT_EASE(expoIn, return std::pow(2, 10 * (t - 1));)
RT_EASE(expoOut, return 1 - std::pow(2, -10 * t);)
RT_EASE(expoInOut, t *= 2; if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
        return 0.5 * (2 - std::pow(2, -10 * (t - 1)));)
RT_EASE(backIn, return t * t * ((BACK + 1) * t - BACK);)
RT_EASE(backOut, t -= 1; return t * t * ((BACK + 1) * t + BACK) + 1;)
RT_EASE(backInOut, double s = BACK * 1.525; t *= 2; if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s)); t -= 2;
        return 0.5 * (t * t * ((s + 1) * t + s) + 2);)
RT_EASE(elasticIn, return elasticInRaw(t, 0.3);)
RT_EASE(elasticOut, return elasticOutRaw(t, 0.3);)
RT_EASE(elasticInOut, t *= 2; if (t < 1) return 0.5 * elasticInRaw(t, 0.45);
        return 0.5 * elasticOutRaw(t - 1, 0.45) + 0.5;)
RT_EASE(bounceIn, return 1 - bounceOutRaw(1 - t);)
RT_EASE(bounceOut, return bounceOutRaw(t);)
RT_EASE(bounceInOut, if (t < 0.5) return 0.5 * (1 - bounceOutRaw(1 - 2 * t)); return 0.5 * bounceOutRaw(2 * t - 1) + 0.5;)

#undef RT_EASE

namespace {

// An alias must be lower-case letters and digits only, because easeByName compares it with text
// reduced to that form.
struct Family {
    const char* alias;
    EaseFn in, out, inOut;
};

constexpr Family FAMILIES[] = {
    {"linear", ease::linear, ease::linear, ease::linear},
    {"power0", ease::linear, ease::linear, ease::linear},
    {"quad", ease::quadIn, ease::quadOut, ease::quadInOut},
    {"regular", ease::quadIn, ease::quadOut, ease::quadInOut},
    {"power1", ease::quadIn, ease::quadOut, ease::quadInOut},
    {"cubic", ease::cubicIn, ease::cubicOut, ease::cubicInOut},
    {"power2", ease::cubicIn, ease::cubicOut, ease::cubicInOut},
    {"quart", ease::quartIn, ease::quartOut, ease::quartInOut},
    {"power3", ease::quartIn, ease::quartOut, ease::quartInOut},
    {"quint", ease::quintIn, ease::quintOut, ease::quintInOut},
    {"strong", ease::quintIn, ease::quintOut, ease::quintInOut},
    {"power4", ease::quintIn, ease::quintOut, ease::quintInOut},
    {"sine", ease::sineIn, ease::sineOut, ease::sineInOut},
    {"circ", ease::circIn, ease::circOut, ease::circInOut},
    {"expo", ease::expoIn, ease::expoOut, ease::expoInOut},
    {"back", ease::backIn, ease::backOut, ease::backInOut},
    {"elastic", ease::elasticIn, ease::elasticOut, ease::elasticInOut},
    {"bounce", ease::bounceIn, ease::bounceOut, ease::bounceInOut},
};

// The curve of one family for a kind text ("in", "easeout", ...); null when the kind is unknown.
EaseFn kindOf(const Family& f, std::string_view kind) {
    // Recognised by its function, so power0 counts as well. Only these families accept an empty
    // kind or "none": "linear" alone is a curve, while "quad" alone is not.
    bool linear = f.in == ease::linear;
    if (kind == "in" || kind == "easein") return f.in;
    if (kind == "out" || kind == "easeout") return f.out;
    if (kind == "inout" || kind == "easeinout") return f.inOut;
    if (linear && (kind.empty() || kind == "none" || kind == "easenone")) return f.in;
    return nullptr;
}

} // namespace

EaseFn easeByName(std::string_view name) {
    // Dots, spaces and case drop out here: "Circ.easeInOut" becomes "circeaseinout", which splits
    // into "circ" and "easeinout". Digits stay, as "power2" needs them. The casts matter because
    // isalnum and tolower are undefined for negative char values.
    std::string s;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view v(s);
    if (v == "none" || v == "easenone") return ease::linear;
    for (const Family& f : FAMILIES) {
        // The family may come first or last. The size check on the second form keeps the unsigned
        // subtraction from wrapping on short text; an exact match was already tried by the first.
        std::string_view alias(f.alias);
        // "circout", "circ.easeOut", "power2.out"
        if (v.substr(0, alias.size()) == alias)
            if (EaseFn fn = kindOf(f, v.substr(alias.size()))) return fn;
        // "easeOutCirc"
        if (v.size() > alias.size() && v.substr(v.size() - alias.size()) == alias)
            if (EaseFn fn = kindOf(f, v.substr(0, v.size() - alias.size()))) return fn;
    }
    // Also reached when the family is known but the kind is not. The message quotes the text as
    // the caller wrote it.
    throw ArgumentError("unknown ease: \"" + std::string(name) + "\"");
}

} // namespace rt::tween
