// Interface art: buttons in three frames, panels, tabs, a title bar, a card frame, an avatar,
// spinner and coin animations, and the gold number's digits.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "assetgen/Art.h"
#include "assetgen/Draw.h"
#include "assetgen/Icons.h"
#include "assetgen/Palette.h"
#include "assetgen/Text.h"

namespace assetgen::art {

namespace {

// Down and Selected alter the geometry and shading in drawBody, while Up is the plain look it
// falls back to.
enum class Frame { Up, Down, Selected };
// The label goes into both the file name and the "frame" field, so changing one renames the
// written image, for example btn_ok_down.png.
const std::array<std::pair<Frame, const char*>, 3> FRAMES = {
    {{Frame::Up, "up"}, {Frame::Down, "down"}, {Frame::Selected, "selected"}}};

// Fills the path already on the context and consumes it, so the caller must build a shape first
// and build it again for another pass. Beyond y0 and y1 the gradient simply holds its end colours.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source, so dropping ours here frees nothing
    // that is still in use.
    cairo_pattern_destroy(p);
}

// A raised, rounded button body: shadow, darker lip, white rim, coloured face and a gloss.
// `shape` adds the outline of the rim at a given inset and vertical offset.
struct Body {
    int width, height;
    Rgb color;
    // Leaves a path on the context without painting it; drawBody then fills or clips it. A
    // positive inset shrinks the outline and a negative one grows it. The functions stored here
    // capture locals by reference, so a Body must not outlive the function that builds it.
    std::function<void(cairo_t*, double inset, double dy)> shape;
    double top, bottom; // vertical extent of the shape at offset 0
};

// How far the darker lip sits below the resting body. It has to stay larger than the press
// distance of 4, or the lip would vanish under a pressed button.
constexpr double LIP = 6;

// Paints from back to front: glow, shadow, lip, rim, face, gloss. Each fill consumes its path,
// which is why the shape is built anew for every layer.
void drawBody(const Canvas& c, const Body& b, Frame frame) {
    cairo_t* cr = c.cr();
    const bool down = frame == Frame::Down;
    // A pressed face moves down 4 while the lip stays at 6, so the visible lip shrinks from 6 to 2
    // and the button seems to sink. The content must be shifted by the same 4, which iconButtons
    // and textButtons do themselves.
    const double press = down ? 4 : 0;
    if (frame == Frame::Selected)
        softShadow(c, [&](cairo_t* m) {
            // The inset of -3 makes the glow's outline 3 units larger than the button, so it shows
            // around the rim instead of hiding behind it.
            b.shape(m, -3, 0);
            cairo_fill(m);
        }, 0, 0, 8, pal::SUNNY, 0.9);
    softShadow(c, [&](cairo_t* m) {
        b.shape(m, 0, LIP);
        cairo_fill(m);
    }, 0, down ? 1 : 3, down ? 3 : 6, pal::SHADOW, down ? 0.22 : 0.3);
    // The lip ignores press: it is the fixed base that the face moves against.
    b.shape(cr, 0, LIP);
    setColor(cr, darken(b.color, 0.28));
    cairo_fill(cr);
    b.shape(cr, 0, press);
    setColor(cr, frame == Frame::Selected ? lighten(pal::SUNNY, 0.15) : pal::WHITE);
    cairo_fill(cr);
    const double rim = frame == Frame::Selected ? 6 : 4.5;
    // The inset leaves a ring of the rim colour uncovered, 4.5 wide normally and 6 when selected.
    b.shape(cr, rim, press);
    Rgb face = down ? darken(b.color, 0.08) : b.color;
    // The gradient's ends move with press, so the shading travels with the face instead of sliding
    // across it.
    fillVertical(cr, b.top + press, b.bottom + press, lighten(face, down ? 0.1 : 0.28), face);
    if (!down) {
        // Gloss over the upper half of the face.
        cairo_save(cr);
        // The highlight is clipped to the face because its rounded bar would otherwise spill past
        // the curve of a round button. The save and restore around it drop the clip again, since a
        // cairo clip can otherwise only shrink.
        b.shape(cr, rim, press);
        cairo_clip(cr);
        const double h = b.bottom - b.top;
        // The radius is half the bar's height, which gives it fully round ends. For a text button
        // h is 80 and rim 4.5, so the bar starts at x 14.5, y 13.5 and is 243 wide and 28.8 high
        // with radius 14.4.
        roundRect(cr, rim + 10, b.top + rim + 3, b.width - 2 * rim - 20, h * 0.36, h * 0.18);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The content drawn twice: a soft darker copy below for depth, then in place.
template <class F> void embossed(const Canvas& c, Rgb color, double dy, F draw) {
    Canvas layer(c.width(), c.height());
    draw(layer.cr());
    Canvas tinted(c.width(), c.height());
    cairo_t* tc = tinted.cr();
    setColor(tc, darken(color, 0.4));
    // The mask uses just the layer's alpha, so the copy takes the content's silhouette in one dark
    // colour, whatever colours were drawn.
    cairo_mask_surface(tc, layer.surface(), 0, 0);
    // The dark copy goes down first, shifted by dy, so the real content covers all but its lower
    // fringe.
    paintCanvas(c, tinted, 0, dy, 0.45);
    paintCanvas(c, layer);
}

struct IconButton {
    // Serves three purposes: the key for findIcon, part of the file name and the "button" value in
    // the index.
    const char* icon;
    Rgb color;
};

const IconButton ICON_BUTTONS[] = {
    {"back", pal::CORAL},      {"close", pal::BERRY},   {"ok", pal::LEAF},         {"share", pal::SKY},
    {"praise", pal::PINK},     {"favourite", pal::TANGERINE}, {"comment", pal::SKY}, {"play", pal::MINT},
    {"replay", pal::MINT},     {"pause", pal::MINT},    {"paint", pal::TANGERINE}, {"eraser", pal::PINK},
    {"undo", pal::LILAC},      {"redo", pal::LILAC},    {"save", pal::COCOA},      {"upload", pal::SKY},
    {"settings", pal::PEBBLE}, {"help", pal::LILAC},    {"left", pal::CORAL},      {"right", pal::CORAL},
    {"add", pal::LEAF},
};

void iconButtons(AssetList& out) {
    const int size = 128;
    // The circle spans y 6 to 110 and the lip reaches 116, which leaves 12 units of the 128 canvas
    // for the shadow. The centre is above the middle for this reason.
    const double cx = 64, cy = 58, r = 52;
    for (const IconButton& ib : ICON_BUTTONS) {
        const Icon* icon = findIcon(ib.icon);
        // The lambda holds references to cx, cy and r, which stay alive for the whole loop.
        Body body{size, size, ib.color,
                  [&](cairo_t* cr, double inset, double dy) { circle(cr, cx, cy + dy, r - inset); }, cy - r, cy + r};
        for (const auto& [frame, label] : FRAMES) {
            Canvas c(size, size);
            drawBody(c, body, frame);
            const double press = frame == Frame::Down ? 4 : 0;
            // A copy: clang 14 cannot capture a structured binding.
            const bool down = frame == Frame::Down;
            embossed(c, ib.color, 2.5, [&](cairo_t* cr) {
                // Translating before scaling puts the icon's origin at the button's centre; in the
                // other order the centre itself would be multiplied by 1.25.
                cairo_translate(cr, cx, cy + press);
                cairo_scale(cr, 1.25, 1.25);
                // The colour passed matches the face colour drawBody uses, including the 0.08
                // darkening when pressed, so the two must be changed together.
                icon->draw(cr, down ? darken(ib.color, 0.08) : ib.color);
            });
            Asset a{std::string("btn_") + ib.icon + "_" + label + ".png", c.toImage(), {}};
            a.extra["button"] = ib.icon;
            a.extra["frame"] = label;
            out.push_back(std::move(a));
        }
    }
}

struct TextButton {
    // The name goes into the file name and the label is the text that gets drawn. The names "ok",
    // "upload" and "back" also occur among the icon buttons; the btn_text_ prefix keeps their
    // files apart.
    const char* name;
    const char* label;
    Rgb color;
};

const TextButton TEXT_BUTTONS[] = {
    {"ok", "确定", pal::LEAF},           {"cancel", "取消", pal::PEBBLE}, {"upload", "上传", pal::SKY},
    {"save_draft", "保存草稿", pal::TANGERINE}, {"login", "登录", pal::CORAL}, {"register", "注册", pal::MINT},
    {"continue", "继续", pal::LILAC},     {"back", "返回", pal::COCOA},
};

void textButtons(AssetList& out) {
    const int w = 272, h = 104;
    // The body covers 8 to 264 across and 6 to 86 down. With the lip it reaches 92, leaving 12
    // units below for the shadow.
    const double x = 8, y = 6, bw = 256, bh = 80;
    for (const TextButton& tb : TEXT_BUTTONS) {
        Body body{w, h, tb.color,
                  [&](cairo_t* cr, double inset, double dy) {
                      // Size shrinks by twice the inset and radius by once, so the ends stay half
                      // circles: at inset 4.5 the height is 71 and the radius 35.5.
                      roundRect(cr, x + inset, y + inset + dy, bw - 2 * inset, bh - 2 * inset, bh / 2 - inset);
                  },
                  y, y + bh};
        for (const auto& [frame, label] : FRAMES) {
            Canvas c(w, h);
            drawBody(c, body, frame);
            const double press = frame == Frame::Down ? 4 : 0;
            embossed(c, tb.color, 2.5, [&](cairo_t* cr) {
                textPath(cr, tb.label, 40, x + bw / 2, y + bh / 2 + press);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_set_line_width(cr, 1.8);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                // Keeping the path lets the same outline be stroked as well. The 1.8 line adds 0.9
                // on either side of the glyph edges, making the text bolder, and the round joins
                // avoid spikes at sharp corners.
                cairo_fill_preserve(cr);
                cairo_stroke(cr);
            });
            Asset a{std::string("btn_text_") + tb.name + "_" + label + ".png", c.toImage(), {}};
            a.extra["button"] = tb.name;
            a.extra["label"] = tb.label;
            a.extra["frame"] = label;
            out.push_back(std::move(a));
        }
    }
}

// Stretchable pieces carry their 9-slice insets (left, top, right, bottom) in the index.
nlohmann::ordered_json slice(int l, int t, int r, int b) { return nlohmann::ordered_json::array({l, t, r, b}); }

// Draws square panels meant to be stretched, so nothing in their middle may vary along the
// direction of stretching.
void panels(AssetList& out) {
    const std::pair<const char*, Rgb> colors[] = {
        {"cream", pal::CREAM},          {"white", pal::WHITE},          {"peach", hex("#ffdcc4")},
        {"mint", hex("#d3f1e2")},       {"sky", hex("#d4eafb")},        {"lilac", hex("#e6dcf8")},
        {"sunny", hex("#ffeeb0")},      {"cocoa", hex("#8c5f48")},
    };
    for (const auto& [name, color] : colors) {
        Canvas c(160, 160);
        cairo_t* cr = c.cr();
        // Reducing the radius with the inset keeps the inner corners concentric with the outer
        // ones, so the 3-unit border has an even width around the bend.
        auto body = [](cairo_t* m, double inset) { roundRect(m, 12 + inset, 8 + inset, 136 - 2 * inset, 136 - 2 * inset, 32 - inset); };
        softShadow(c, [&](cairo_t* m) {
            body(m, 0);
            cairo_fill(m);
        }, 0, 5, 8, pal::SHADOW, 0.25);
        // The dark panel gets a stronger border and a fainter highlight; the pale panels' 0.5
        // white would stand out harshly on it.
        const bool dark = std::string(name) == "cocoa";
        body(cr, 0);
        setColor(cr, dark ? darken(color, 0.25) : darken(color, 0.1));
        cairo_fill(cr);
        body(cr, 3);
        setColor(cr, color);
        cairo_fill(cr);
        // A lighter band along the top edge, even along the stretchable middle.
        cairo_save(cr);
        body(cr, 3);
        cairo_clip(cr);
        // Starts at 11, the top of the inset face (8 + 3), and ends at 16, well inside the top
        // slice of 40, so stretching never makes it taller.
        cairo_rectangle(cr, 0, 11, 160, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, dark ? 0.16 : 0.5);
        cairo_fill(cr);
        cairo_restore(cr);
        Asset a{std::string("panel_") + name + ".png", c.toImage(), {}};
        // The insets end exactly where the corners do. The body covers 12 to 148 across and 8 to
        // 144 down with radius 32, so its straight edges run from 44 to 116 and from 40 to 112,
        // and 160 - 116 = 44 and 160 - 112 = 48. Changing the body or radius means recomputing
        // these.
        a.extra["slice"] = slice(44, 40, 44, 48);
        out.push_back(std::move(a));
    }
}

void tabs(AssetList& out) {
    for (bool on : {true, false}) {
        const int w = 220, h = 84;
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        // The active tab starts 8 units higher than the inactive one, on a canvas of the same
        // size, so both can share one baseline.
        const double top = on ? 6 : 14;
        // The shape runs 20 units past the canvas bottom, where it is cut off. The border
        // therefore shows on the left, top and right but not below, leaving the tab open towards
        // what it sits on.
        auto shape = [&](cairo_t* m, double inset) { roundRect4(m, 6 + inset, top + inset, w - 12 - 2 * inset, h - top + 20, 26 - inset, 26 - inset, 0, 0); };
        softShadow(c, [&](cairo_t* m) {
            shape(m, 0);
            cairo_fill(m);
        }, 0, -1, 5, pal::SHADOW, on ? 0.22 : 0.12);
        Rgb color = on ? pal::CREAM : hex("#f2d6b3");
        shape(cr, 0);
        setColor(cr, darken(color, 0.12));
        cairo_fill(cr);
        shape(cr, 3);
        fillVertical(cr, top, h, on ? pal::PAPER : lighten(color, 0.1), color);
        Asset a{std::string("tab_") + (on ? "on" : "off") + ".png", c.toImage(), {}};
        // The bottom inset is 0 because the lower edge has no border or corners to protect.
        a.extra["slice"] = slice(40, 36, 40, 0);
        out.push_back(std::move(a));
    }
}

void titleBar(AssetList& out) {
    const int w = 1024, h = 124;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // A radius of 48 is half the height of 96, so the bar has half-round ends, and the inset
    // shrinks both in step.
    auto shape = [&](cairo_t* m, double inset, double dy) { roundRect(m, 10 + inset, 6 + inset + dy, w - 20 - 2 * inset, 96 - 2 * inset, 48 - inset); };
    softShadow(c, [&](cairo_t* m) {
        shape(m, 0, 6);
        cairo_fill(m);
    }, 0, 3, 6, pal::SHADOW, 0.3);
    shape(cr, 0, 6);
    setColor(cr, darken(pal::CORAL, 0.25));
    cairo_fill(cr);
    shape(cr, 0, 0);
    setColor(cr, pal::WHITE);
    cairo_fill(cr);
    shape(cr, 5, 0);
    // The gradient spans exactly the coral face: 6 + 5 = 11 down to 6 + 96 - 5 = 97.
    fillVertical(cr, 11, 97, lighten(pal::CORAL, 0.25), pal::CORAL);
    cairo_save(cr);
    shape(cr, 5, 0);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 16, w, 22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    Asset a{"title_bar.png", c.toImage(), {}};
    // The round ends stop 58 units in (10 + 48), inside the 64-unit side slices. The zeros for top
    // and bottom mark no slices in that direction, so the bar is cut for stretching in width.
    a.extra["slice"] = slice(64, 0, 64, 0);
    out.push_back(std::move(a));
}

void cardFrame(AssetList& out) {
    const int w = 420, h = 360;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto card = [&](cairo_t* m) { roundRect(m, 12, 8, w - 24, h - 24, 28); };
    softShadow(c, [&](cairo_t* m) {
        card(m);
        cairo_fill(m);
    }, 0, 6, 8, pal::SHADOW, 0.28);
    card(cr);
    setColor(cr, hex("#f1e2cf"));
    cairo_fill(cr);
    // Inset by 3 from the card on every side with the radius cut from 28 to 25, which leaves an
    // even beige border.
    roundRect(cr, 15, 11, w - 30, h - 30, 25);
    setColor(cr, pal::WHITE);
    cairo_fill(cr);
    // The picture window: a soft border, then transparent so a thumbnail shows beneath.
    roundRect(cr, 27, 23, w - 54, 252, 20);
    setColor(cr, hex("#f3e6d6"));
    cairo_fill(cr);
    roundRect(cr, 31, 27, w - 62, 244, 17);
    cairo_save(cr);
    // The clear operator erases what the path covers down to full transparency, shadow included;
    // painting with a transparent colour would change nothing. This must come after all layers
    // below it, and the restore brings back normal drawing. The path was built before the save and
    // survives it, because cairo does not keep the path in the saved state.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    // Caption line placeholders in the strip below.
    Asset a{"card_frame.png", c.toImage(), {}};
    // Left, top, width and height of the hole, repeating the rectangle cleared above. If one
    // changes, so must the other, or thumbnails will be misplaced.
    a.extra["window"] = nlohmann::ordered_json::array({31, 27, w - 62, 244});
    out.push_back(std::move(a));
}

void avatar(AssetList& out) {
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) {
        circle(m, 64, 62, 56);
        cairo_fill(m);
    }, 0, 3, 5, pal::SHADOW, 0.3);
    circle(cr, 64, 62, 56);
    setColor(cr, pal::WHITE);
    cairo_fill(cr);
    circle(cr, 64, 62, 50);
    fillVertical(cr, 12, 112, hex("#ffe6d2"), hex("#ffc9a8"));
    cairo_save(cr);
    // Clipping to the inner disc cuts the shoulders off along its curve and keeps the white ring
    // intact.
    circle(cr, 64, 62, 50);
    cairo_clip(cr);
    Rgb figure = hex("#fff6ee");
    circle(cr, 64, 50, 20);
    setColor(cr, figure);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 64, 112);
    // Turns the unit circle into an ellipse 76 wide and 60 high. Its top is at 112 - 30 = 82,
    // while the head ends at 50 + 20 = 70, so a gap of 12 separates them.
    cairo_scale(cr, 38, 30);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, figure);
    cairo_fill(cr);
    cairo_restore(cr);
    out.push_back({"avatar.png", c.toImage(), {}});
}

