// Stickers: small cartoon pictures with an ink line, a white die-cut border and a soft shadow.
#include <array>
#include <cmath>

#include "assetgen/Art.h"
#include "assetgen/Draw.h"
#include "assetgen/Palette.h"

namespace assetgen::art {

namespace {

// Draws twelve cartoon pictures and turns each into a finished sticker image. stickers() walks a
// table of drawing functions, gives each one a fresh canvas whose scale lets it work in 192 x 192
// units, and passes the result to finish(), which adds the white border and the shadow. The
// drawing functions paint from back to front, so moving a step changes what covers what. They
// share one convention: lay a path, then call a helper that paints it and uses it up, leaving the
// context empty for the next part.
constexpr int SIZE = 192;
// In drawing units; after the 0.86 scale in stickers() the line is about 3 pixels wide.
constexpr double LINE = 3.5;

// Fill with a colour, then the ink line around it.
void inked(cairo_t* cr, Rgb color, double width = LINE) {
    setColor(cr, color);
    // The path is kept for the ink line, which goes on top of the fill. Half of the line falls
    // inside the shape and half outside, 1.75 units each at the default width.
    cairo_fill_preserve(cr);
    setColor(cr, pal::INK);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fill(cairo_t* cr, Rgb color, double alpha = 1) {
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

// For open lines and outlines without a fill. Width, caps and joins are set on every call, so
// nothing depends on what an earlier part left in the context.
void ink(cairo_t* cr, double width = LINE, Rgb color = pal::INK) {
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void eye(cairo_t* cr, double x, double y, double r = 6) {
    ellipse(cr, x, y, r * 0.8, r);
    fill(cr, pal::INK);
    // The highlight's place and size follow r, so eyes of any size look alike: r = 7 puts a dot of
    // radius 2.1 at 1.75 left and 2.8 up.
    circle(cr, x - r * 0.25, y - r * 0.4, r * 0.3);
    fill(cr, pal::WHITE);
}

void blush(cairo_t* cr, double x, double y) {
    ellipse(cr, x, y, 9, 5.5);
    // The pink is see-through and takes on the colour beneath it, so cheeks must come after the
    // face is filled.
    fill(cr, pal::PINK, 0.6);
}

// A highlight that keeps inside the last path.
void glint(cairo_t* cr, double x, double y, double rx, double ry, double angle) {
    ellipse(cr, x, y, rx, ry, angle);
    fill(cr, pal::WHITE, 0.55);
}

void cat(cairo_t* cr) {
    const Rgb fur = hex("#ffb66e"), dark = hex("#e58a3e");
    // s mirrors everything about x = 96. The ears go first so that the head hides their lower
    // ends.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 96 + s * 50, 84);
        cairo_curve_to(cr, 96 + s * 52, 60, 96 + s * 50, 40, 96 + s * 46, 30);
        cairo_curve_to(cr, 96 + s * 34, 36, 96 + s * 22, 46, 96 + s * 14, 60);
        cairo_close_path(cr);
        inked(cr, fur);
        cairo_move_to(cr, 96 + s * 42, 66);
        cairo_curve_to(cr, 96 + s * 44, 56, 96 + s * 43, 48, 96 + s * 41, 42);
        cairo_curve_to(cr, 96 + s * 34, 46, 96 + s * 28, 52, 96 + s * 24, 60);
        cairo_close_path(cr);
        fill(cr, pal::PINK);
    }
    ellipse(cr, 96, 108, 60, 50);
    inked(cr, fur);
    for (double dx : {-12.0, 0.0, 12.0}) {
        cairo_move_to(cr, 96 + dx, 60);
        // The factor 0.8 draws the stripes together towards the eyes: the left one runs from x =
        // 84 to 86.4.
        cairo_line_to(cr, 96 + dx * 0.8, 74);
    }
    ink(cr, 5, dark);
    ellipse(cr, 96, 128, 24, 16);
    fill(cr, hex("#fff1e0"));
    eye(cr, 74, 104, 7);
    eye(cr, 118, 104, 7);
    blush(cr, 60, 124);
    blush(cr, 132, 124);
    cairo_move_to(cr, 90, 120);
    cairo_line_to(cr, 102, 120);
    cairo_line_to(cr, 96, 127);
    cairo_close_path(cr);
    inked(cr, pal::PINK, 2.5);
    cairo_move_to(cr, 84, 131);
    cairo_curve_to(cr, 88, 137, 94, 136, 96, 129);
    cairo_curve_to(cr, 98, 136, 104, 137, 108, 131);
    ink(cr, 3);
    for (int s : {-1, 1})
        for (double dy : {-4.0, 4.0}) {
            cairo_move_to(cr, 96 + s * 30, 126 + dy);
            // Each pair of whiskers starts 8 units apart and ends 17.6 apart, at y = 113.2 and
            // 130.8, so they fan out. All four are collected in one path and inked together.
            cairo_line_to(cr, 96 + s * 56, 122 + dy * 2.2);
        }
    ink(cr, 2.2);
}

void dog(cairo_t* cr) {
    const Rgb fur = hex("#edc9a0"), ear = hex("#a8714c");
    ellipse(cr, 96, 104, 54, 50);
    inked(cr, fur);
    // Unlike the cat's, these ears come after the head and hang over its sides. The tilt changes
    // sign with s to keep them mirrored.
    for (int s : {-1, 1}) {
        ellipse(cr, 96 + s * 56, 100, 17, 38, -s * 0.3);
        inked(cr, ear);
    }
    // The patch has to go under the right eye, which is drawn at x = 116 a few steps later.
    ellipse(cr, 118, 94, 15, 14, 0.3);
    fill(cr, hex("#c89166"));
    ellipse(cr, 96, 126, 28, 20);
    inked(cr, hex("#fff4e6"), 3);
    eye(cr, 76, 96, 7);
    eye(cr, 116, 96, 7);
    ellipse(cr, 96, 117, 10, 7);
    fill(cr, pal::INK);
    circle(cr, 93, 115, 2.4);
    fill(cr, pal::WHITE);
    cairo_move_to(cr, 96, 124);
    cairo_line_to(cr, 96, 130);
    cairo_move_to(cr, 84, 131);
    cairo_curve_to(cr, 90, 137, 96, 134, 96, 130);
    cairo_curve_to(cr, 96, 134, 102, 137, 108, 131);
    ink(cr, 3);
    // The tongue follows the mouth line, so its outline sits on top. Closing the path gives it a
    // straight upper edge.
    cairo_move_to(cr, 90, 135);
    cairo_curve_to(cr, 90, 150, 102, 150, 102, 135);
    cairo_close_path(cr);
    inked(cr, pal::CORAL, 2.5);
    blush(cr, 64, 118);
    blush(cr, 128, 118);
}

void rabbit(cairo_t* cr) {
    const Rgb fur = hex("#fffaf4");
    // The ears reach down to about y = 104 and the head starts at 76, so drawing the head second
    // hides where they join.
    for (int s : {-1, 1}) {
        ellipse(cr, 96 + s * 22, 62, 15, 42, s * 0.18);
        inked(cr, fur);
        ellipse(cr, 96 + s * 22, 64, 7, 30, s * 0.18);
        fill(cr, pal::PINK, 0.8);
    }
    circle(cr, 96, 124, 48);
    inked(cr, fur);
    eye(cr, 78, 118, 6.5);
    eye(cr, 114, 118, 6.5);
    blush(cr, 66, 136);
    blush(cr, 126, 136);
    ellipse(cr, 96, 132, 6, 4.5);
    fill(cr, pal::PINK);
    cairo_move_to(cr, 96, 136);
    cairo_line_to(cr, 96, 141);
    cairo_move_to(cr, 86, 141);
    cairo_curve_to(cr, 90, 146, 94, 145, 96, 141);
    cairo_curve_to(cr, 98, 145, 102, 146, 106, 141);
    ink(cr, 2.8);
    // The teeth come last and hang just below the mouth, from y = 143 to 152.
    roundRect(cr, 91, 143, 10, 9, 2);
    inked(cr, pal::WHITE, 2.2);
}

void balloon(cairo_t* cr) {
    // Draws one balloon from back to front: string, body, highlight, knot. The body covers the top
    // of the string and the knot covers the point where they meet. tilt leans the body and also
    // sets how far the string sways.
    auto one = [&](double x, double y, double rx, double ry, Rgb color, double tilt) {
        cairo_move_to(cr, x, y + ry);
        cairo_curve_to(cr, x + 20 * tilt, y + ry + 30, x - 14, y + ry + 50, x + 6 + 10 * tilt, y + ry + 80);
        ink(cr, 2.5);
        ellipse(cr, x, y, rx, ry, tilt * 0.15);
        inked(cr, color);
        glint(cr, x - rx * 0.4, y - ry * 0.45, rx * 0.22, ry * 0.14, -0.6);
        cairo_move_to(cr, x, y + ry - 1);
        cairo_line_to(cr, x - 6, y + ry + 9);
        cairo_line_to(cr, x + 6, y + ry + 9);
        cairo_close_path(cr);
        inked(cr, darken(color, 0.15), 2.5);
    };
    // The blue balloon goes first, because the red one reaches x = 120 and overlaps its left side,
    // which begins at 94.
    one(126, 66, 32, 38, pal::SKY, 1);
    one(80, 74, 40, 48, pal::CORAL, -0.5);
}

void rocket(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 96, 98);
    // The rocket is drawn upright around its own origin and leaned by 36 degrees, clockwise on
    // screen because y grows downwards. Coordinates from here to the last restore are relative to
    // that origin.
    cairo_rotate(cr, M_PI / 5);
    // Flame first, behind the body.
    cairo_move_to(cr, -14, 46);
    cairo_curve_to(cr, -12, 64, -4, 72, 0, 84);
    cairo_curve_to(cr, 4, 72, 12, 64, 14, 46);
    cairo_close_path(cr);
    inked(cr, pal::TANGERINE, 3);
    cairo_move_to(cr, -7, 46);
    cairo_curve_to(cr, -6, 58, -2, 62, 0, 70);
    cairo_curve_to(cr, 2, 62, 6, 58, 7, 46);
    cairo_close_path(cr);
    fill(cr, pal::SUNNY);
    // The side fins go before the hull, which then covers their inner edges.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 20, 14);
        cairo_curve_to(cr, s * 38, 24, s * 40, 40, s * 38, 54);
        cairo_line_to(cr, s * 18, 42);
        cairo_close_path(cr);
        inked(cr, pal::CORAL);
    }
    cairo_move_to(cr, 0, -72);
    cairo_curve_to(cr, 26, -52, 28, 10, 20, 48);
    cairo_line_to(cr, -20, 48);
    cairo_curve_to(cr, -28, 10, -26, -52, 0, -72);
    cairo_close_path(cr);
    inked(cr, hex("#fff8ee"));
    cairo_save(cr);
    // The hull outline is laid again because inked() used it up. As a clip it trims the plain
    // rectangles of the nose and tail stripes to the curved sides.
    cairo_move_to(cr, 0, -72);
    cairo_curve_to(cr, 26, -52, 28, 10, 20, 48);
    cairo_line_to(cr, -20, 48);
    cairo_curve_to(cr, -28, 10, -26, -52, 0, -72);
    cairo_clip(cr);
    cairo_rectangle(cr, -40, -80, 80, 34);
    fill(cr, pal::CORAL);
    cairo_move_to(cr, -40, -46);
    cairo_line_to(cr, 40, -46);
    ink(cr, 3);
    cairo_rectangle(cr, -40, 36, 80, 14);
    fill(cr, pal::CORAL);
    // Lifting the clip here matters for the middle fin: it runs down to y = 50, past the base of
    // the hull at 48.
    cairo_restore(cr);
    circle(cr, 0, -16, 13);
    inked(cr, pal::SKY);
    glint(cr, -4, -20, 5, 3, -0.6);
    roundRect(cr, -4, 10, 8, 40, 4);
    inked(cr, pal::CORAL, 3);
    cairo_restore(cr);
}

void rainbow(cairo_t* cr) {
    static const std::array<Rgb, 5> bands = {pal::CORAL, pal::TANGERINE, pal::SUNNY, pal::LEAF, pal::SKY};
    const double cx = 96, cy = 130;
    cairo_arc(cr, cx, cy, 78, M_PI, 2 * M_PI);
    // The inner arc runs backwards, so the two arcs close into one arch instead of crossing.
    cairo_arc_negative(cr, cx, cy, 28, 2 * M_PI, M_PI);
    cairo_close_path(cr);
    setColor(cr, pal::INK);
    cairo_set_line_width(cr, LINE * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // Radii go 68, 58, 48, 38, 28. A width of 10.5 on steps of 10 makes neighbours overlap by
        // half a unit, so no thin gaps show between colours.
        const double r = 68 - double(i) * 10;
        cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
        setColor(cr, bands[i]);
        cairo_set_line_width(cr, 10.5);
        cairo_stroke(cr);
    }
    // The clouds come last and hide the cut ends of the arch.
    for (int s : {-1, 1}) {
        const double x = cx + s * 54;
        circle(cr, x - 16, 140, 14);
        circle(cr, x, 130, 18);
        circle(cr, x + 17, 140, 13);
        roundRect(cr, x - 30, 136, 60, 22, 11);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        setColor(cr, pal::INK);
        cairo_set_line_width(cr, LINE * 2);
        // The outline is stroked at double width before the fill. The white then covers the lines
        // inside the overlapping circles and the inner half of the outer line, which leaves one
        // clean edge of 3.5 units around the whole cloud.
        cairo_stroke_preserve(cr);
        fill(cr, pal::WHITE);
    }
}

void iceCream(cairo_t* cr) {
    cairo_move_to(cr, 62, 102);
    cairo_line_to(cr, 130, 102);
    cairo_line_to(cr, 98, 178);
    cairo_line_to(cr, 94, 178);
    cairo_close_path(cr);
    cairo_save(cr);
    // The clip keeps the path, so the same cone outline can be filled straight away.
    cairo_clip_preserve(cr);
    fill(cr, hex("#f3b769"));
    // Two sets of 45 degree lines, 12 units apart, make the waffle. Many begin or end outside the
    // cone and rely on the clip to trim them.
    for (int i = -6; i < 8; ++i) {
        cairo_move_to(cr, 60 + i * 12, 100);
        cairo_line_to(cr, 60 + i * 12 + 80, 180);
        cairo_move_to(cr, 132 - i * 12, 100);
        cairo_line_to(cr, 132 - i * 12 - 80, 180);
    }
    ink(cr, 2, hex("#cf8a3c"));
    cairo_restore(cr);
    // The outline is laid again and inked after the clip is lifted; inside it, only the inner half
    // of the line would show. It also covers the ends of the waffle lines.
    cairo_move_to(cr, 62, 102);
    cairo_line_to(cr, 130, 102);
    cairo_line_to(cr, 98, 178);
    cairo_line_to(cr, 94, 178);
    cairo_close_path(cr);
    ink(cr);
    // Two scoops, the lower one dripping over the cone's edge.
    cairo_move_to(cr, 58, 100);
    cairo_curve_to(cr, 50, 66, 142, 66, 134, 100);
    cairo_curve_to(cr, 130, 110, 124, 104, 120, 112);
    cairo_curve_to(cr, 116, 120, 108, 118, 106, 108);
    cairo_curve_to(cr, 100, 114, 88, 116, 84, 106);
    cairo_curve_to(cr, 78, 116, 70, 112, 68, 104);
    cairo_curve_to(cr, 62, 108, 58, 106, 58, 100);
    cairo_close_path(cr);
    inked(cr, pal::MINT);
    circle(cr, 96, 62, 32);
    inked(cr, pal::PINK);
    glint(cr, 84, 50, 9, 5, -0.6);
    for (auto [x, y, a] : {std::array<double, 3>{80, 70, 0.4}, {108, 56, -0.6}, {100, 76, 1.2}, {112, 72, 0.2}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        roundRect(cr, -4, -1.5, 8, 3, 1.5);
        // The transform is dropped before the fill. Cairo has already stored the points in their
        // turned position, so the sprinkle keeps its angle.
        cairo_restore(cr);
        // The sign of the angle also picks the colour: only the one at -0.6 is blue.
        fill(cr, a > 0 ? pal::SUNNY : pal::SKY);
    }
    cairo_move_to(cr, 98, 32);
    cairo_curve_to(cr, 100, 24, 106, 20, 112, 18);
    ink(cr, 3);
    // The cherry is drawn after its stalk and hides the lower end.
    circle(cr, 98, 32, 9);
    inked(cr, pal::BERRY);
    circle(cr, 95, 29, 2.5);
    fill(cr, pal::WHITE, 0.8);
}

void crown(cairo_t* cr) {
    const Rgb gold = pal::GOLD;
    cairo_move_to(cr, 36, 136);
    cairo_line_to(cr, 28, 68);
    cairo_line_to(cr, 62, 98);
    cairo_line_to(cr, 96, 50);
    cairo_line_to(cr, 130, 98);
    cairo_line_to(cr, 164, 68);
    cairo_line_to(cr, 156, 136);
    cairo_close_path(cr);
    inked(cr, gold);
    cairo_move_to(cr, 42, 118);
    cairo_line_to(cr, 150, 118);
    ink(cr, 2.5, pal::GOLD_DEEP);
    // The band spans y = 130 to 154 and hides the crown's bottom edge at 136.
    roundRect(cr, 30, 130, 132, 24, 8);
    inked(cr, pal::GOLD_DEEP);
    // The balls sit slightly above the three points, 4 units at the sides and 6 in the middle, and
    // cover the sharp corners.
    for (auto [x, y] : {std::pair{28.0, 64.0}, {96.0, 44.0}, {164.0, 64.0}}) {
        circle(cr, x, y, 9);
        inked(cr, gold, 3);
    }
    const std::array<Rgb, 3> gems = {pal::BERRY, pal::SKY, pal::LEAF};
    for (int i = 0; i < 3; ++i) {
        // The gems land at x = 62, 96 and 130. Their height, 131 to 153, just fits inside the
        // band.
        const double x = 62 + i * 34;
        cairo_move_to(cr, x, 131);
        cairo_line_to(cr, x + 8, 142);
        cairo_line_to(cr, x, 153);
        cairo_line_to(cr, x - 8, 142);
        cairo_close_path(cr);
        inked(cr, gems[std::size_t(i)], 2.5);
    }
    circle(cr, 96, 100, 10);
    inked(cr, pal::BERRY, 3);
    glint(cr, 93, 97, 3.5, 2.2, -0.6);
}

void petals(cairo_t* cr, double x, double y, double r, Rgb color) {
    for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3;
        // Passing the angle on as the tilt makes each petal's long axis point away from the
        // centre. With r = 18 the petals are 13.5 by 9.9 in half-axes and start 4.5 from the
        // middle, well under the centre disc of radius 10.8.
        ellipse(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75, r * 0.55, a);
        inked(cr, color, 3);
    }
    circle(cr, x, y, r * 0.6);
    inked(cr, pal::SUNNY, 3);
}

void flowerPot(cairo_t* cr) {
    // The stem starts at y = 128, behind the pot's rim, which is drawn later and spans 120 to 140.
    // It has to stay within that span, or its lower end would show.
    cairo_move_to(cr, 96, 128);
    cairo_curve_to(cr, 94, 100, 98, 80, 96, 58);
    ink(cr, 5, darken(pal::LEAF, 0.25));
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 96, 112);
        cairo_curve_to(cr, 96 + s * 12, 92, 96 + s * 34, 90, 96 + s * 44, 96);
        cairo_curve_to(cr, 96 + s * 34, 110, 96 + s * 14, 114, 96, 112);
        cairo_close_path(cr);
        inked(cr, pal::LEAF, 3);
    }
    petals(cr, 96, 48, 18, pal::PINK);
    cairo_move_to(cr, 58, 132);
    cairo_line_to(cr, 134, 132);
    cairo_line_to(cr, 124, 178);
    cairo_line_to(cr, 68, 178);
    cairo_close_path(cr);
    inked(cr, hex("#e58b5e"));
    // The rim goes over the pot's upper edge; the face is drawn on the pot afterwards.
    roundRect(cr, 50, 120, 92, 20, 6);
    inked(cr, hex("#f09e70"));
    cairo_move_to(cr, 80, 156);
    cairo_curve_to(cr, 86, 162, 106, 162, 112, 156);
    ink(cr, 3);
    eye(cr, 82, 148, 4);
    eye(cr, 110, 148, 4);
}

