/*
 * Each builder returns one piece of a skin library as an ordered JSON value, and larger pieces are
 * made by nesting smaller ones: rect() and circle() go into shape(), nodes into frame() or
 * sprite(), frames into clip(). Keys keep the order in which they are set here, so reordering the
 * assignments changes the generated files.
 */
#pragma once
// Small builders of skin-library nodes for the libraries written from code.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen::nodes {

using json = nlohmann::ordered_json;

// House colours, as the skin format writes them.
inline constexpr const char* INK = "#5B4036";
inline constexpr const char* CREAM = "#FFF6E6";
inline constexpr const char* PAPER = "#FFFDF6";
inline constexpr const char* SUNNY = "#FFCD45";
inline constexpr const char* GOLD = "#FFC93A";
inline constexpr const char* GOLD_DEEP = "#E8942A";
inline constexpr const char* CORAL = "#FF7B6B";
inline constexpr const char* MINT = "#4EC3A3";
inline constexpr const char* SKY = "#55B2EE";
inline constexpr const char* WHITE = "#FFFFFF";

// Default values are left out: alpha is written only when it differs from 1, round only when it is
// above 0. An alpha of 0 is therefore written.
inline json rect(double x, double y, double w, double h, const char* fill, double round = 0, double alpha = 1) {
    json d = {{"fill", fill}};
    if (alpha != 1) d["alpha"] = alpha;
    d["rect"] = {x, y, w, h};
    if (round > 0) d["round"] = round;
    return d;
}

inline json outlined(json draw, const char* color, double width) {
    draw["line"] = {{"width", width}, {"color", color}};
    return draw;
}

inline json circle(double cx, double cy, double r, const char* fill, double alpha = 1) {
    json d = {{"fill", fill}};
    if (alpha != 1) d["alpha"] = alpha;
    d["circle"] = {cx, cy, r};
    return d;
}

inline json shape(std::vector<json> draws, const std::string& name = {}) {
    json n = json::object();
    if (!name.empty()) n["name"] = name;
    n["type"] = "shape";
    n["draw"] = std::move(draws);
    return n;
}

// A centred label that takes no presses.
inline json text(const std::string& name, double x, double y, double w, double h, const std::string& value,
                 double size, const char* color, bool bold = false) {
    json n = json::object();
    if (!name.empty()) n["name"] = name;
    n["type"] = "text";
    n["x"] = x, n["y"] = y, n["width"] = w, n["height"] = h;
    n["text"] = value, n["font"] = "微软雅黑", n["size"] = size, n["color"] = color;
    if (bold) n["bold"] = true;
    // Callers that want another alignment assign "align" on the result; that replaces the value
    // and keeps the key's place.
    n["align"] = "center";
    n["selectable"] = false;
    n["mouseEnabled"] = false;
    return n;
}

// Places a symbol by its name. Nothing here checks that the symbol exists, so the spelling must
// match the one given to SkinLibraryText::symbol().
inline json use(const std::string& name, const std::string& symbol, double x, double y) {
    return {{"name", name}, {"type", "use"}, {"symbol", symbol}, {"x", x}, {"y", y}};
}

// A node under a name, at (x, y) when given.
inline json named(json node, const std::string& name, double x = 0, double y = 0) {
    // The name goes in first so that it leads the node's text. The copy below would overwrite it
    // if the node had a name already, so pass an unnamed one. An x or y of 0 leaves the node's own
    // value alone.
    json n = json::object();
    n["name"] = name;
    for (auto& [k, v] : node.items()) n[k] = v;
    if (x != 0) n["x"] = x;
    if (y != 0) n["y"] = y;
    return n;
}

inline json frame(std::vector<json> children) { return {{"children", std::move(children)}}; }
inline json clip(std::vector<json> frames) { return {{"type", "clip"}, {"frames", std::move(frames)}}; }
inline json sprite(std::vector<json> children) { return {{"type", "sprite"}, {"children", std::move(children)}}; }

// A two-frame clip: a rounded plate with a label, darker and lower while pressed.
inline json plate(double w, double h, const char* color, const char* pressed, const std::string& label, double size) {
    // The lower rect stays at y 6 while the face moves from 0 to 5, so a pressed plate keeps its
    // bottom edge. The label moves with the face: for h 100 and size 44 it starts at y 19.2, or
    // 24.2 when pressed.
    auto look = [&](const char* fill, double dy) {
        return frame({shape({rect(0, 6, w, h, pressed, h / 3), rect(0, dy, w, h, fill, h / 3)}),
                      text("", 0, dy + (h - size * 1.4) / 2, w, size * 1.5, label, size, WHITE, true)});
    };
    return clip({look(color, 0), look(pressed, 5)});
}

} // namespace assetgen::nodes