// Twelve frames move the leading dot one place clockwise each, so the frame after the last would
// equal the first and the loop has no jump.
void spinner(AssetList& out) {
    for (int f = 0; f < 12; ++f) {
        Canvas c(96, 96);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 12; ++i) {
            // Adding 12 keeps the remainder from going negative: for f = 0 and i = 1 the age is
            // 11, the faintest dot, rather than -1.
            const int age = (f - i + 12) % 12; // 0 = the leading dot
            // Dot 0 sits at the top, and since y grows downwards, increasing angles run clockwise
            // in steps of 30 degrees.
            const double a = -M_PI / 2 + i * M_PI / 6;
            // Goes from 1 for the leading dot to 1/12 for the oldest. The radius thus falls from 8
            // to about 4.3 and the opacity from 1 to about 0.27, so no dot disappears completely.
            const double t = 1 - age / 12.0;
            circle(cr, 48 + 32 * std::cos(a), 48 + 32 * std::sin(a), 4 + 4 * t);
            setColor(cr, mix(pal::SUNNY, pal::TANGERINE, t), 0.2 + 0.8 * t);
            cairo_fill(cr);
        }
        char name[32];
        std::snprintf(name, sizeof name, "spinner_%02d.png", f + 1);
        Asset a{name, c.toImage(), {}};
        a.extra["frame"] = f + 1;
        a.extra["frames"] = 12;
        out.push_back(std::move(a));
    }
}

