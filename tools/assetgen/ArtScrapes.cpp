// Scrape textures: 256 x 256 surfaces that repeat without a seam. Everything is either a
// function of position that wraps at 256, or drawn once per neighbouring copy of the tile.
#include <algorithm>
#include <array>
#include <cmath>

#include "assetgen/Art.h"
#include "assetgen/Draw.h"
#include "assetgen/Noise.h"
#include "assetgen/Palette.h"

namespace assetgen::art {

namespace {

// Builds six square textures and appends each one to the asset list, flagged as a tile. A texture
// starts as a colour function that field() samples at sub-pixel positions; rainbow() and wood()
// return that picture as it is, while the others copy it to a canvas with paintImage() and draw
// shapes on top through wrapped(). Random values are taken before wrapped() is called, because it
// runs its callback nine times and all copies of a shape must agree. Noise lookups, grid steps and
// wave counts are tied to TILE, so a new size or cell count must still divide it evenly.
constexpr int TILE = 256;

// Runs `draw` for the tile and its eight neighbours, so shapes crossing an edge come back in
// on the other side.
template <class F> void wrapped(cairo_t* cr, F draw) {
    // Offsets are -256, 0 and 256 on both axes. A dot at x = 250 with radius 10 runs to 260, and
    // its copy at dx = -256 fills -6 to 4 on the left. One ring of copies is enough only while a
    // shape reaches less than a tile past the edge.
    for (int dy = -TILE; dy <= TILE; dy += TILE)
        for (int dx = -TILE; dx <= TILE; dx += TILE) {
            // Save and restore undo the shift and the colours set in draw(). The current path is
            // not part of that state, so draw() must use up its own path or it would leak into the
            // next copy.
            cairo_save(cr);
            cairo_translate(cr, dx, dy);
            draw();
            cairo_restore(cr);
        }
}

// A picture from a colour function, 2 x 2 samples a pixel.
template <class F> Image field(F colorAt) {
    Image img(TILE, TILE);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            Rgb sum;
            for (int s = 0; s < 4; ++s) {
                // s % 2 picks the column and s / 2 the row, so pixel 10 is sampled at 10.25 and
                // 10.75 on each axis.
                Rgb c = colorAt(x + 0.25 + 0.5 * (s % 2), y + 0.25 + 0.5 * (s / 2));
                sum.r += c.r;
                sum.g += c.g;
                sum.b += c.b;
            }
            std::uint8_t* p = img.at(x, y);
            // The four samples are averaged before rounding, and the clamp stops an overshoot from
            // wrapping around in the byte.
            p[0] = std::uint8_t(std::lround(std::clamp(sum.r / 4, 0.0, 1.0) * 255));
            p[1] = std::uint8_t(std::lround(std::clamp(sum.g / 4, 0.0, 1.0) * 255));
            p[2] = std::uint8_t(std::lround(std::clamp(sum.b / 4, 0.0, 1.0) * 255));
            p[3] = 255;
        }
    return img;
}

void paintImage(const Canvas& c, const Image& img) {
    // Cairo needs the flush before its pixels are touched directly, and the matching mark_dirty
    // after, or it may work from stale contents.
    cairo_surface_flush(c.surface());
    unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.at(x, y);
            // The stride is in bytes and may be more than four times the width, so the row is
            // found in bytes before the cast to 32-bit pixels. Bytes R, G, B become 0xAARRGGBB
            // with alpha forced to full. There is no bounds check: the image must not be larger
            // than the canvas.
            reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride))[x] =
                0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    cairo_surface_mark_dirty(c.surface());
}

