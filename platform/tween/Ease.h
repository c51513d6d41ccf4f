#pragma once
// Easing curves: a ratio of elapsed time (0..1) to a ratio of change, with the classic formulas
// (Penner's). Every curve gives exactly 0 at 0 and exactly 1 at 1. Back overshoots by 1.70158;
// elastic has amplitude 1 and period 0.3 (0.45 in-out).
#include <string_view>

namespace rt::tween {

using EaseFn = double (*)(double);

namespace ease {
double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double quartIn(double t);
double quartOut(double t);
double quartInOut(double t);
double quintIn(double t);
double quintOut(double t);
double quintInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double circIn(double t);
double circOut(double t);
double circInOut(double t);
double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
} // namespace ease

// The default of every tween.
inline constexpr EaseFn defaultEase = &ease::quadOut;

// An ease by its text, case-insensitive: "Strong.easeOut", "Circ.easeInOut", "Linear.easeNone",
// "quadOut", "easeOutQuad", "power2.out", "linear". Families: linear, quad (also power1, regular),
// cubic (power2), quart (power3), quint (strong, power4), sine, circ, expo, back, elastic, bounce.
// Throws rt::ArgumentError naming the text when it is none of these.
EaseFn easeByName(std::string_view name);

// The family-and-kind names app code writes: Circ::easeOut, Strong::easeOut, Linear::easeNone.
#define RT_TWEEN_EASE_FAMILY(Family, fn)                                   \
    struct Family {                                                        \
        static constexpr EaseFn easeIn = &ease::fn##In;                    \
        static constexpr EaseFn easeOut = &ease::fn##Out;                  \
        static constexpr EaseFn easeInOut = &ease::fn##InOut;              \
    };
RT_TWEEN_EASE_FAMILY(Quad, quad)
RT_TWEEN_EASE_FAMILY(Regular, quad)
RT_TWEEN_EASE_FAMILY(Cubic, cubic)
RT_TWEEN_EASE_FAMILY(Quart, quart)
RT_TWEEN_EASE_FAMILY(Quint, quint)
RT_TWEEN_EASE_FAMILY(Strong, quint)
RT_TWEEN_EASE_FAMILY(Sine, sine)
RT_TWEEN_EASE_FAMILY(Circ, circ)
RT_TWEEN_EASE_FAMILY(Expo, expo)
RT_TWEEN_EASE_FAMILY(Back, back)
RT_TWEEN_EASE_FAMILY(Elastic, elastic)
RT_TWEEN_EASE_FAMILY(Bounce, bounce)
#undef RT_TWEEN_EASE_FAMILY

struct Linear {
    static constexpr EaseFn easeNone = &ease::linear;
    static constexpr EaseFn easeIn = &ease::linear;
    static constexpr EaseFn easeOut = &ease::linear;
    static constexpr EaseFn easeInOut = &ease::linear;
};

} // namespace rt::tween
