/*
 * Draws each icon from cairo paths in white and makes inner details look cut out by painting them
 * in the face colour. Most glyphs build a path and hand it to strokeWhite for open lines or
 * fillRound for solid shapes; both use the path up, so the path must come first. Colour, line
 * width, caps and joins stay set afterwards, and later steps set what they need again. The table
 * in icons() ties the names to the functions, and findIcon searches it. Coordinates take y as
 * growing downwards.
 */
#include "assetgen/Icons.h"

#include <cmath>

namespace assetgen {

namespace {

void white(cairo_t* cr) { cairo_set_source_rgb(cr, 1, 1, 1); }

void strokeWhite(cairo_t* cr, double width) {
    white(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The stroke follows the same outline as the fill, which rounds the corners and grows the shape by
// half the width on each side: width 6 adds 3 pixels.
void fillRound(cairo_t* cr, double width) {
    white(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// A rounded arrow head with its tip at (x, y) pointing along (dx, dy).
void arrowHead(cairo_t* cr, double x, double y, double dx, double dy, double size) {
    // Scales the direction to length 1, so callers may pass any length but zero; undo passes
    // (-0.35, 1).
    double len = std::hypot(dx, dy);
    dx /= len;
    dy /= len;
    // The middle of the base lies `size` behind the tip, and the corners 0.9 × `size` to either
    // side. For back, the tip at x = -19 puts the base at x = -6 with corners at y = ±11.7.
    double bx = x - dx * size, by = y - dy * size;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, bx - dy * size * 0.9, by + dx * size * 0.9);
    cairo_line_to(cr, bx + dy * size * 0.9, by - dx * size * 0.9);
    cairo_close_path(cr);
    fillRound(cr, 4);
}

void back(cairo_t* cr, Rgb) {
    cairo_move_to(cr, 17, 0);
    // The round cap carries the shaft on to x = -12.5, well inside the head, so no gap shows
    // between them.
    cairo_line_to(cr, -8, 0);
    strokeWhite(cr, 9);
    arrowHead(cr, -19, 0, -1, 0, 13);
}

void close(cairo_t* cr, Rgb) {
    cairo_move_to(cr, -13, -13);
    cairo_line_to(cr, 13, 13);
    cairo_move_to(cr, 13, -13);
    cairo_line_to(cr, -13, 13);
    strokeWhite(cr, 9);
}

void ok(cairo_t* cr, Rgb) {
    cairo_move_to(cr, -16, 1);
    cairo_line_to(cr, -5, 12);
    cairo_line_to(cr, 17, -11);
    strokeWhite(cr, 9);
}

void share(cairo_t* cr, Rgb) {
    cairo_move_to(cr, 12, -13);
    cairo_line_to(cr, -12, 0);
    cairo_line_to(cr, 12, 13);
    strokeWhite(cr, 5);
    // The lines are stroked before this point because a stroke clears the path; the three dots
    // then gather in a new path and are filled together.
    circle(cr, 12, -13, 7);
    circle(cr, -12, 0, 7);
    circle(cr, 12, 13, 7);
    white(cr);
    cairo_fill(cr);
}

void heartPath(cairo_t* cr, double s) {
    cairo_move_to(cr, 0, 19 * s);
    cairo_curve_to(cr, -14 * s, 9 * s, -22 * s, 2 * s, -21 * s, -7 * s);
    cairo_curve_to(cr, -20 * s, -16 * s, -8 * s, -21 * s, 0, -10 * s);
    cairo_curve_to(cr, 8 * s, -21 * s, 20 * s, -16 * s, 21 * s, -7 * s);
    cairo_curve_to(cr, 22 * s, 2 * s, 14 * s, 9 * s, 0, 19 * s);
    cairo_close_path(cr);
}

void praise(cairo_t* cr, Rgb) {
    heartPath(cr, 1.0);
    fillRound(cr, 2);
}

// Ten points, 36 degrees apart and starting at the top, alternate between the two radii. The shift
// of 2 centres the star by eye: with outer radius 21 the top lies at 2 - 21 = -19 and the lowest
// points at 2 + 21 × sin 54° = 19.
void starPath(cairo_t* cr, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -M_PI / 2 + i * M_PI / 5;
        if (i == 0) cairo_move_to(cr, r * std::cos(a), 2 + r * std::sin(a));
        else cairo_line_to(cr, r * std::cos(a), 2 + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void favourite(cairo_t* cr, Rgb) {
    starPath(cr, 21, 9.5);
    fillRound(cr, 6);
}

void comment(cairo_t* cr, Rgb face) {
    roundRect(cr, -21, -17, 42, 29, 11);
    cairo_move_to(cr, -10, 8);
    cairo_line_to(cr, -14, 20);
    cairo_line_to(cr, 2, 10);
    cairo_close_path(cr);
    fillRound(cr, 2);
    // Painted after the white bubble, or the fill would hide them.
    for (double x : {-9.0, 0.0, 9.0}) circle(cr, x, -2.5, 3.2);
    setColor(cr, face);
    cairo_fill(cr);
}

void play(cairo_t* cr, Rgb) {
    cairo_move_to(cr, -9, -16);
    cairo_line_to(cr, 17, 0);
    cairo_line_to(cr, -9, 16);
    cairo_close_path(cr);
    fillRound(cr, 7);
}

void replay(cairo_t* cr, Rgb) {
    // Round the circle clockwise from the upper right, the head ending near the top.
    const double r = 17, from = -M_PI / 2 + 1.0, to = 1.5 * M_PI - 0.55;
    // Sweeps 2π - 1.55 radians, about 271 degrees, and leaves the rest open for the head.
    cairo_arc(cr, 0, 1, r, from, to);
    strokeWhite(cr, 6.5);
    const double ex = r * std::cos(to), ey = 1 + r * std::sin(to);
    // The direction of travel at the arc's end. The tip goes 7 pixels further along it, so the
    // base of the 8.5 pixel head lies 1.5 pixels back over the stroke.
    const double tx = -std::sin(to), ty = std::cos(to);
    arrowHead(cr, ex + tx * 7, ey + ty * 7, tx, ty, 8.5);
    cairo_move_to(cr, -4.5, -6.5);
    cairo_line_to(cr, 8, 1);
    cairo_line_to(cr, -4.5, 8.5);
    cairo_close_path(cr);
    fillRound(cr, 4);
}

void pause(cairo_t* cr, Rgb) {
    roundRect(cr, -14, -17, 10, 34, 4);
    roundRect(cr, 4, -17, 10, 34, 4);
    white(cr);
    cairo_fill(cr);
}

void paint(cairo_t* cr, Rgb face) {
    cairo_save(cr);
    // The brush is drawn upright and turned 45 degrees clockwise, which brings the handle to the
    // upper right and the bristles to the lower left.
    cairo_rotate(cr, M_PI / 4);
    roundRect(cr, -4.5, -27, 9, 22, 4.5);
    white(cr);
    cairo_fill(cr);
    roundRect(cr, -6.5, -7, 13, 8, 2);
    cairo_fill(cr);
    cairo_move_to(cr, -7, 3);
    cairo_line_to(cr, 7, 3);
    cairo_curve_to(cr, 8, 12, 4, 18, 0, 25);
    cairo_curve_to(cr, -4, 18, -8, 12, -7, 3);
    cairo_close_path(cr);
    fillRound(cr, 2);
    cairo_move_to(cr, -6.5, -3);
    cairo_line_to(cr, 6.5, -3);
    setColor(cr, face);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void eraser(cairo_t* cr, Rgb face) {
    cairo_save(cr);
    cairo_translate(cr, 0, -3);
    cairo_rotate(cr, -M_PI / 5);
    roundRect(cr, -20, -10, 40, 20, 5);
    white(cr);
    cairo_fill(cr);
    // Leaves a white rim of 3.5 pixels at the right, top and bottom: the block ends at x = 20 and
    // this inset at 16.5.
    roundRect(cr, -1, -6.5, 17.5, 13, 3);
    setColor(cr, face);
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after the restore, so the line below stays level while the eraser is tilted.
    cairo_move_to(cr, -16, 19);
    cairo_line_to(cr, 18, 19);
    strokeWhite(cr, 4.5);
}

// A hooked arrow over the top, its head on the left pointing down.
void undo(cairo_t* cr, Rgb) {
    const double r = 14, cx = 3, cy = 4;
    const double start = M_PI * 1.08, end = M_PI * 2.25;
    // The arc begins 0.25 radians past `start` to leave room for the head, which is placed from
    // `start` itself.
    cairo_arc(cr, cx, cy, r, start + 0.25, end);
    strokeWhite(cr, 7);
    double sx = cx + r * std::cos(start), sy = cy + r * std::sin(start);
    arrowHead(cr, sx - 1, sy + 8, -0.35, 1, 11);
}

void redo(cairo_t* cr, Rgb face) {
    cairo_save(cr);
    // Mirrors undo, so a change there shows here too; the restore keeps the flip from later
    // drawing.
    cairo_scale(cr, -1, 1);
    undo(cr, face);
    cairo_restore(cr);
}

// Four layers, white and face in turn, each painted over the one before; their order makes the
// picture.
void save(cairo_t* cr, Rgb face) {
    roundRect(cr, -19, -19, 38, 38, 7);
    white(cr);
    cairo_fill(cr);
    roundRect(cr, -10, -19, 20, 13, 2.5);
    setColor(cr, face);
    cairo_fill(cr);
    roundRect(cr, 3, -16.5, 4, 8, 1);
    white(cr);
    cairo_fill(cr);
    roundRect(cr, -12, 2, 24, 13, 3);
    setColor(cr, face);
    cairo_fill(cr);
}

// Only adds to the path. The caller picks the colour and fills the overlapping parts in one go.
void cloudPath(cairo_t* cr) {
    circle(cr, -10, 4, 11);
    circle(cr, 3, -3, 14);
    circle(cr, 14, 6, 9);
    roundRect(cr, -21, 2, 44, 17, 8.5);
}

void upload(cairo_t* cr, Rgb face) {
    cloudPath(cr);
    white(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 1, 15);
    cairo_line_to(cr, 1, 1);
    // Set by hand, since strokeWhite and fillRound would paint the arrow white on the white cloud.
    setColor(cr, face);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 1, -8);
    cairo_line_to(cr, 9.5, 2);
    cairo_line_to(cr, -7.5, 2);
    cairo_close_path(cr);
    setColor(cr, face);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void settings(cairo_t* cr, Rgb face) {
    white(cr);
    for (int k = 0; k < 8; ++k) {
        // Saved and restored for each tooth, so the turns of 45 degrees do not add up. The teeth
        // reach from 10 to 22 pixels out, and the disc of radius 15.5 covers their inner ends.
        cairo_save(cr);
        cairo_rotate(cr, k * M_PI / 4);
        roundRect(cr, -5, -22, 10, 12, 3);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    circle(cr, 0, 0, 15.5);
    cairo_fill(cr);
    circle(cr, 0, 0, 6.5);
    setColor(cr, face);
    cairo_fill(cr);
}

void help(cairo_t* cr, Rgb) {
    cairo_arc(cr, 0, -8, 9.5, M_PI * 1.05, M_PI * 2.3);
    // Carries on from where the arc ends, so hook and stem form one stroke without a joint.
    cairo_curve_to(cr, 3, 0, 0, 1, 0, 6);
    strokeWhite(cr, 7.5);
    circle(cr, 0, 17, 4.8);
    white(cr);
    cairo_fill(cr);
}

void left(cairo_t* cr, Rgb) {
    cairo_move_to(cr, 6, -16);
    cairo_line_to(cr, -9, 0);
    cairo_line_to(cr, 6, 16);
    strokeWhite(cr, 10);
}

void right(cairo_t* cr, Rgb) {
    cairo_move_to(cr, -6, -16);
    cairo_line_to(cr, 9, 0);
    cairo_line_to(cr, -6, 16);
    strokeWhite(cr, 10);
}

void plus(cairo_t* cr, Rgb) {
    cairo_move_to(cr, 0, -15);
    cairo_line_to(cr, 0, 15);
    cairo_move_to(cr, -15, 0);
    cairo_line_to(cr, 15, 0);
    strokeWhite(cr, 9);
}

} // namespace

// Names are matched exactly, and "add" is drawn by plus. The list is built once, so pointers from
// findIcon stay valid.
const std::vector<Icon>& icons() {
    static const std::vector<Icon> list = {
        {"back", back},         {"close", close},       {"ok", ok},         {"share", share},
        {"praise", praise},     {"favourite", favourite}, {"comment", comment}, {"play", play},
        {"replay", replay},     {"pause", pause},       {"paint", paint},   {"eraser", eraser},
        {"undo", undo},         {"redo", redo},         {"save", save},     {"upload", upload},
        {"settings", settings}, {"help", help},         {"left", left},     {"right", right},
        {"add", plus},
    };
    return list;
}

// Gives null for an unknown name, which callers must test.
const Icon* findIcon(const std::string& name) {
    for (const Icon& i : icons())
        if (name == i.name) return &i;
    return nullptr;
}

} // namespace assetgen
