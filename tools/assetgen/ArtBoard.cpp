// The drawing board's chrome: paper, toolbar strip, swatch frame, slider and colour chips.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "assetgen/Art.h"
#include "assetgen/Draw.h"
#include "assetgen/Noise.h"
#include "assetgen/Palette.h"

namespace assetgen::art {

namespace {

// Paper: a warm base with gentle mottling and a few fibres. `period` makes it wrap.
Image paper(int w, int h, int period, const char* seedName, double grain) {
    // Nothing but the name feeds the seed, so changing a name changes the paper drawn.
    const std::uint64_t seed = hashName(seedName);
    const Rgb base = hex("#fbf3e3"), shade = hex("#f1e4cc");
    // The mottling is smooth: sample it every 4 pixels and interpolate.
    const int cells = std::max(4, period / 64);
    // Each pixel reads the sample after its own as well, and a size not divisible by 4 needs one
    // more. For w = 2050 the last pixel has gx = 512 and reads 513, the last index of a row of
    // 514.
    const int gw = w / 4 + 2, gh = h / 4 + 2;
    std::vector<double> coarse(std::size_t(gw) * std::size_t(gh));
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx)
            coarse[std::size_t(gy) * std::size_t(gw) + std::size_t(gx)] = tileFbm(gx * 4.0, gy * 4.0, period, cells, 3, seed);
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int gx = x / 4, gy = y / 4;
            const double fx = (x % 4) / 4.0, fy = (y % 4) / 4.0;
            auto at = [&](int i, int j) { return coarse[std::size_t(gy + j) * std::size_t(gw) + std::size_t(gx + i)]; };
            // Blends the four samples around the pixel. At x = 6 the column is 1 and fx is 0.5,
            // halfway between samples 1 and 2.
            const double m = (at(0, 0) * (1 - fx) + at(1, 0) * fx) * (1 - fy) + (at(0, 1) * (1 - fx) + at(1, 1) * fx) * fy;
            // The grain uses its own seed, so it does not follow the mottling. It is taken per
            // pixel and not from the coarse grid.
            double g = cellRandom(x, y, seed + 9) - 0.5;
            // Up to 0.35 the paper keeps its base colour; above that the shade comes in, so that m
            // = 0.85 mixes in 0.7 of it.
            Rgb c = mix(base, shade, std::clamp((m - 0.35) * 1.4, 0.0, 1.0));
            c = lighten(c, g * grain);
            std::uint8_t* p = img.at(x, y);
            // Clamped before the conversion, because a value above 255 would wrap round to a dark
            // one in eight bits.
            p[0] = std::uint8_t(std::lround(std::clamp(c.r, 0.0, 1.0) * 255));
            p[1] = std::uint8_t(std::lround(std::clamp(c.g, 0.0, 1.0) * 255));
            p[2] = std::uint8_t(std::lround(std::clamp(c.b, 0.0, 1.0) * 255));
            p[3] = 255;
        }
    return img;
}

// The caller owns the canvas returned; both callers put it straight into a unique_ptr.
Canvas* canvasFrom(const Image& img) {
    auto* c = new Canvas(img.width, img.height);
    // Cairo requires a flush before its pixels are touched directly, and cairo_surface_mark_dirty
    // afterwards so that it sees the change.
    cairo_surface_flush(c->surface());
    unsigned char* data = cairo_image_surface_get_data(c->surface());
    // The stride is in bytes and may be more than four per pixel, so rows are found through it and
    // not through the width.
    const int stride = cairo_image_surface_get_stride(c->surface());
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.at(x, y);
            // Each pixel is written as a whole 32-bit word with alpha in the top byte, which is
            // how cairo defines it on either byte order. Alpha is forced to full, so the colours
            // need no premultiplying.
            reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride))[x] =
                0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    cairo_surface_mark_dirty(c->surface());
    return c;
}

void fibres(const Canvas& c, const char* seedName, int count, int period) {
    cairo_t* cr = c.cr();
    // The values are drawn from one sequence, so adding, removing or reordering a draw below
    // changes every later fibre.
    Rng rng(seedName);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A wrapping tile draws each fibre in the neighbouring copies too.
    std::vector<std::pair<int, int>> offsets = {{0, 0}};
    // A period of 0 leaves the fibre itself; otherwise the eight neighbouring tiles are added.
    if (period > 0)
        for (int dy = -period; dy <= period; dy += period)
            for (int dx = -period; dx <= period; dx += period)
                if (dx || dy) offsets.emplace_back(dx, dy);
    for (int i = 0; i < count; ++i) {
        const double x = rng.uniform() * c.width(), y = rng.uniform() * c.height();
        const double a = rng.uniform() * M_PI, len = rng.range(8, 26);
        const double bend = rng.range(-6, 6), alpha = rng.range(0.06, 0.16);
        const bool dark = rng.uniform() < 0.5;
        const double width = rng.range(0.8, 1.4);
        // All random values are drawn before this loop, so the copies are identical and meet at
        // the seam. In a 256 tile, a level fibre from x = 250 to 270 is also drawn from -6 to 14,
        // which puts its cut-off end at the left edge.
        for (const auto& [dx, dy] : offsets) {
            const double px = x + dx, py = y + dy;
            cairo_move_to(cr, px, py);
            // The first control point is pushed sideways by bend, at a right angle to the fibre;
            // the second lies on the straight line, so the curve flattens out towards its end.
            cairo_curve_to(cr, px + std::cos(a) * len * 0.5 - std::sin(a) * bend,
                           py + std::sin(a) * len * 0.5 + std::cos(a) * bend, px + std::cos(a) * len * 0.7,
                           py + std::sin(a) * len * 0.7, px + std::cos(a) * len, py + std::sin(a) * len);
            if (dark) cairo_set_source_rgba(cr, 0.62, 0.48, 0.32, alpha);
            else cairo_set_source_rgba(cr, 1, 1, 1, alpha * 2.5);
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
        }
    }
}