Image rainbow() {
    static const std::array<Rgb, 7> bands = {hex("#ff6b6b"), hex("#ffa24a"), hex("#ffd84a"), hex("#7fd36b"),
                                             hex("#4fc3e8"), hex("#6f8cf0"), hex("#b07fe6")};
    // Diagonal bands, two full rainbows along x + y per tile.
    return field([](double x, double y) {
        const double period = TILE / 2.0;
        // u runs from 0 to 7 over 128 units of x + y: at x + y = 64 it is 3.5, the middle of band
        // 3. A step of 256 along either axis adds two whole periods, which hides the seam.
        double u = std::fmod(x + y, period) / period * 7;
        int i = int(u) % 7;
        double f = u - std::floor(u);
        Rgb c = bands[std::size_t(i)];
        // Soft joins between bands and a light sheen along each one.
        if (f > 0.88) c = mix(c, bands[std::size_t((i + 1) % 7)], (f - 0.88) / 0.24);
        // At f = 0 the weight is 0.12 / 0.24 = 0.5, and the previous band also arrives at 0.5, so
        // both sides meet in the same colour. Adding 6 steps back one band without a negative
        // index.
        if (f < 0.12) c = mix(c, bands[std::size_t((i + 6) % 7)], (0.12 - f) / 0.24);
        double sheen = std::exp(-std::pow((f - 0.3) / 0.12, 2)) * 0.25;
        return lighten(c, sheen);
    });
}

Image goldFoil() {
    const std::uint64_t seed = hashName("gold_foil");
    Image base = field([&](double x, double y) {
        double n = tileFbm(x, y, TILE, 8, 4, seed);
        // The value peaks where the noise crosses 0.5, which draws thin ridge lines. The sixth
        // power narrows them: noise of 0.4 gives 0.8, then about 0.26.
        double crease = 1 - std::abs(tileFbm(x, y, TILE, 4, 3, seed + 11) - 0.5) * 2;
        crease = std::pow(crease, 6);
        // Plain foil with n = 0.5 sits at 0.35, between deep and mid; a full crease lifts it to
        // 0.9, three quarters of the way from mid to light.
        double v = std::clamp(0.35 + 0.7 * (n - 0.5) + 0.55 * crease, 0.0, 1.0);
        Rgb deep = hex("#c98a1e"), mid = hex("#f4c14a"), light = hex("#fff0b0");
        return v < 0.6 ? mix(deep, mid, v / 0.6) : mix(mid, light, (v - 0.6) / 0.4);
    });
    Canvas c(TILE, TILE);
    paintImage(c, base);
    cairo_t* cr = c.cr();
    Rng rng("gold_foil_glints");
    for (int i = 0; i < 36; ++i) {
        double x = rng.uniform() * TILE, y = rng.uniform() * TILE, r = rng.range(2.5, 6.5);
        double a = rng.range(0.5, 0.95);
        wrapped(cr, [&] {
            cairo_move_to(cr, x - r, y);
            // Both control points lie on the centre, so each side is pulled inwards and the
            // outline becomes a four-pointed sparkle.
            cairo_curve_to(cr, x, y, x, y, x, y - r);
            cairo_curve_to(cr, x, y, x, y, x + r, y);
            cairo_curve_to(cr, x, y, x, y, x, y + r);
            cairo_curve_to(cr, x, y, x, y, x - r, y);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 0.92, a);
            cairo_fill(cr);
        });
    }
    return c.toImage();
}