void car(cairo_t* cr) {
    // Body and cabin are one closed outline, so no ink line separates them. Windows, trim and lamp
    // are then laid on top.
    cairo_move_to(cr, 24, 128);
    cairo_curve_to(cr, 22, 108, 30, 100, 46, 98);
    cairo_line_to(cr, 62, 70);
    cairo_curve_to(cr, 66, 62, 72, 60, 80, 60);
    cairo_line_to(cr, 120, 60);
    cairo_curve_to(cr, 128, 60, 132, 62, 138, 70);
    cairo_line_to(cr, 154, 96);
    cairo_curve_to(cr, 168, 98, 172, 106, 172, 118);
    cairo_line_to(cr, 172, 128);
    cairo_curve_to(cr, 172, 136, 166, 140, 158, 140);
    cairo_line_to(cr, 38, 140);
    cairo_curve_to(cr, 30, 140, 24, 136, 24, 128);
    cairo_close_path(cr);
    inked(cr, pal::CORAL);
    cairo_move_to(cr, 58, 98);
    cairo_line_to(cr, 70, 74);
    cairo_curve_to(cr, 72, 70, 74, 69, 78, 69);
    cairo_line_to(cr, 94, 69);
    cairo_line_to(cr, 94, 98);
    cairo_close_path(cr);
    inked(cr, hex("#cfeafc"), 3);
    cairo_move_to(cr, 102, 69);
    cairo_line_to(cr, 118, 69);
    cairo_curve_to(cr, 122, 69, 125, 71, 127, 74);
    cairo_line_to(cr, 142, 98);
    cairo_line_to(cr, 102, 98);
    cairo_close_path(cr);
    inked(cr, hex("#cfeafc"), 3);
    cairo_move_to(cr, 30, 112);
    cairo_line_to(cr, 168, 112);
    ink(cr, 2.5, darken(pal::CORAL, 0.3));
    // Follows the trim line and covers its right end, which reaches x = 168.
    roundRect(cr, 158, 104, 12, 10, 3);
    inked(cr, pal::SUNNY, 2.5);
    // The wheels are centred on the car's lower edge at y = 140, so the upper half covers the body
    // and the lower half sticks out.
    for (double x : {58.0, 138.0}) {
        circle(cr, x, 140, 20);
        inked(cr, hex("#4c4354"));
        circle(cr, x, 140, 8);
        inked(cr, hex("#d9d4de"), 2.5);
    }
}