void boardBackground(AssetList& out) {
    // Mottling only at full size (grain would cost megabytes); the tile carries the fine grain.
    std::unique_ptr<Canvas> c(canvasFrom(paper(2048, 1536, 2048, "board_bg", 0.0)));
    fibres(*c, "board_bg_fibres", 900, 0);
    // A soft vignette towards the edges, like a sheet under a lamp.
    cairo_t* cr = c->cr();
    // Clear inside the inner circle, then darker outwards. The corners are 1280 from the centre
    // and the outer radius is 1400, so the full 0.12 is never quite reached.
    cairo_pattern_t* v = cairo_pattern_create_radial(1024, 700, 500, 1024, 768, 1400);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.55, 0.38, 0.22, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.55, 0.38, 0.22, 0.12);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this gives up just the one made here.
    cairo_pattern_destroy(v);
    out.push_back({"board_bg.png", c->toImage(), {}});

    // Paper and fibres both wrap at 256, the size of the tile. With any other period the seams
    // would show when it is repeated.
    std::unique_ptr<Canvas> tile(canvasFrom(paper(256, 256, 256, "paper_tile", 0.05)));
    fibres(*tile, "paper_tile_fibres", 60, 256);
    Asset t{"paper_tile.png", tile->toImage(), {}};
    t.extra["tile"] = true;
    out.push_back(std::move(t));
}

