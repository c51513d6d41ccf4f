// Stamp shapes: white masks the board tints, and coloured previews for the stamp bar.
#include <array>
#include <cmath>

#include "assetgen/Art.h"
#include "assetgen/Draw.h"
#include "assetgen/Palette.h"

namespace assetgen::art {

namespace {

// Draws parts in their colours, or all in white for a mask; holes are cut either way.
struct Pen {
    cairo_t* cr;
    // When set, the colour arguments are ignored and parts are painted white. Only the alpha of
    // that drawing is kept later, so parts that touch merge into one shape unless a hole separates
    // them.
    bool mask;
    void fill(Rgb c) const {
        if (mask) cairo_set_source_rgb(cr, 1, 1, 1);
        else setColor(cr, c);
        cairo_fill(cr);
    }
    // The outline has the fill's own colour: it rounds the corners and grows the shape by half of
    // width, 5 units for the star's 10.
    void fillStroke(Rgb c, double width) const {
        if (mask) cairo_set_source_rgb(cr, 1, 1, 1);
        else setColor(cr, c);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
    void stroke(Rgb c, double width) const {
        if (mask) cairo_set_source_rgb(cr, 1, 1, 1);
        else setColor(cr, c);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // CLEAR erases whatever has been painted so far inside the path. Parts added later are not
    // cut, so the order of calls in a shape matters. The restore brings back the normal operator
    // for the next fill.
    void hole() const {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Erases a line along the path instead of its inside, which makes the grooves that stay
    // visible in a one-colour mask.
    void holeStroke(double width) const {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
};

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        // Five points give ten corners 36 degrees apart, starting with a tip straight up. The path
        // is only laid down; the caller paints it.
        double a = -M_PI / 2 + i * M_PI / points;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Each shape is drawn in a 100 x 100 box.
void star(const Pen& p) {
    // The centre is at 54 because a five-pointed star reaches less far down than up: the tips run
    // from y = 14 to about 86, which is centred on the box.
    starPath(p.cr, 50, 54, 40, 18, 5);
    p.fillStroke(pal::SUNNY, 10);
}

void heart(const Pen& p) {
    cairo_t* cr = p.cr;
    // Starts and ends at the bottom tip, with the left half going up and the right half its mirror
    // image about x = 50.
    cairo_move_to(cr, 50, 88);
    cairo_curve_to(cr, 16, 64, 4, 44, 14, 27);
    cairo_curve_to(cr, 24, 10, 44, 12, 50, 28);
    cairo_curve_to(cr, 56, 12, 76, 10, 86, 27);
    cairo_curve_to(cr, 96, 44, 84, 64, 50, 88);
    cairo_close_path(cr);
    p.fill(pal::BERRY);
}

void flower(const Pen& p) {
    cairo_t* cr = p.cr;
    for (int k = 0; k < 5; ++k) {
        double a = -M_PI / 2 + k * 2 * M_PI / 5;
        circle(cr, 50 + 25 * std::cos(a), 52 + 25 * std::sin(a), 18);
    }
    p.fill(pal::PINK);
    circle(cr, 50, 52, 18.5);
    // This clears the ring from radius 16.75 to 20.25, so the yellow centre of radius 15 stays
    // apart from the petals in the mask.
    p.holeStroke(3.5);
    circle(cr, 50, 52, 15);
    p.fill(pal::SUNNY);
}

void cloud(const Pen& p) {
    cairo_t* cr = p.cr;
    circle(cr, 32, 56, 18);
    circle(cr, 52, 42, 25);
    circle(cr, 72, 54, 19);
    roundRect(cr, 14, 52, 74, 30, 15);
    p.fill(hex("#bfe3fb"));
}

void sun(const Pen& p) {
    cairo_t* cr = p.cr;
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        double c = std::cos(a), s = std::sin(a);
        // (ox, oy) is at right angles to the ray and gives its base a width of 14. For k = 0 the
        // corners are (84, 57), (95, 50) and (84, 43).
        double ox = -s, oy = c;
        cairo_move_to(cr, 50 + 34 * c + 7 * ox, 50 + 34 * s + 7 * oy);
        cairo_line_to(cr, 50 + 45 * c, 50 + 45 * s);
        cairo_line_to(cr, 50 + 34 * c - 7 * ox, 50 + 34 * s - 7 * oy);
        cairo_close_path(cr);
    }
    p.fillStroke(pal::TANGERINE, 5);
    // The disc ends at 26, while the stroked rays begin at 34 - 2.5 = 31.5, so a gap separates
    // them without any cutting.
    circle(cr, 50, 50, 26);
    p.fill(pal::SUNNY);
}

void moon(const Pen& p) {
    cairo_t* cr = p.cr;
    circle(cr, 48, 52, 38);
    p.fill(hex("#ffe27a"));
    // Cutting a second, shifted disc leaves the crescent. The small star partly lies in the
    // cleared area and so has to come after the cut.
    circle(cr, 66, 40, 31);
    p.hole();
    starPath(cr, 77, 60, 10, 4.5, 5);
    p.fillStroke(pal::SUNNY, 3);
}

void leaf(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 18, 82);
    cairo_curve_to(cr, 14, 42, 42, 14, 88, 12);
    cairo_curve_to(cr, 88, 56, 62, 86, 18, 82);
    cairo_close_path(cr);
    p.fill(pal::LEAF);
    cairo_move_to(cr, 26, 74);
    cairo_curve_to(cr, 42, 54, 58, 38, 78, 22);
    p.holeStroke(4);
    for (double t : {0.35, 0.6}) {
        // Side veins start on the straight line between the ends of the main vein: t = 0.35 gives
        // (44.2, 55.8).
        double x = 26 + (78 - 26) * t, y = 74 + (22 - 74) * t;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 4, y - 15);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 15, y + 4);
    }
    p.holeStroke(3);
    // The stalk is drawn after the veins are cut, so no groove runs through it.
    cairo_move_to(cr, 18, 82);
    cairo_line_to(cr, 9, 92);
    p.stroke(pal::COCOA, 5);
}

void paw(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 50, 48);
    cairo_curve_to(cr, 66, 48, 80, 64, 78, 76);
    cairo_curve_to(cr, 76, 88, 62, 86, 50, 84);
    cairo_curve_to(cr, 38, 86, 24, 88, 22, 76);
    cairo_curve_to(cr, 20, 64, 34, 48, 50, 48);
    cairo_close_path(cr);
    // The toes mirror each other about x = 50 with opposite tilts, and join the pad in one path
    // for a single fill.
    ellipse(cr, 22, 46, 9, 12, -0.4);
    ellipse(cr, 38, 26, 9.5, 12.5, -0.15);
    ellipse(cr, 62, 26, 9.5, 12.5, 0.15);
    ellipse(cr, 78, 46, 9, 12, 0.4);
    p.fill(pal::COCOA);
}

void butterfly(const Pen& p) {
    cairo_t* cr = p.cr;
    ellipse(cr, 29, 36, 22, 17, -0.55);
    ellipse(cr, 71, 36, 22, 17, 0.55);
    ellipse(cr, 33, 66, 15, 12, 0.5);
    ellipse(cr, 67, 66, 15, 12, -0.5);
    p.fill(pal::LILAC);
    for (auto [x, y, r] : {std::array<double, 3>{26, 34, 6}, {74, 34, 6}, {33, 67, 4}, {67, 67, 4}}) {
        circle(cr, x, y, r);
        p.hole();
    }
    roundRect(cr, 44.5, 24, 11, 58, 5.5);
    // The clear line reaches 2 units beyond this outline, to x = 42.5 on the left, while the body
    // starts at 45.5. That leaves a 3 unit gap between wings and body.
    p.holeStroke(4);
    roundRect(cr, 45.5, 25, 9, 56, 4.5);
    p.fill(pal::INK);
    cairo_move_to(cr, 48, 26);
    cairo_curve_to(cr, 46, 16, 40, 12, 36, 10);
    cairo_move_to(cr, 52, 26);
    cairo_curve_to(cr, 54, 16, 60, 12, 64, 10);
    p.stroke(pal::INK, 3);
}

void fish(const Pen& p) {
    cairo_t* cr = p.cr;
    cairo_move_to(cr, 68, 50);
    cairo_line_to(cr, 92, 30);
    cairo_line_to(cr, 90, 70);
    cairo_close_path(cr);
    p.fillStroke(pal::TANGERINE, 8);
    // The body goes over the tail's point, then the eye and gill are cut through it.
    ellipse(cr, 44, 50, 33, 23);
    p.fill(pal::SKY);
    circle(cr, 28, 45, 5.5);
    p.hole();
    cairo_move_to(cr, 50, 36);
    cairo_curve_to(cr, 56, 44, 56, 56, 50, 64);
    p.holeStroke(3);
}

void house(const Pen& p) {
    cairo_t* cr = p.cr;
    roundRect(cr, 64, 18, 11, 22, 2);
    p.fill(pal::COCOA);
    roundRect(cr, 22, 46, 56, 42, 4);
    p.fill(pal::TANGERINE);
    // The roof covers the foot of the chimney and the top of the walls. Door and windows are cut
    // last, when nothing can paint over them.
    cairo_move_to(cr, 12, 50);
    cairo_line_to(cr, 50, 16);
    cairo_line_to(cr, 88, 50);
    cairo_close_path(cr);
    p.fillStroke(pal::CORAL, 7);
    roundRect4(cr, 42, 62, 16, 26, 8, 8, 0, 0);
    p.hole();
    roundRect(cr, 28, 58, 10, 10, 2);
    roundRect(cr, 62, 58, 10, 10, 2);
    p.hole();
}

void tree(const Pen& p) {
    cairo_t* cr = p.cr;
    roundRect(cr, 43, 56, 14, 34, 5);
    p.fill(pal::COCOA);
    circle(cr, 50, 32, 23);
    circle(cr, 31, 48, 18);
    circle(cr, 69, 48, 18);
    circle(cr, 50, 56, 17);
    p.fill(pal::LEAF);
}

struct Shape {
    const char* name;
    void (*draw)(const Pen&);
    // Used only for the rim of the preview; the mask has no rim.
    Rgb outline;
};

// Table order is output order, and each row yields a mask followed by a preview.
const Shape SHAPES[] = {
    {"star", star, pal::GOLD_DEEP},     {"heart", heart, darken(pal::BERRY, 0.3)},
    {"flower", flower, darken(pal::PINK, 0.35)}, {"cloud", cloud, hex("#7fb8e0")},
    {"sun", sun, pal::GOLD_DEEP},       {"moon", moon, pal::GOLD_DEEP},
    {"leaf", leaf, darken(pal::LEAF, 0.35)},     {"paw", paw, darken(pal::COCOA, 0.35)},
    {"butterfly", butterfly, darken(pal::LILAC, 0.35)}, {"fish", fish, darken(pal::SKY, 0.35)},
    {"house", house, darken(pal::CORAL, 0.35)},  {"tree", tree, darken(pal::LEAF, 0.4)},
};

} // namespace