void fishBowl(cairo_t* cr) {
    // The outline is needed three times, for the glass, the clip and the final ink line, and each
    // use consumes the path. Sharing one function keeps all three identical.
    auto bowl = [&] {
        cairo_move_to(cr, 68, 44);
        cairo_curve_to(cr, 20, 62, 18, 150, 60, 168);
        cairo_curve_to(cr, 80, 176, 112, 176, 132, 168);
        cairo_curve_to(cr, 174, 150, 172, 62, 124, 44);
        cairo_close_path(cr);
    };
    bowl();
    fill(cr, hex("#e8f6ff"));
    cairo_save(cr);
    bowl();
    cairo_clip(cr);
    // The water is drawn out to the sides of the canvas with only its surface shaped; the clip
    // gives it the form of the bowl.
    cairo_move_to(cr, 0, 80);
    cairo_curve_to(cr, 60, 72, 130, 88, 192, 78);
    cairo_line_to(cr, 192, 192);
    cairo_line_to(cr, 0, 192);
    cairo_close_path(cr);
    fill(cr, hex("#9fd6f6"));
    for (int i = 0; i < 9; ++i) {
        // Nine stones run from x = 44 to 148, with every second one raised by 3 so the row looks
        // uneven.
        circle(cr, 44 + i * 13, 170 - (i % 2) * 3, 9);
        fill(cr, i % 3 == 0 ? pal::PEBBLE : (i % 3 == 1 ? hex("#f6c9a8") : hex("#d7cbe9")));
    }
    cairo_move_to(cr, 50, 162);
    cairo_curve_to(cr, 48, 146, 58, 136, 52, 122);
    cairo_move_to(cr, 140, 164);
    cairo_curve_to(cr, 146, 150, 136, 140, 142, 126);
    ink(cr, 5, pal::LEAF);
    cairo_restore(cr);
    // The fish.
    cairo_move_to(cr, 118, 118);
    cairo_line_to(cr, 136, 104);
    cairo_line_to(cr, 136, 132);
    cairo_close_path(cr);
    inked(cr, pal::TANGERINE, 3);
    ellipse(cr, 98, 118, 24, 17);
    inked(cr, pal::TANGERINE, 3);
    eye(cr, 86, 114, 4);
    cairo_move_to(cr, 76, 124);
    cairo_curve_to(cr, 79, 126, 81, 126, 83, 124);
    ink(cr, 2);
    for (auto [x, y, r] : {std::array<double, 3>{70, 100, 5}, {62, 88, 3.5}, {72, 78, 2.5}}) {
        circle(cr, x, y, r);
        ink(cr, 2, hex("#5aa6d6"));
    }
    // The glass edge is inked after the contents and outside the clip, so it has its full width
    // and covers the edge of the water.
    bowl();
    ink(cr);
    ellipse(cr, 96, 44, 30, 7);
    inked(cr, hex("#dff2ff"), 3);
    glint(cr, 48, 100, 5, 16, 0.25);
}

