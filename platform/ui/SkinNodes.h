#pragma once
// The checked form of a skin library's symbols (internal to the ui module).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/TextFormat.h"

namespace rt::ui::skin {

struct Draw {
    enum class Geometry { Rect, Circle, Ellipse, Path };
    Geometry geometry = Geometry::Rect;
    double a = 0, b = 0, c = 0, d = 0; // rect/ellipse: x, y, w, h; circle: cx, cy, r
    double round = 0;                   // rect corner radius
    std::vector<std::pair<double, double>> points;
    bool closed = false;
    bool hasFill = false;
    uint32_t fill = 0;
    double fillAlpha = 1;
    bool hasLine = false;
    double lineWidth = 1;
    uint32_t lineColor = 0;
    double lineAlpha = 1;
};

struct Text {
    std::string text;
    double width = 100, height = 100;
    TextFormat format;
    bool input = false;
    std::optional<bool> multiline, wordWrap, selectable, password;
    std::optional<int> maxChars;
};

struct Node;

struct Frame {
    std::string label;
    bool stop = false;
    std::vector<Node> children;
};

struct Node {
    enum class Kind { Shape, Text, Bitmap, Use, Sprite, Clip, Button };
    Kind kind = Kind::Sprite;
    std::string name;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible, mouseEnabled, mouseChildren;
    std::string mask;

    std::vector<Draw> draw;               // shape
    Text text;                            // text
    std::string image;                    // bitmap
    bool smoothing = false;               // bitmap
    std::string useLibrary, useSymbol;    // use (library empty: this library)
    std::vector<Node> children;           // sprite
    std::vector<Frame> frames;            // clip
    std::vector<Node> states;             // button: up, over, down, hit (missing ones copy up)
};

struct Symbol {
    std::string name;
    std::string type; // sprite, clip, button, bitmap
    Node root;
};

} // namespace rt::ui::skin