void stamps(AssetList& out) {
    for (const Shape& s : SHAPES) {
        Canvas mask(128, 128);
        // 100 units x 1.28 fill the 128 pixels exactly, with no margin.
        cairo_scale(mask.cr(), 1.28, 1.28);
        s.draw(Pen{mask.cr(), true});
        Asset m{std::string(s.name) + "_mask.png", whiteFromAlpha(alphaOf(mask), 128, 128), {}};
        m.extra["shape"] = s.name;
        m.extra["kind"] = "mask";
        out.push_back(std::move(m));

        // Preview: the coloured shape on a darker rim with a soft shadow and a glint.
        Canvas art(64, 64);
        cairo_translate(art.cr(), 6, 5);
        // The shape takes 52 pixels, from 6 to 58 across and 5 to 57 down. The margin leaves room
        // for the rim and shadow. The shift comes before the scale, so it is in pixels.
        cairo_scale(art.cr(), 0.52, 0.52);
        s.draw(Pen{art.cr(), false});
        std::vector<std::uint8_t> silhouette = alphaOf(art), rim;
        // Growing the silhouette by 2 gives the rim; the coloured art later covers its middle and
        // leaves the edge showing.
        dilateAlpha(silhouette, rim, 64, 64, 2);
        Canvas preview(64, 64);
        Canvas rimCanvas(64, 64);
        paintAlpha(rimCanvas, rim, 0, 0, s.outline, 1);
        // The shadow is cast from the rim, the widest layer, and must go down before the rim and
        // the art.
        softShadow(preview, [&](cairo_t* cr) {
            cairo_set_source_surface(cr, rimCanvas.surface(), 0, 0);
            cairo_paint(cr);
        }, 0, 2, 3, pal::SHADOW, 0.35);
        paintCanvas(preview, rimCanvas);
        paintCanvas(preview, art);
        {
            cairo_t* cr = preview.cr();
            cairo_pattern_t* glint = cairo_pattern_create_radial(22, 18, 1, 22, 18, 22);
            cairo_pattern_add_color_stop_rgba(glint, 0, 1, 1, 1, 0.55);
            cairo_pattern_add_color_stop_rgba(glint, 1, 1, 1, 1, 0);
            cairo_set_source(cr, glint);
            // An alpha-only copy of the art serves as the stencil, so the light patch stays off
            // the rim and out of the holes.
            cairo_surface_t* clip = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 64);
            cairo_t* cc = cairo_create(clip);
            cairo_set_source_surface(cc, art.surface(), 0, 0);
            cairo_paint(cc);
            cairo_destroy(cc);
            cairo_mask_surface(cr, clip, 0, 0);
            // The mask call has already drawn, so our references can go; the context holds its own
            // reference to the gradient it uses as source.
            cairo_surface_destroy(clip);
            cairo_pattern_destroy(glint);
        }
        Asset pv{std::string(s.name) + "_preview.png", preview.toImage(), {}};
        pv.extra["shape"] = s.name;
        pv.extra["kind"] = "preview";
        out.push_back(std::move(pv));
    }
}

} // namespace assetgen::art