void toolbar(AssetList& out) {
    const int w = 2048, h = 150;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Hangs from the top edge: only the bottom corners are round.
    auto strip = [&](cairo_t* m, double inset, double bottom) {
        // The shape begins 40 above the picture, and its lower edge is at bottom - inset: 128 for
        // the rim, 122 for the white and 110 for the face.
        roundRect4(m, inset, -40, w - 2 * inset, bottom + 40 - inset, 0, 0, 44, 44);
    };
    softShadow(c, [&](cairo_t* m) {
        strip(m, 4, 132);
        cairo_fill(m);
    }, 0, 4, 8, pal::SHADOW, 0.3);
    // Rim, white border and face are painted from the outside in, each covering the middle of the
    // one before.
    strip(cr, 4, 132);
    setColor(cr, darken(pal::TANGERINE, 0.2));
    cairo_fill(cr);
    strip(cr, 4, 126);
    setColor(cr, pal::WHITE);
    cairo_fill(cr);
    strip(cr, 10, 120);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 120);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.87, 0.68);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A row of little scallops along the lower edge.
    cairo_save(cr);
    strip(cr, 10, 120);
    cairo_clip(cr);
    // The circles reach from 107 to 117 but the face ends at 110, so the clip leaves just their
    // tops. The surrounding save and restore keep that clip from affecting later drawing.
    for (double x = 40; x < w - 30; x += 36) {
        circle(cr, x, 112, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Asset a{"toolbar.png", c.toImage(), {}};
    a.extra["slice"] = nlohmann::ordered_json::array({64, 0, 64, 40});
    out.push_back(std::move(a));
}

void swatchFrame(AssetList& out) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    softShadow(c, [](cairo_t* m) {
        circle(m, 48, 48, 44);
        // The inner circle runs the other way round, so cairo's winding rule leaves a hole. In the
        // same direction the whole disc would be filled.
        cairo_arc_negative(m, 48, 48, 34, 2 * M_PI, 0);
        cairo_fill(m);
    }, 0, 2, 3, pal::SHADOW, 0.35);
    circle(cr, 48, 48, 44);
    cairo_arc_negative(cr, 48, 48, 34, 2 * M_PI, 0);
    setColor(cr, pal::WHITE);
    cairo_fill(cr);
    circle(cr, 48, 48, 41);
    setColor(cr, pal::SUNNY);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circle(cr, 48, 48, 35);
    setColor(cr, pal::INK, 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Asset a{"swatch_frame.png", c.toImage(), {}};
    // The box around the hole of radius 34: 48 - 34 = 14 for the corner and 2 * 34 = 68 for the
    // sides.
    a.extra["window"] = nlohmann::ordered_json::array({14, 14, 68, 68});
    out.push_back(std::move(a));
}

void slider(AssetList& out) {
    {
        const int w = 420, h = 48;
        Canvas c(w, h);
        cairo_t* cr = c.cr();
        roundRect(cr, 6, 10, w - 12, 28, 14);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
        roundRect(cr, 10, 14, w - 20, 20, 10);
        setColor(cr, hex("#ecd8bd"));
        cairo_fill(cr);
        // Inner shadow along the top of the groove.
        cairo_save(cr);
        roundRect(cr, 10, 14, w - 20, 20, 10);
        cairo_clip(cr);
        // The lighter fill starts 4 lower than the groove, so a darker band of 4 remains along the
        // top; the clip cuts off what sticks out below.
        roundRect(cr, 10, 18, w - 20, 22, 10);
        setColor(cr, hex("#f6ead8"));
        cairo_fill(cr);
        cairo_restore(cr);
        roundRect(cr, 6, 10, w - 12, 28, 14);
        setColor(cr, pal::INK, 0.18);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        Asset a{"slider_track.png", c.toImage(), {}};
        a.extra["slice"] = nlohmann::ordered_json::array({24, 0, 24, 0});
        out.push_back(std::move(a));
    }
    {
        Canvas c(64, 64);
        cairo_t* cr = c.cr();
        softShadow(c, [](cairo_t* m) {
            // The knob sits one above the middle, and its shadow, 3 lower, reaches 58 of 64 before
            // the blur.
            circle(m, 32, 31, 24);
            cairo_fill(m);
        }, 0, 3, 4, pal::SHADOW, 0.35);
        circle(cr, 32, 31, 24);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
        circle(cr, 32, 31, 24);
        setColor(cr, pal::INK, 0.2);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        circle(cr, 32, 31, 14);
        // The gradient starts up and to the left of the centre, which makes the knob look round
        // and lit from there.
        cairo_pattern_t* g = cairo_pattern_create_radial(28, 26, 2, 32, 31, 14);
        Rgb l = lighten(pal::CORAL, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
        cairo_pattern_add_color_stop_rgb(g, 1, pal::CORAL.r, pal::CORAL.g, pal::CORAL.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        out.push_back({"slider_thumb.png", c.toImage(), {}});
    }
}

// The position in this table gives the file name, so inserting or moving a colour renames the
// chips after it.
const std::array<const char*, 24> CHIP_COLORS = {
    "#2b2b2b", "#6b6b6b", "#b5b5b5", "#ffffff", "#e8413c", "#ff7b6b", "#ff9f1c", "#ffd23f",
    "#fff3a0", "#a6e05a", "#4cb944", "#1f8a4c", "#4ec3c9", "#5bc0f8", "#2f7de1", "#283c8e",
    "#9b6de0", "#c77dff", "#ff6fb5", "#ffb3d1", "#c23b6a", "#8b5a3c", "#d9a066", "#f6d7b0",
};

void chips(AssetList& out) {
    for (std::size_t i = 0; i < CHIP_COLORS.size(); ++i) {
        const Rgb color = hex(CHIP_COLORS[i]);
        Canvas c(72, 72);
        cairo_t* cr = c.cr();
        softShadow(c, [](cairo_t* m) {
            circle(m, 36, 35, 29);
            cairo_fill(m);
        }, 0, 2, 3, pal::SHADOW, 0.3);
        circle(cr, 36, 35, 29);
        setColor(cr, pal::WHITE);
        cairo_fill(cr);
        circle(cr, 36, 35, 25);
        setColor(cr, color);
        // The path is kept, so the same circle can be stroked. The darker rim keeps the white chip
        // apart from its white ring.
        cairo_fill_preserve(cr);
        setColor(cr, darken(color, 0.25), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 28, 25);
        cairo_rotate(cr, -0.6);
        // The unit circle becomes a tilted ellipse with half-axes 9 and 5. The path keeps its
        // shape after the restore, which just takes the transform away from later drawing.
        cairo_scale(cr, 9, 5);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
        circle(cr, 36, 35, 29);
        setColor(cr, pal::INK, 0.2);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        char name[32];
        // File numbers start at 1 and have two digits, from chip_01.png to chip_24.png.
        std::snprintf(name, sizeof name, "chip_%02zu.png", i + 1);
        Asset a{name, c.toImage(), {}};
        a.extra["color"] = CHIP_COLORS[i];
        out.push_back(std::move(a));
    }
}

} // namespace

// Each call appends its finished pictures, so this order is also their order in the list. The
// steps share no canvas and do not depend on each other.
void board(AssetList& out) {
    boardBackground(out);
    toolbar(out);
    swatchFrame(out);
    slider(out);
    chips(out);
}

} // namespace assetgen::art