void star5(cairo_t* cr, double cx, double cy, double outer, double angle) {
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? outer * 0.45 : outer;
        // Ten corners 36 degrees apart alternate between tip and notch. The quarter turn back puts
        // the first tip straight up when angle is 0, since y grows downwards.
        double a = angle - M_PI / 2 + i * M_PI / 5;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

Image stars() {
    const std::uint64_t seed = hashName("stars");
    Canvas c(TILE, TILE);
    paintImage(c, field([&](double x, double y) {
        double n = tileFbm(x, y, TILE, 4, 3, seed);
        return mix(hex("#2f3a86"), hex("#5a3f99"), std::clamp((n - 0.3) * 1.6, 0.0, 1.0));
    }));
    cairo_t* cr = c.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The dots and the big stars share this generator, so a change to the number of dots or to the
    // draws for each one moves every star after them.
    Rng rng("stars_places");
    // Tiny far-away dots first, then stars; a grid of cells keeps them apart.
    for (int i = 0; i < 90; ++i) {
        double x = rng.uniform() * TILE, y = rng.uniform() * TILE, r = rng.range(0.6, 1.4), a = rng.range(0.4, 0.9);
        wrapped(cr, [&] {
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 0.95, a);
            cairo_fill(cr);
        });
    }
    const int cells = 5;
    const double cell = double(TILE) / cells;
    for (int gy = 0; gy < cells; ++gy)
        for (int gx = 0; gx < cells; ++gx) {
            // The jitter keeps a centre at least a fifth of a cell from its cell's sides, so
            // centres in adjacent columns of a row are at least 0.4 x 51.2, about 20 pixels, apart
            // horizontally.
            double x = (gx + rng.range(0.2, 0.8)) * cell, y = (gy + rng.range(0.2, 0.8)) * cell;
            double r = rng.range(6, 14), angle = rng.range(-0.4, 0.4);
            Rgb col = rng.uniform() < 0.7 ? pal::SUNNY : hex("#fff6d0");
            wrapped(cr, [&] {
                star5(cr, x, y + 1.5, r, angle);
                cairo_set_source_rgba(cr, 0.08, 0.06, 0.25, 0.35);
                cairo_fill(cr);
                star5(cr, x, y, r, angle);
                setColor(cr, col);
                cairo_fill_preserve(cr);
                // Stroking in the fill colour rounds the tips and adds half the line width: a star
                // with r = 8 grows by 1 pixel.
                cairo_set_line_width(cr, r * 0.25);
                cairo_stroke(cr);
            });
        }
    return c.toImage();
}

Image dots() {
    const std::uint64_t seed = hashName("dots");
    Canvas c(TILE, TILE);
    paintImage(c, field([&](double x, double y) {
        double n = tileNoise(x, y, TILE, 8, seed);
        return mix(hex("#ffd9e2"), hex("#ffcfdb"), n);
    }));
    cairo_t* cr = c.cr();
    static const std::array<Rgb, 4> colors = {pal::CORAL, pal::SUNNY, pal::MINT, pal::SKY};
    // The step gives 8 rows and 8 columns. The row count must stay even, or the staggered rows
    // would not alternate across the top and bottom edge.
    const int step = 32;
    for (int row = 0; row < TILE / step; ++row)
        for (int col = 0; col < TILE / step; ++col) {
            // Odd rows shift by 16. Their last dot sits at 224 + 16 + 8 = 248 and reaches 257, so
            // it needs the wrapped copy.
            double x = col * step + (row % 2 ? step / 2.0 : 0) + step / 4.0;
            double y = row * step + step / 2.0;
            // Colours repeat every four columns and every four rows; both divide 8, so the pattern
            // carries on over the edges.
            Rgb color = colors[std::size_t((col + row * 3) % 4)];
            wrapped(cr, [&] {
                cairo_arc(cr, x + 0.8, y + 1.6, 9, 0, 2 * M_PI);
                cairo_set_source_rgba(cr, 0.55, 0.25, 0.3, 0.18);
                cairo_fill(cr);
                cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
                setColor(cr, color);
                cairo_fill(cr);
                cairo_arc(cr, x - 3, y - 3, 3, 0, 2 * M_PI);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
                cairo_fill(cr);
            });
        }
    return c.toImage();
}

Image wood() {
    const std::uint64_t seed = hashName("wood");
    return field([&](double x, double y) {
        // Long grain along x: few cells across, many down; rings wrap because the y term
        // makes whole turns over the tile.
        double warp = tileNoise2(x, y, TILE, 2, 6, seed) * 1.6 + tileNoise2(x, y, TILE, 4, 16, seed + 1) * 0.5;
        // warp is counted in turns, so 0.5 pushes a ring half a spacing along. The 7 must stay a
        // whole number.
        double rings = std::sin(2 * M_PI * (y / TILE * 7 + warp));
        double fine = tileNoise2(x, y, TILE, 32, 128, seed + 2);
        double v = 0.5 + 0.35 * rings + 0.25 * (fine - 0.5);
        Rgb c = mix(hex("#c98a55"), hex("#eec08a"), std::clamp(v, 0.0, 1.0));
        double knot = tileNoise(x, y, TILE, 4, seed + 3);
        // Only noise above 0.78 darkens the wood: 0.9 gives 0.12 x 0.8, about 0.1.
        return darken(c, std::max(0.0, knot - 0.78) * 0.8);
    });
}