void cake(cairo_t* cr) {
    roundRect(cr, 36, 118, 120, 52, 10);
    inked(cr, hex("#f8d4a6"));
    roundRect(cr, 56, 78, 80, 44, 9);
    inked(cr, hex("#fff0dc"));
    // Pink icing dripping from the top tier and cream from the bottom one.
    auto drips = [&](double x0, double x1, double y, double depth) {
        cairo_move_to(cr, x0, y - 6);
        cairo_line_to(cr, x1, y - 6);
        const int n = 5;
        // Five drips of equal width are traced from right to left, each starting where the one
        // before ended.
        const double step = (x1 - x0) / n;
        cairo_line_to(cr, x1, y + 4);
        for (int i = n; i > 0; --i) {
            const double xa = x0 + i * step, xb = x0 + (i - 1) * step;
            // Depth alternates between full and half. It sets control points, not the lowest
            // point: at depth 12 the curve reaches y + 14.5.
            const double d = (i % 2) ? depth : depth * 0.5;
            cairo_curve_to(cr, xa, y + d + 6, xb + step * 0.5, y + d + 6, xb + step * 0.5, y + 4);
            cairo_curve_to(cr, xb + step * 0.5, y + 8, xb, y + 6, xb, y + 4);
        }
        cairo_close_path(cr);
    };
    drips(56, 136, 84, 12);
    inked(cr, pal::PINK, 3);
    // Both calls pass a y that is 6 below the top of their tier, as the icing starts at y - 6: 84
    // gives 78 and 124 gives 118. The cream comes second and covers the foot of the upper tier.
    drips(36, 156, 124, 10);
    inked(cr, hex("#fff8ee"), 3);
    for (int i = 0; i < 5; ++i) {
        circle(cr, 50 + i * 23, 152, 5);
        fill(cr, i % 2 ? pal::SKY : pal::SUNNY);
    }
    for (double x : {78.0, 96.0, 114.0}) {
        // A height of 26 from y = 52 ends each candle exactly on the upper tier at 78.
        roundRect(cr, x - 4, 52, 8, 26, 3);
        inked(cr, x == 96 ? pal::SKY : pal::LILAC, 2.5);
        cairo_move_to(cr, x, 30);
        cairo_curve_to(cr, x + 7, 38, x + 6, 46, x, 48);
        cairo_curve_to(cr, x - 6, 46, x - 7, 38, x, 30);
        cairo_close_path(cr);
        inked(cr, pal::SUNNY, 2.5);
        circle(cr, x, 43, 2.5);
        fill(cr, pal::TANGERINE);
    }
}