// Builds a five-pointed star from ten points, alternating outer and inner radius every 36 degrees
// with the first at the top. sx squeezes just the horizontal direction, so the star narrows with
// the turning coin.
void starShape(cairo_t* cr, double cx, double cy, double outer, double inner, double sx) {
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -M_PI / 2 + i * M_PI / 5;
        double x = cx + sx * r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void coins(AssetList& out) {
    const Rgb rim = hex("#d98a1c"), edge = hex("#c0731a"), face = pal::GOLD, light = hex("#fff0a0");
    for (int f = 0; f < 8; ++f) {
        Canvas c(96, 96);
        cairo_t* cr = c.cr();
        // Half a turn loops: the back looks like the front.
        const double theta = f * M_PI / 8;
        // The width of the face as seen from the front: 1 at f = 0, about 0.71 at f = 2 and
        // practically 0 at f = 4, when the coin is edge-on.
        const double sx = std::abs(std::cos(theta));
        // Past a quarter turn the edge shows on the other side.
        const double side = std::sin(theta) * (std::cos(theta) >= 0 ? 1 : -1);
        // The edge widens as the face narrows, from 0 seen flat to 7 seen edge-on.
        const double R = 38, cx = 48, cy = 46, thick = 7 * std::abs(side);
        // Leaves an ellipse on the path. The restore comes before any painting, so later strokes
        // keep an even width and gradients use plain canvas coordinates.
        auto ellipse = [&](double x, double s, double r) {
            cairo_save(cr);
            cairo_translate(cr, x, cy);
            // A scale of 0 cannot be inverted and would put the cairo context into an error state,
            // after which it draws nothing more; the minimum prevents that.
            cairo_scale(cr, std::max(s, 0.001), 1);
            circle(cr, 0, 0, r);
            cairo_restore(cr);
        };
        softShadow(c, [&](cairo_t* m) {
            cairo_save(m);
            cairo_translate(m, cx, 88);
            // The shadow narrows with the coin but keeps a minimum from the edge: half-width 38 at
            // f = 0, and 7 + 3 = 10 at f = 4.
            cairo_scale(m, std::max(sx * R, thick + 3), 4);
            circle(m, 0, 0, 1);
            cairo_restore(m);
            cairo_fill(m);
        }, 0, 0, 3, pal::SHADOW, 0.3);
        // The edge: the face shape swept sideways by the thickness.
        if (thick > 0.2) {
            ellipse(cx + thick / 2, sx, R);
            // The rectangle fills the gap between the two ellipses, and all three are filled as
            // one path, so no seams show.
            cairo_rectangle(cr, cx - thick / 2, cy - R, thick, 2 * R);
            ellipse(cx - thick / 2, sx, R);
            setColor(cr, edge);
            cairo_fill(cr);
        }
        // Places the face at one end of the thickness so the edge appears at the other. At f = 2
        // thick is about 4.95 and the face centre moves left to about 45.5; at f = 6 it moves
        // right to about 50.5.
        const double fx = cx - (side >= 0 ? 1 : -1) * thick / 2;
        // Skips the face at f = 4, where it has no visible width. The next narrowest frames, 3 and
        // 5, have sx of about 0.38.
        if (sx > 0.02) {
            ellipse(fx, sx, R);
            setColor(cr, rim);
            cairo_fill(cr);
            ellipse(fx, sx, R - 4);
            // The light centre lies up and to the left of the middle, and its sideways offset
            // shrinks with sx so it stays on the face.
            cairo_pattern_t* g = cairo_pattern_create_radial(fx - 10 * sx, cy - 14, 2, fx, cy, R);
            cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
            cairo_pattern_add_color_stop_rgb(g, 1, face.r, face.g, face.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            ellipse(fx, sx, R - 11);
            setColor(cr, rim, 0.55);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            starShape(cr, fx, cy + 1, 17, 7.5, sx);
            setColor(cr, rim);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 3);
            cairo_fill_preserve(cr);
            cairo_stroke(cr);
            // A smaller, brighter star, shifted slightly up and left over the dark one, leaves
            // more dark showing at the lower right and looks raised.
            starShape(cr, fx - 0.8 * sx, cy - 0.5, 15, 6.5, sx);
            setColor(cr, hex("#ffe36a"));
            cairo_fill(cr);
            // Shine sweeps across as the coin turns.
            ellipse(fx, sx, R - 4);
            cairo_save(cr);
            cairo_clip(cr);
            // A slanted strip 12 wide whose lower end lies 26 further left. It moves 10 to the
            // right per frame relative to the face, and the clip keeps it off the rim.
            cairo_move_to(cr, fx - R + f * 10, cy - R);
            cairo_line_to(cr, fx - R + f * 10 + 12, cy - R);
            cairo_line_to(cr, fx - R + f * 10 - 14, cy + R);
            cairo_line_to(cr, fx - R + f * 10 - 26, cy + R);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        char name[32];
        std::snprintf(name, sizeof name, "coin_%02d.png", f + 1);
        Asset a{name, c.toImage(), {}};
        a.extra["frame"] = f + 1;
        a.extra["frames"] = 8;
        out.push_back(std::move(a));
    }
}

// Digit skeletons in a 28 x 48 box, stroked thick with round ends.
void digitPath(cairo_t* cr, char d) {
    switch (d) {
    case '0':
        cairo_save(cr);
        cairo_translate(cr, 14, 24);
        cairo_scale(cr, 13, 23);
        // Starts a separate piece, because cairo_arc otherwise draws a line from the current point
        // to the start of the arc.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        break;
    case '1':
        cairo_move_to(cr, 5, 9);
        cairo_line_to(cr, 16, 0);
        cairo_line_to(cr, 16, 48);
        break;
    case '2':
        cairo_move_to(cr, 1, 11);
        cairo_curve_to(cr, 2, 3, 8, 0, 14, 0);
        cairo_curve_to(cr, 21, 0, 27, 5, 27, 13);
        cairo_curve_to(cr, 27, 22, 18, 29, 1, 48);
        cairo_line_to(cr, 28, 48);
        break;
    case '3':
        cairo_move_to(cr, 2, 6);
        cairo_curve_to(cr, 6, 1, 10, 0, 14, 0);
        cairo_curve_to(cr, 22, 0, 26, 5, 26, 11);
        cairo_curve_to(cr, 26, 18, 20, 22, 12, 22);
        cairo_curve_to(cr, 22, 22, 28, 28, 28, 35);
        cairo_curve_to(cr, 28, 43, 22, 48, 14, 48);
        cairo_curve_to(cr, 9, 48, 4, 46, 1, 42);
        break;
    case '4':
        cairo_move_to(cr, 20, 48);
        cairo_line_to(cr, 20, 0);
        cairo_line_to(cr, 0, 33);
        cairo_line_to(cr, 28, 33);
        break;
    case '5':
        cairo_move_to(cr, 26, 0);
        cairo_line_to(cr, 5, 0);
        cairo_line_to(cr, 3, 20);
        cairo_curve_to(cr, 7, 17, 11, 16, 14, 16);
        cairo_curve_to(cr, 22, 16, 28, 23, 28, 31);
        cairo_curve_to(cr, 28, 41, 22, 48, 13, 48);
        cairo_curve_to(cr, 8, 48, 3, 46, 0, 42);
        break;
    case '6':
    case '9':
        cairo_save(cr);
        // The 9 is the 6 turned half round within the box: a point (x, y) lands on (28 - x, 48 -
        // y), so the loop's centre moves from (14.5, 34.5) to (13.5, 13.5). Edits to the 6 change
        // both digits.
        if (d == '9') {
            cairo_translate(cr, 28, 48);
            cairo_rotate(cr, M_PI);
        }
        cairo_move_to(cr, 23, 1);
        cairo_curve_to(cr, 10, 4, 1, 16, 1, 33);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 14.5, 34.5, 13.5, 0, 2 * M_PI);
        cairo_restore(cr);
        break;
    case '7':
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 28, 0);
        cairo_line_to(cr, 11, 48);
        break;
    case '8':
        cairo_new_sub_path(cr);
        cairo_arc(cr, 14, 11.5, 11.5, 0, 2 * M_PI);
        // Without this a line would join the two circles. They span 0 to 23 and 22 to 48,
        // overlapping by 1 so that their strokes merge.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 14, 35, 13, 0, 2 * M_PI);
        break;
    case '+':
        cairo_move_to(cr, 14, 12);
        cairo_line_to(cr, 14, 40);
        cairo_move_to(cr, 0, 26);
        cairo_line_to(cr, 28, 26);
        break;
    }
}