Image grass() {
    const std::uint64_t seed = hashName("grass");
    Canvas c(TILE, TILE);
    paintImage(c, field([&](double x, double y) {
        double n = tileFbm(x, y, TILE, 8, 3, seed);
        return mix(hex("#5cae4a"), hex("#86cc5e"), n);
    }));
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Rng rng("grass_blades");
    static const std::array<Rgb, 4> greens = {hex("#4e9f3f"), hex("#6dbb4c"), hex("#8fd45f"), hex("#a9e06f")};
    struct Blade {
        double x, y, len, bend, width;
        Rgb color;
    };
    std::vector<Blade> blades;
    // A braced list is evaluated left to right, so the random draws have a fixed order; swapping
    // fields would change the whole lawn.
    for (int i = 0; i < 420; ++i)
        blades.push_back({rng.uniform() * TILE, rng.uniform() * TILE, rng.range(12, 26), rng.range(-7, 7),
                          rng.range(2.0, 3.6), greens[std::size_t(rng.below(4))]});
    // Blades rooted lower on the tile are painted later and overlap those behind them.
    std::sort(blades.begin(), blades.end(), [](const Blade& a, const Blade& b) { return a.y < b.y; });
    for (const Blade& b : blades)
        wrapped(cr, [&] {
            // A tapered blade: a thin filled curve from a wide base to a point.
            cairo_move_to(cr, b.x - b.width, b.y);
            cairo_curve_to(cr, b.x - b.width * 0.5, b.y - b.len * 0.5, b.x + b.bend * 0.6, b.y - b.len * 0.8,
                           b.x + b.bend, b.y - b.len);
            cairo_curve_to(cr, b.x + b.bend * 0.6 + 1, b.y - b.len * 0.75, b.x + b.width * 0.5, b.y - b.len * 0.45,
                           b.x + b.width, b.y);
            cairo_close_path(cr);
            setColor(cr, b.color);
            cairo_fill(cr);
        });
    // These flowers go on after every blade and continue the same random sequence, so the number
    // of blades also decides where they land.
    for (int i = 0; i < 7; ++i) {
        double x = rng.uniform() * TILE, y = rng.uniform() * TILE;
        Rgb petal = i % 2 ? pal::WHITE : hex("#ffe46b");
        wrapped(cr, [&] {
            for (int k = 0; k < 5; ++k) {
                double a = k * 2 * M_PI / 5;
                cairo_arc(cr, x + 3.2 * std::cos(a), y + 3.2 * std::sin(a), 2.6, 0, 2 * M_PI);
                setColor(cr, petal);
                cairo_fill(cr);
            }
            cairo_arc(cr, x, y, 2, 0, 2 * M_PI);
            setColor(cr, pal::TANGERINE);
            cairo_fill(cr);
        });
    }
    return c.toImage();
}

} // namespace

void scrapes(AssetList& out) {
    const std::pair<const char*, Image (*)()> list[] = {
        {"rainbow", rainbow}, {"gold_foil", goldFoil}, {"stars", stars},
        {"dots", dots},       {"wood", wood},           {"grass", grass},
    };
    for (const auto& [name, make] : list) {
        // The name becomes the file name, and make() does all the drawing here, in list order.
        Asset a{std::string(name) + ".png", make(), {}};
        a.extra["tile"] = true;
        out.push_back(std::move(a));
    }
}

} // namespace assetgen::art
