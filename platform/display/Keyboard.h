/*
 * Names the values that KeyboardEvent::keyCode is compared with, as compile-time unsigned
 * constants that match that field's type.
 */
#pragma once
// Key codes of the runtime (the hardware back and menu keys of a device included).
namespace rt {

struct Keyboard {
    // These three codes lie above 16777215, so a key code must not be narrowed to 8 or 16 bits or
    // packed into 24.
    static constexpr unsigned BACK = 16777238;
    static constexpr unsigned MENU = 16777234;
    static constexpr unsigned SEARCH = 16777247;
    static constexpr unsigned BACKSPACE = 8;
    static constexpr unsigned TAB = 9;
    static constexpr unsigned ENTER = 13;
    static constexpr unsigned SHIFT = 16;
    static constexpr unsigned CONTROL = 17;
    static constexpr unsigned ALTERNATE = 18;
    static constexpr unsigned CAPS_LOCK = 20;
    static constexpr unsigned ESCAPE = 27;
    static constexpr unsigned SPACE = 32;
    static constexpr unsigned PAGE_UP = 33;
    static constexpr unsigned PAGE_DOWN = 34;
    static constexpr unsigned END = 35;
    static constexpr unsigned HOME = 36;
    static constexpr unsigned LEFT = 37;
    static constexpr unsigned UP = 38;
    static constexpr unsigned RIGHT = 39;
    static constexpr unsigned DOWN = 40;
    static constexpr unsigned INSERT = 45;
    static constexpr unsigned DELETE = 46;
    // The digit codes are contiguous, so digit n is NUMBER_0 + n: 7 gives 48 + 7 = 55.
    static constexpr unsigned NUMBER_0 = 48; // ... NUMBER_9 = 57
    // Unnamed letters are reached by offset from A: S is 65 + 18 = 83.
    static constexpr unsigned A = 65;        // ... Z = 90
    static constexpr unsigned C = 67;
    static constexpr unsigned V = 86;
    static constexpr unsigned X = 88;
    static constexpr unsigned Z = 90;
    // Function key n is F1 + n - 1, so F5 is 112 + 4 = 116.
    static constexpr unsigned F1 = 112; // ... F12 = 123
};

} // namespace rt
