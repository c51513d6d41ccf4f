// Emoji faces 1 to 27: one round face, different eyes, mouths and small extras.
#include <cmath>

#include "assetgen/Art.h"
#include "assetgen/Draw.h"
#include "assetgen/Palette.h"

namespace assetgen::art {

namespace {

enum class Eyes { Dot, Happy, Wink, Heart, Star, Spiral, Closed, Wide, Shades, Glasses, Half, Odd, Up, Teary };
enum class Mouth { Smile, Laugh, TongueSmile, Frown, O, Tongue, Kiss, Flat, Wavy, Cat, Yum, Wail, Smirk, Grin, Side, Big };
// Single bits, so a face can combine them with | in Face::extras. A new flag needs the next free
// bit, 4096.
enum Extra : unsigned {
    NONE = 0,
    BLUSH = 1,
    BIG_BLUSH = 2,
    TEARS = 4,
    SWEAT = 8,
    ZZZ = 16,
    HEART = 32,
    ANGRY = 64,
    SAD_BROWS = 128,
    RAISED_BROWS = 256,
    PALE = 512,
    HAT = 1024,
    ONE_BROW = 2048,
};

// One row of the table: the name ends up as the asset's mood, and the other three fields choose
// what drawFace paints.
struct Face {
    const char* name;
    Eyes eyes;
    Mouth mouth;
    unsigned extras;
};

// Position is meaning here: row i becomes file i + 1, so reordering or inserting rows renumbers
// the pictures. "cry" is the fifth row, hence 5.png, with extras 4 + 128 = 132. The size must
// agree with the loop in emoji().
const Face FACES[27] = {
    {"smile", Eyes::Dot, Mouth::Smile, BLUSH},
    {"laugh", Eyes::Happy, Mouth::Laugh, BLUSH},
    {"wink", Eyes::Wink, Mouth::TongueSmile, BLUSH},
    {"love", Eyes::Heart, Mouth::Smile, NONE},
    {"cry", Eyes::Closed, Mouth::Wail, TEARS | SAD_BROWS},
    {"angry", Eyes::Dot, Mouth::Frown, ANGRY},
    {"surprised", Eyes::Wide, Mouth::O, RAISED_BROWS},
    {"sleepy", Eyes::Closed, Mouth::O, ZZZ},
    {"cool", Eyes::Shades, Mouth::Smirk, NONE},
    {"tongue", Eyes::Dot, Mouth::Tongue, NONE},
    {"shy", Eyes::Happy, Mouth::Wavy, BIG_BLUSH},
    {"kiss", Eyes::Happy, Mouth::Kiss, HEART | BLUSH},
    {"sad", Eyes::Dot, Mouth::Frown, SAD_BROWS},
    {"giggle", Eyes::Happy, Mouth::Cat, BLUSH},
    {"starstruck", Eyes::Star, Mouth::Big, NONE},
    {"dizzy", Eyes::Spiral, Mouth::Wavy, NONE},
    {"nervous", Eyes::Dot, Mouth::Flat, SWEAT},
    {"yummy", Eyes::Happy, Mouth::Yum, BLUSH},
    {"proud", Eyes::Closed, Mouth::Smirk, RAISED_BROWS},
    {"grin", Eyes::Dot, Mouth::Grin, NONE},
    {"scared", Eyes::Wide, Mouth::Wavy, PALE | SWEAT},
    {"nerd", Eyes::Glasses, Mouth::Grin, NONE},
    {"calm", Eyes::Closed, Mouth::Smile, BLUSH},
    {"silly", Eyes::Odd, Mouth::Tongue, NONE},
    {"thinking", Eyes::Up, Mouth::Side, ONE_BROW},
    {"bored", Eyes::Half, Mouth::Flat, NONE},
    {"party", Eyes::Happy, Mouth::Big, HAT | BLUSH},
};

// Shared by line() and dotEye(), so brows, mouth strokes and pupils change together.
const Rgb FEATURE = hex("#5a3320");
const Rgb TONGUE = hex("#ff7f8f");
const Rgb MOUTH_IN = hex("#8a3b2e");
const Rgb TEAR = hex("#6ec6f5");

// Strokes whatever path the caller has built and clears it, so the next shape starts afresh. The
// colour, width and round caps stay set on the context afterwards. Strokes in another colour can't
// go through here, which is why some parts below call cairo_stroke themselves.
void line(cairo_t* cr, double width) {
    setColor(cr, FEATURE);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Two mirrored curves run from the bottom tip to the notch and back. With s = 8 and cy = 42 the
// tip is at 49.2 and the notch at 39.2; cy is therefore not the exact middle of the shape.
void heartAt(cairo_t* cr, double cx, double cy, double s, Rgb color) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 1.0, cy - s * 1.0, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_fill(cr);
}

void starAt(cairo_t* cr, double cx, double cy, double r, Rgb color) {
    // Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of it. Starting at
    // -pi/2 puts the first point at the top, because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        double rr = i % 2 ? r * 0.45 : r;
        double a = -M_PI / 2 + i * M_PI / 5;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline has the same colour as the fill; its round joins blunt the points and add 0.8 to
    // the size all round.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// Draws an oval pupil with a white highlight at its upper left. The highlight's offset and radius
// are fractions of rx and ry, so it shrinks with the eye: at the default size it sits 1.38 left
// and 2.48 up, with radius about 1.75.
void dotEye(cairo_t* cr, double x, double y, double rx = 4.6, double ry = 6.2) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    // Cairo keeps the path in device space, so the oval survives the restore. The scale has to go
    // before the highlight is placed, since that uses plain canvas coordinates.
    cairo_restore(cr);
    setColor(cr, FEATURE);
    cairo_fill(cr);
    circle(cr, x - rx * 0.3, y - ry * 0.4, rx * 0.38);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// The control points sit above the ends, so the curve arches up, to y - 3.25 at its middle.
// closedEye() is the same idea turned over, sagging to y + 3.5.
void happyEye(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 6, y + 2);
    cairo_curve_to(cr, x - 4, y - 5, x + 4, y - 5, x + 6, y + 2);
    line(cr, 3.4);
}

void closedEye(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 6, y - 1);
    cairo_curve_to(cr, x - 4, y + 5, x + 4, y + 5, x + 6, y - 1);
    line(cr, 3.2);
}

// The two eyes sit 14 units either side of x = 48, the face's centre line. Brows, tears and blush
// in extras() use their own fixed coordinates, so moving the eyes here means moving those too.
void eyes(cairo_t* cr, Eyes kind) {
    const double lx = 34, rx = 62, y = 42;
    switch (kind) {
    case Eyes::Dot:
        dotEye(cr, lx, y);
        dotEye(cr, rx, y);
        break;
    case Eyes::Happy:
        happyEye(cr, lx, y);
        happyEye(cr, rx, y);
        break;
    case Eyes::Wink:
        dotEye(cr, lx, y);
        cairo_move_to(cr, rx - 6, y - 4);
        cairo_line_to(cr, rx + 5, y);
        cairo_line_to(cr, rx - 6, y + 4);
        line(cr, 3.2);
        break;
    case Eyes::Heart:
        heartAt(cr, lx, y, 8, hex("#f0415e"));
        heartAt(cr, rx, y, 8, hex("#f0415e"));
        break;
    case Eyes::Star:
        starAt(cr, lx, y, 9, hex("#ff9d1c"));
        starAt(cr, rx, y, 9, hex("#ff9d1c"));
        break;
    case Eyes::Spiral:
        for (double cx : {lx, rx}) {
            for (int i = 0; i <= 40; ++i) {
                // Two full turns in 40 straight steps while the radius grows from 1 to 8. Halfway,
                // at i = 20, one turn is done and the radius is 4.5.
                double t = i / 40.0, a = t * 4 * M_PI, r = 1 + t * 7;
                double px = cx + r * std::cos(a), py = y + r * std::sin(a);
                if (i == 0) cairo_move_to(cr, px, py);
                else cairo_line_to(cr, px, py);
            }
            line(cr, 2.2);
        }
        break;
    case Eyes::Closed:
        closedEye(cr, lx, y);
        closedEye(cr, rx, y);
        break;
    case Eyes::Wide:
        for (double cx : {lx, rx}) {
            circle(cr, cx, y, 8.5);
            cairo_set_source_rgb(cr, 1, 1, 1);
            // Preserving the path lets the next call outline the same circle. The pupil comes last
            // so that it lies on top of the white.
            cairo_fill_preserve(cr);
            line(cr, 2);
            dotEye(cr, cx, y + 1, 3.6, 4.2);
        }
        break;
    case Eyes::Shades: {
        // The bar goes down before the lenses, which then hide most of it. What remains is the
        // bridge from x = 46 to 50 and a short stub beyond each outer edge.
        cairo_move_to(cr, 20, 37);
        cairo_line_to(cr, 76, 37);
        line(cr, 3);
        for (double cx : {lx, rx}) {
            cairo_move_to(cr, cx - 12, 36);
            cairo_line_to(cr, cx + 12, 36);
            cairo_curve_to(cr, cx + 12, 50, cx + 6, 52, cx, 52);
            cairo_curve_to(cr, cx - 6, 52, cx - 12, 50, cx - 12, 36);
            cairo_close_path(cr);
            setColor(cr, hex("#2e2a3a"));
            cairo_fill(cr);
            cairo_move_to(cr, cx - 7, 40);
            cairo_line_to(cr, cx - 2, 40);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
            cairo_set_line_width(cr, 2.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        break;
    }
    case Eyes::Glasses:
        for (double cx : {lx, rx}) {
            circle(cr, cx, y, 10.5);
            // Half-transparent white lets the skin colour show through the lens.
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
            cairo_fill_preserve(cr);
            line(cr, 3);
            dotEye(cr, cx, y + 1, 3.4, 4.4);
        }
        // The bridge starts and ends on the frames' edges, at x = 44.5 and 51.5, because 10.5 is
        // the lens radius. Change the two together.
        cairo_move_to(cr, lx + 10.5, y - 1);
        cairo_curve_to(cr, 46, y - 4, 50, y - 4, rx - 10.5, y - 1);
        line(cr, 3);
        break;
    case Eyes::Half:
        for (double cx : {lx, rx}) {
            cairo_move_to(cr, cx - 7, y);
            cairo_line_to(cr, cx + 7, y);
            line(cr, 3);
            // With y pointing down, angles 0 to pi cover the lower half. The fill closes the shape
            // along the lid line, leaving a half-covered pupil.
            cairo_arc(cr, cx, y, 4.2, 0, M_PI);
            setColor(cr, FEATURE);
            cairo_fill(cr);
        }
        break;
    case Eyes::Odd:
        dotEye(cr, lx, y, 3.6, 4.6);
        circle(cr, rx, y - 1, 9);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        line(cr, 2);
        // The pupil is 2 right of and 2 below its ring's centre, so this eye looks away while the
        // smaller left one stares ahead.
        dotEye(cr, rx + 2, y + 1, 4, 4.6);
        break;
    case Eyes::Up:
        // Both eyes move 2 right and 3 up as a whole; there is no white to shift a pupil within.
        dotEye(cr, lx + 2, y - 3);
        dotEye(cr, rx + 2, y - 3);
        break;
    case Eyes::Teary:
        break;
    }
}

// Shapes are placed relative to (48, 62), on the face's centre line. Where strokes and fills
// overlap, the order within a case decides which one stays visible.
void mouth(cairo_t* cr, Mouth kind) {
    const double cx = 48, y = 62;
    switch (kind) {
    case Mouth::Smile:
        cairo_move_to(cr, cx - 13, y - 2);
        cairo_curve_to(cr, cx - 7, y + 8, cx + 7, y + 8, cx + 13, y - 2);
        line(cr, 3.4);
        break;
    case Mouth::Laugh:
    case Mouth::Big: {
        // The two open mouths differ just in half-width, 34 units across for Big against 32 for
        // Laugh.
        const double w = kind == Mouth::Big ? 17 : 16;
        cairo_move_to(cr, cx - w, y - 4);
        cairo_line_to(cr, cx + w, y - 4);
        cairo_curve_to(cr, cx + w, y + 14, cx - w, y + 14, cx - w, y - 4);
        cairo_close_path(cr);
        setColor(cr, MOUTH_IN);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        circle(cr, cx, y + 12, 9);
        setColor(cr, TONGUE);
        cairo_fill(cr);
        cairo_restore(cr);
        line(cr, 2.6);
        break;
    }
    case Mouth::TongueSmile:
        cairo_move_to(cr, cx - 13, y - 2);
        cairo_curve_to(cr, cx - 7, y + 7, cx + 7, y + 7, cx + 13, y - 2);
        line(cr, 3.2);
        // The tongue is drawn after the smile so that its fill covers the part of the lip line it
        // hangs from.
        cairo_move_to(cr, cx + 1, y + 4);
        cairo_line_to(cr, cx + 10, y + 1);
        cairo_curve_to(cr, cx + 13, y + 10, cx + 6, y + 14, cx + 3, y + 10);
        cairo_close_path(cr);
        setColor(cr, TONGUE);
        cairo_fill_preserve(cr);
        line(cr, 2);
        break;
    case Mouth::Frown:
        cairo_move_to(cr, cx - 11, y + 6);
        cairo_curve_to(cr, cx - 6, y - 2, cx + 6, y - 2, cx + 11, y + 6);
        line(cr, 3.4);
        break;
    case Mouth::O:
        cairo_save(cr);
        cairo_translate(cr, cx, y + 3);
        cairo_scale(cr, 5.5, 7);
        circle(cr, 0, 0, 1);
        // The scale is undone before the outline is stroked. Otherwise the pen would be scaled
        // too, and a width of 2.4 would come out as 13.2 across and 16.8 down.
        cairo_restore(cr);
        setColor(cr, MOUTH_IN);
        cairo_fill_preserve(cr);
        line(cr, 2.4);
        break;
    case Mouth::Tongue:
        cairo_move_to(cr, cx - 12, y);
        cairo_line_to(cr, cx + 12, y);
        line(cr, 3.2);
        // The tongue starts one unit below the lip line's centre and so overlaps its lower half,
        // which leaves no gap between them.
        cairo_move_to(cr, cx - 7, y + 1);
        cairo_line_to(cr, cx + 7, y + 1);
        cairo_curve_to(cr, cx + 8, y + 16, cx - 8, y + 16, cx - 7, y + 1);
        cairo_close_path(cr);
        setColor(cr, TONGUE);
        cairo_fill_preserve(cr);
        line(cr, 2);
        cairo_move_to(cr, cx, y + 3);
        cairo_line_to(cr, cx, y + 8);
        // The crease needs its own colour, so it skips line(), but it still gets the round caps
        // that the line() call just above left on the context.
        cairo_set_source_rgba(cr, 0.75, 0.3, 0.35, 0.8);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        break;
    case Mouth::Kiss:
        // Two bulges to the right meet at (cx, y + 1) and form a shape like a 3.
        cairo_move_to(cr, cx - 2, y - 6);
        cairo_curve_to(cr, cx + 7, y - 6, cx + 7, y + 1, cx, y + 1);
        cairo_curve_to(cr, cx + 7, y + 1, cx + 7, y + 8, cx - 2, y + 8);
        line(cr, 3.2);
        break;
    case Mouth::Flat:
        cairo_move_to(cr, cx - 10, y + 2);
        cairo_line_to(cr, cx + 10, y + 2);
        line(cr, 3.4);
        break;
    case Mouth::Wavy:
        // Four pieces of 7 units span cx - 14 to cx + 14. Their joints all lie at y + 3, while the
        // control points alternate between y - 3 and y + 9, giving crest, trough, crest, trough.
        // The first piece has controls at cx - 12 and cx - 9 and ends at cx - 7.
        cairo_move_to(cr, cx - 14, y + 3);
        for (int i = 1; i <= 4; ++i)
            cairo_curve_to(cr, cx - 14 + 7 * i - 5, y + (i % 2 ? -3 : 9), cx - 14 + 7 * i - 2, y + (i % 2 ? -3 : 9),
                           cx - 14 + 7 * i, y + 3);
        line(cr, 3);
        break;
    case Mouth::Cat:
        cairo_move_to(cr, cx - 12, y - 1);
        // Two sagging curves meet in a cusp at (cx, y), the middle of the muzzle.
        cairo_curve_to(cr, cx - 10, y + 6, cx - 2, y + 6, cx, y);
        cairo_curve_to(cr, cx + 2, y + 6, cx + 10, y + 6, cx + 12, y - 1);
        line(cr, 3.2);
        break;
    case Mouth::Yum:
        cairo_move_to(cr, cx - 13, y - 2);
        cairo_curve_to(cr, cx - 7, y + 7, cx + 7, y + 7, cx + 13, y - 2);
        line(cr, 3.2);
        // The tongue curls up past the right end of the smile, reaching x = cx + 17 where the
        // smile stops at cx + 13.
        cairo_move_to(cr, cx + 4, y + 4);
        cairo_curve_to(cr, cx + 10, y + 4, cx + 16, y, cx + 17, y - 5);
        cairo_curve_to(cr, cx + 21, y + 2, cx + 14, y + 10, cx + 6, y + 8);
        cairo_close_path(cr);
        setColor(cr, TONGUE);
        cairo_fill_preserve(cr);
        line(cr, 2);
        break;
    case Mouth::Wail:
        cairo_move_to(cr, cx - 12, y + 10);
        // The controls lie above the ends, so the top is a dome peaking at y - 2, and closing the
        // path gives the flat bottom.
        cairo_curve_to(cr, cx - 12, y - 6, cx + 12, y - 6, cx + 12, y + 10);
        cairo_close_path(cr);
        setColor(cr, MOUTH_IN);
        cairo_fill_preserve(cr);
        line(cr, 2.6);
        break;
    case Mouth::Smirk:
        cairo_move_to(cr, cx - 10, y + 3);
        // The left end is 6 units lower than the right, which makes the smile one-sided.
        cairo_curve_to(cr, cx - 2, y + 6, cx + 8, y + 4, cx + 13, y - 3);
        line(cr, 3.4);
        break;
    case Mouth::Grin:
        cairo_move_to(cr, cx - 16, y - 3);
        cairo_line_to(cr, cx + 16, y - 3);
        cairo_curve_to(cr, cx + 15, y + 11, cx - 15, y + 11, cx - 16, y - 3);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_move_to(cr, cx - 17, y + 2.5);
        cairo_line_to(cr, cx + 17, y + 2.5);
        for (double x : {cx - 8.0, cx, cx + 8.0}) {
            cairo_move_to(cr, x, y - 4);
            cairo_line_to(cr, x, y + 12);
        }
        setColor(cr, hex("#d9b9a6"));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_restore(cr);
        line(cr, 2.6);
        break;
    case Mouth::Side:
        // The stroke runs from cx - 2 to cx + 13, so the mouth is pushed to the right of the face.
        cairo_move_to(cr, cx - 2, y + 4);
        cairo_curve_to(cr, cx + 4, y + 2, cx + 9, y + 2, cx + 13, y + 3);
        line(cr, 3.2);
        break;
    }
}

// Flags are tested one by one and may be combined. Because this runs after eyes() and mouth(), its
// shapes cover theirs, and later blocks here cover earlier ones.
void extras(cairo_t* cr, unsigned e) {
    if (e & (BLUSH | BIG_BLUSH)) {
        // If both blush bits are set, the big one wins for size and strength alike. Its oval is 8
        // by 4.96, against 6 by 3.72 for the small one.
        const double r = e & BIG_BLUSH ? 8 : 6;
        for (double x : {24.0, 72.0}) {
            cairo_save(cr);
            cairo_translate(cr, x, 55);
            cairo_scale(cr, r, r * 0.62);
            circle(cr, 0, 0, 1);
            cairo_restore(cr);
            cairo_set_source_rgba(cr, 1, 0.45, 0.5, e & BIG_BLUSH ? 0.55 : 0.4);
            cairo_fill(cr);
        }
    }
    if (e & ANGRY) {
        // The inner ends are lower (36) than the outer ones (30), so the brows slant down to the
        // nose. The same flag also turns the skin orange in drawFace().
        cairo_move_to(cr, 25, 30);
        cairo_line_to(cr, 40, 36);
        cairo_move_to(cr, 71, 30);
        cairo_line_to(cr, 56, 36);
        line(cr, 3.6);
        // A little cross vein on the forehead.
        for (int k = 0; k < 4; ++k) {
            // Four strokes on the diagonals run from 2.5 to 6.5 units out of (70, 20), leaving the
            // middle open.
            double a = k * M_PI / 2 + M_PI / 4;
            cairo_move_to(cr, 70 + 2.5 * std::cos(a), 20 + 2.5 * std::sin(a));
            cairo_line_to(cr, 70 + 6.5 * std::cos(a), 20 + 6.5 * std::sin(a));
        }
        setColor(cr, hex("#e0303e"));
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    if (e & SAD_BROWS) {
        // The reverse slant of the angry brows: inner ends up at 28, outer ends down at 32.
        cairo_move_to(cr, 26, 32);
        cairo_line_to(cr, 39, 28);
        cairo_move_to(cr, 70, 32);
        cairo_line_to(cr, 57, 28);
        line(cr, 3);
    }
    if (e & RAISED_BROWS) {
        for (double cx : {34.0, 62.0}) {
            cairo_move_to(cr, cx - 7, 28);
            cairo_curve_to(cr, cx - 3, 24, cx + 3, 24, cx + 7, 28);
        }
        line(cr, 2.8);
    }
    if (e & ONE_BROW) {
        // The right brow is arched and the left one is flat and lower; both are in one path and
        // share a stroke.
        cairo_move_to(cr, 56, 27);
        cairo_curve_to(cr, 60, 23, 66, 23, 70, 27);
        cairo_move_to(cr, 27, 32);
        cairo_line_to(cr, 40, 32);
        line(cr, 2.8);
    }
    if (e & TEARS) {
        for (double x : {30.0, 66.0}) {
            // Mirrors the tear so that it bulges away from the nose: at x = 30 the factor is -1,
            // at x = 66 it is 1. The stream begins at y = 47, just under the eyes.
            double sx = x < 48 ? -1 : 1;
            cairo_move_to(cr, x, 47);
            cairo_curve_to(cr, x + sx * 2, 58, x + sx * 4, 68, x + sx * 3, 78);
            cairo_curve_to(cr, x + sx * 10, 76, x + sx * 10, 60, x + sx * 6, 47);
            cairo_close_path(cr);
            setColor(cr, TEAR, 0.9);
            cairo_fill(cr);
        }
    }
    if (e & SWEAT) {
        cairo_move_to(cr, 76, 18);
        cairo_curve_to(cr, 74, 24, 70, 27, 70, 31);
        // Going backwards from pi to 0 passes through pi/2, which is the bottom when y points
        // down, so the arc rounds off the drop. A forward arc would cross over the top instead.
        cairo_arc_negative(cr, 76, 31, 6, M_PI, 0);
        cairo_curve_to(cr, 82, 27, 78, 24, 76, 18);
        cairo_close_path(cr);
        setColor(cr, TEAR);
        cairo_fill(cr);
        circle(cr, 74, 31, 1.6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    if (e & ZZZ) {
        // The lambda just adds to the path, so both letters are painted by the single stroke
        // below. The second is smaller and higher, as if drifting off.
        auto z = [&](double x, double y, double s) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + s, y);
            cairo_line_to(cr, x, y + s);
            cairo_line_to(cr, x + s, y + s);
        };
        z(68, 12, 9);
        z(80, 4, 6);
        setColor(cr, hex("#6a7fd8"));
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    if (e & HEART) heartAt(cr, 72, 66, 7, hex("#f0415e"));
    if (e & HAT) {
        // The hat comes last in this function, so it overlaps the face's upper left rim and
        // anything painted there before.
        cairo_move_to(cr, 25, 23);
        cairo_line_to(cr, 39, 5);
        cairo_line_to(cr, 53, 16);
        cairo_close_path(cr);
        setColor(cr, pal::SKY);
        cairo_fill_preserve(cr);
        setColor(cr, darken(pal::SKY, 0.3));
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Spelling out std::pair for the first dot gives the list its element type, which the
        // other two bare braces then take.
        for (auto [x, y] : {std::pair{35.0, 16.0}, {44.0, 15.0}, {40.0, 10.0}}) {
            circle(cr, x, y, 1.8);
            setColor(cr, pal::SUNNY);
            cairo_fill(cr);
        }
        // Centred on the hat's tip, so it hides the corner where the outline meets.
        circle(cr, 39, 5, 3.6);
        setColor(cr, pal::CORAL);
        cairo_fill(cr);
    }
}

// Paints from back to front: shadow, skin, pale tint, rim, glint, then features. The disc covers 8
// to 88 across and 9 to 89 down, and the margin left on the 96 canvas holds the shadow, the hat
// and the sleep letters.
Image drawFace(const Face& f) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    const double cx = 48, cy = 49, r = 40;
    softShadow(c, [&](cairo_t* m) {
        cairo_arc(m, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(m);
    }, 0, 2.5, 4, pal::SHADOW, 0.3);

    Rgb light = hex("#ffe477"), deep = hex("#ffbf3a"), rim = hex("#e39a2b");
    if (f.extras & ANGRY) {
        light = hex("#ffb36b");
        deep = hex("#ff7a45");
        rim = hex("#d65a2e");
    }
    // The inner circle is shifted up and left of the centre, so the light colour gathers there and
    // the deep one is reached at the disc's edge.
    cairo_pattern_t* fill = cairo_pattern_create_radial(cx - 12, cy - 16, 4, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(fill, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, deep.r, deep.g, deep.b);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, fill);
    // The disc's path is kept on purpose: the pale tint clips to it and the rim strokes it.
    cairo_fill_preserve(cr);
    // Releasing the pattern here is fine, as the context holds its own reference once it is the
    // source.
    cairo_pattern_destroy(fill);
    if (f.extras & PALE) {
        cairo_save(cr);
        // The clip keeps cairo_paint from tinting the whole canvas, and the restore lifts it again
        // before the features are drawn. Neither paint nor restore touches the path, so the rim
        // can still be stroked afterwards.
        cairo_clip_preserve(cr);
        // The tint runs from the top of the disc (y = 9) to its centre (y = 49), where it reaches
        // zero alpha; below that the skin keeps its normal colour.
        cairo_pattern_t* pale = cairo_pattern_create_linear(0, cy - r, 0, cy);
        cairo_pattern_add_color_stop_rgba(pale, 0, 0.45, 0.6, 0.95, 0.75);
        cairo_pattern_add_color_stop_rgba(pale, 1, 0.45, 0.6, 0.95, 0);
        cairo_set_source(cr, pale);
        cairo_paint(cr);
        cairo_pattern_destroy(pale);
        cairo_restore(cr);
    }
    // Stroked after the fills so they can't cover the inner half of the line, which reaches 1.25
    // units each side of the disc's edge.
    setColor(cr, rim);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A soft glint on the upper left.
    cairo_save(cr);
    // These apply to the circle in reverse order: it is stretched to 10 by 5, tilted, then moved
    // to (30, 25). Swapping the scale and rotation would skew the oval.
    cairo_translate(cr, cx - 18, cy - 24);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 10, 5);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);

    eyes(cr, f.eyes);
    mouth(cr, f.mouth);
    extras(cr, f.extras);
    return c.toImage();
}

} // namespace

void emoji(AssetList& out) {
    // Numbers start at 1 while the table starts at 0, so the file name and the "number" entry both
    // use i + 1 and must stay in step.
    for (int i = 0; i < 27; ++i) {
        Asset a{std::to_string(i + 1) + ".png", drawFace(FACES[i]), {}};
        a.extra["number"] = i + 1;
        a.extra["mood"] = FACES[i].name;
        out.push_back(std::move(a));
    }
}

} // namespace assetgen::art