void digits(AssetList& out) {
    const std::string glyphs = "0123456789+";
    for (char d : glyphs) {
        // All glyphs share one canvas size, so they line up when set side by side. The 28 x 48 box
        // starts at (14, 12), and the 18-wide stroke adds 9 around it, reaching 5 to 51 across and
        // 3 to 69 down.
        Canvas c(56, 76);
        cairo_t* cr = c.cr();
        // Rebuilds the skeleton for each pass, since stroking consumes it, and sets caps and joins
        // on whichever context it is given.
        auto path = [&](cairo_t* m) {
            cairo_save(m);
            cairo_translate(m, 14, 12);
            digitPath(m, d);
            cairo_restore(m);
            cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
        };
        softShadow(c, [&](cairo_t* m) {
            path(m);
            cairo_set_line_width(m, 18);
            cairo_stroke(m);
        }, 0, 3, 3, pal::SHADOW, 0.4);
        path(cr);
        cairo_set_line_width(cr, 18);
        setColor(cr, hex("#8a4614"));
        cairo_stroke(cr);
        path(cr);
        // The 10-wide gold stroke over the 18-wide brown one leaves an outline of 4 on both sides.
        cairo_set_line_width(cr, 10);
        // Set in canvas coordinates, so the colours fall at the same heights in every glyph.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 66);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.96, 0.7);
        cairo_pattern_add_color_stop_rgb(g, 0.45, 1, 0.8, 0.25);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.94, 0.55, 0.15);
        cairo_set_source(cr, g);
        cairo_stroke(cr);
        cairo_pattern_destroy(g);
        // The plus sign is spelled out to keep it out of the file name; digits are appended as
        // they are, as in num_7.png.
        std::string name = d == '+' ? "num_plus.png" : std::string("num_") + d + ".png";
        Asset a{name, c.toImage(), {}};
        a.extra["glyph"] = std::string(1, d);
        out.push_back(std::move(a));
    }
}

} // namespace

// Each step just appends to the list and needs nothing from the others, so their order decides
// only the order of the assets.
void ui(AssetList& out) {
    iconButtons(out);
    textButtons(out);
    panels(out);
    tabs(out);
    titleBar(out);
    cardFrame(out);
    avatar(out);
    spinner(out);
    coins(out);
    digits(out);
}

} // namespace assetgen::art