struct Sticker {
    const char* name;
    void (*draw)(cairo_t*);
};

// Names become file names and the sticker tag, and the table order is the output order.
const Sticker STICKERS[] = {
    {"cat", cat},       {"dog", dog},           {"rabbit", rabbit}, {"balloon", balloon},
    {"rocket", rocket}, {"rainbow", rainbow},   {"ice_cream", iceCream}, {"crown", crown},
    {"flower_pot", flowerPot}, {"car", car},    {"fish_bowl", fishBowl}, {"cake", cake},
};

Image finish(const Canvas& art) {
    std::vector<std::uint8_t> outline;
    // The border is the picture's silhouette grown by 7 pixels. It works on canvas pixels, so its
    // width does not shrink with the drawing.
    dilateAlpha(alphaOf(art), outline, SIZE, SIZE, 7);
    Canvas border(SIZE, SIZE);
    paintAlpha(border, outline, 0, 0, pal::WHITE, 1);
    // A slight blur softens the edge of the grown shape before it is used for both the shadow and
    // the border.
    blurSurface(border.surface(), 1);
    Canvas c(SIZE, SIZE);
    softShadow(c, [&](cairo_t* m) {
        cairo_set_source_surface(m, border.surface(), 0, 0);
        cairo_paint(m);
    }, 0, 3, 5, pal::SHADOW, 0.3);
    // Order matters: the shadow is already on the canvas, the border covers its middle, and the
    // art goes on top.
    paintCanvas(c, border);
    paintCanvas(c, art);
    return c.toImage();
}

} // namespace

void stickers(AssetList& out) {
    for (const Sticker& s : STICKERS) {
        Canvas art(SIZE, SIZE);
        // Drawn a little smaller than the tile so the border and shadow fit.
        cairo_translate(art.cr(), 96, 96);
        // Scaling between the two shifts keeps (96, 96) in place. The box from 0 to 192 lands on
        // 13.4 to 178.6, which leaves about 13 pixels on each side.
        cairo_scale(art.cr(), 0.86, 0.86);
        cairo_translate(art.cr(), -96, -96);
        s.draw(art.cr());
        // finish() reads the canvas, so it has to run after the drawing is complete.
        Asset a{std::string(s.name) + ".png", finish(art), {}};
        a.extra["sticker"] = s.name;
        out.push_back(std::move(a));
    }
}

} // namespace assetgen::art
