#pragma once
// A small skin library for the shell's tests: the gold clip, the busy spinner, a screen skin with
// both back buttons, a box skin with its close and done buttons, and the short sounds the shell
// plays. Nothing shipped holds these yet, so tests register them here.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "codec/Result.h"
#include "media/Sound.h"
#include "ui/SkinLibrary.h"
#include "ui/Skins.h"

namespace shelltest {

// Silence as 16-bit mono PCM at 22050 Hz, `ms` long.
inline rt::codec::Bytes silentWav(double ms) {
    const std::uint32_t rate = 22050, frames = std::uint32_t(ms * rate / 1000), data = frames * 2;
    rt::codec::Bytes b;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto text = [&](const char* s) {
        while (*s) b.push_back(std::uint8_t(*s++));
    };
    text("RIFF"), put(36 + data, 4), text("WAVE"), text("fmt "), put(16, 4), put(1, 2), put(1, 2);
    put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2), text("data"), put(data, 4);
    b.resize(b.size() + data, 0);
    return b;
}

// A clip of `frames` frames in which a coin rises, with the child clip "mc" holding the text "txt".
inline std::string goldClipJson(int frames) {
    std::string out = R"({ "type": "clip", "frames": [)";
    for (int i = 0; i < frames; ++i) {
        if (i) out += ",";
        out += R"({ "children": [ { "type": "shape", "draw": [ { "fill": "#FFC000", "circle": [0, )" +
               std::to_string(-3 * i) + R"(, 30] } ] }, { "name": "mc", "type": "use", "symbol": "gold_num" } ] })";
    }
    return out + "] }";
}

inline std::string shellSkinJson() {
    std::string spin = R"({ "type": "clip", "frames": [)";
    for (int i = 0; i < 8; ++i)
        spin += std::string(i ? "," : "") + R"({ "children": [ { "type": "shape", "draw": [ { "fill": "#3080FF", "rect": [)" +
                std::to_string(10 * i) + R"(, 0, 20, 80] } ] } ] })";
    spin += "] }";
    const std::string button = R"({ "type": "clip", "frames": [
        { "children": [ { "type": "shape", "draw": [ { "fill": "#00A000", "rect": [0, 0, 100, 100] } ] } ] },
        { "children": [ { "type": "shape", "draw": [ { "fill": "#006000", "rect": [0, 0, 100, 100] } ] } ] } ] })";
    return R"({ "format": "skin-library/1", "symbols": {
      "gold_num": { "type": "clip", "frames": [ { "children": [
        { "name": "txt", "type": "text", "x": -60, "y": -40, "width": 120, "height": 50, "text": "0",
          "size": 36, "color": "#FF3000", "align": "center" } ] } ] },
      "gold_mcc": )" + goldClipJson(30) + R"(,
      "jiazaizhong": )" + spin + R"(,
      "test_button": )" + button + R"(,
      "test_screen": { "type": "sprite", "children": [
        { "type": "shape", "draw": [ { "fill": "#C00000", "rect": [0, 0, 400, 300] } ] },
        { "name": "back_btn", "type": "use", "symbol": "test_button", "x": 1800, "y": 40 },
        { "name": "backSpace_btn", "type": "use", "symbol": "test_button", "x": 1800, "y": 300 } ] },
      "test_screen_plain": { "type": "sprite", "children": [
        { "type": "shape", "draw": [ { "fill": "#0000C0", "rect": [100, 100, 300, 200] } ] } ] },
      "test_box": { "type": "sprite", "children": [
        { "type": "shape", "draw": [ { "fill": "#FFFFFF", "rect": [-300, -200, 600, 400] } ] },
        { "name": "close_btn", "type": "use", "symbol": "test_button", "x": 180, "y": -180 },
        { "name": "wancheng", "type": "use", "symbol": "test_button", "x": -50, "y": 60 } ] }
    } })";
}

// Registers the library as "shelltest" and the sounds "click", "show_box" and "money" (each 100 ms).
inline void installShellSkins() {
    auto r = rt::ui::SkinLibrary::parse(shellSkinJson(), "shelltest.skin.json", "shelltest");
    if (!r.ok()) throw std::runtime_error(r.error());
    rt::ui::Skins::add(r.library);
    for (const char* name : {"click", "show_box", "money"}) rt::SoundLibrary::define(name, silentWav(100));
}

inline void removeShellSkins() {
    rt::ui::Skins::remove("shelltest");
    for (const char* name : {"click", "show_box", "money"}) rt::SoundLibrary::remove(name);
}

} // namespace shelltest
