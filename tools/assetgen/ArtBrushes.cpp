// Brush tips: white pictures whose alpha is the paint, so the board can tint them.
#include <algorithm>
#include <cmath>

#include "assetgen/Art.h"
#include "assetgen/Draw.h"
#include "assetgen/Noise.h"

namespace assetgen::art {

namespace {

// 4x4 samples per pixel of a radial profile; the last ring of pixels stays empty so the
// tip ends at zero whatever its size.
template <class F> Image radialTip(int size, F alphaAt) {
    Image img(size, size);
    // The centre falls on a pixel corner and the radius stops one pixel short of the edge. At size
    // 8 that is centre 4 and radius 3, while the nearest sample in column 0 lies 3.125 away, so
    // the outer ring gets no paint.
    const double c = size / 2.0;
    const double radius = size / 2.0 - 1.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
                    double t = std::hypot(px - c, py - c) / radius;
                    // Samples at or past the radius are skipped but still count in the division by
                    // 16, which antialiases the rim. Profiles can rely on t being below 1.
                    if (t < 1) sum += alphaAt(t, px, py);
                }
            const int a = int(std::lround(std::clamp(sum / 16, 0.0, 1.0) * 255));
            std::uint8_t* p = img.at(x, y);
            // Colour is full white even at alpha 1, not scaled by alpha, and drops to black only
            // where nothing is painted.
            p[0] = p[1] = p[2] = a ? 255 : 0;
            p[3] = std::uint8_t(a);
        }
    return img;
}

// Falls from 1 at the centre to 0 at the rim and is flat at both ends, so no edge shows. At t =
// 0.5 it gives 0.5625.
double softProfile(double t) {
    const double u = 1 - t * t;
    return u * u;
}

} // namespace

void brushes(AssetList& out) {
    for (int size : {8, 16, 32, 64, 128}) {
        Asset a{"soft_" + std::to_string(size) + ".png", radialTip(size, [](double t, double, double) { return softProfile(t); }), {}};
        a.extra["kind"] = "soft";
        out.push_back(std::move(a));
    }

    // The tips below add different offsets to this seed. Reusing an offset would make two grains
    // follow the same pattern.
    const std::uint64_t seed = hashName("brushes");
    // Crayon: a firm disc broken by paper grain.
    {
        Image img = radialTip(64, [&](double t, double px, double py) {
            // Full strength up to t = 0.82, then a straight drop to 0 at the rim; t = 0.91 gives
            // 0.5.
            double edge = std::clamp((1 - t) / 0.18, 0.0, 1.0);
            double n = tileFbm(px, py, 64, 16, 2, seed + 1);
            // Squeezing x and stretching y makes the noise change slowly across and quickly down,
            // so the streaks lie horizontally.
            double streak = tileNoise(px * 0.35, py * 3.0, 64, 8, seed + 2);
            double speck = cellRandom(int(px * 2), int(py * 2), seed + 6);
            double v = 0.55 + 0.6 * n + 0.25 * streak - 0.35 * speck;
            // Grain at 0.35 or below leaves bare paper, and 0.975 or above is solid.
            return edge * std::clamp((v - 0.35) * 1.6, 0.0, 1.0);
        });
        Asset a{"crayon_64.png", std::move(img), {}};
        a.extra["kind"] = "textured";
        out.push_back(std::move(a));
    }
    // Chalk: dusty, with a ragged rim.
    {
        Image img = radialTip(64, [&](double t, double px, double py) {
            double angle = std::atan2(py - 32, px - 32);
            // Whole-number multiples of the angle let the rim close without a step where atan2
            // jumps from pi to -pi. It stays within 0.66 and 0.98, inside the tip's own cutoff.
            double rim = 0.82 + 0.1 * std::sin(angle * 7 + 1.3) + 0.06 * std::sin(angle * 13);
            if (t > rim) return 0.0;
            double dust = tileFbm(px, py, 64, 32, 2, seed + 3);
            double fade = std::clamp((rim - t) / 0.25, 0.0, 1.0);
            return fade * std::clamp((dust - 0.3) * 1.8, 0.0, 0.85);
        });
        Asset a{"chalk_64.png", std::move(img), {}};
        a.extra["kind"] = "textured";
        out.push_back(std::move(a));
    }
    // Watercolour blot: pale middle, pigment gathered at a wobbly rim.
    {
        Image img = radialTip(64, [&](double t, double px, double py) {
            double angle = std::atan2(py - 32, px - 32);
            double rim = 0.78 + 0.08 * std::sin(angle * 3 + 0.4) + 0.05 * std::sin(angle * 5 + 2.1) +
                         0.04 * (tileNoise(px, py, 64, 8, seed + 4) - 0.5);
            if (t > rim) return 0.0;
            // Distance is measured against the wobbling rim, so the pigment ring follows the
            // wobble instead of forming a true circle.
            double u = t / rim;
            double body = 0.35 + 0.12 * tileFbm(px, py, 64, 8, 3, seed + 5);
            // A bell curve peaking at the rim: 0.45 at u = 1, about 0.17 at u = 0.91. The next
            // line fades the last 4 percent to zero, which puts the darkest visible ring just
            // inside the rim.
            double edge = 0.45 * std::exp(-std::pow((1 - u) / 0.09, 2));
            double soft = std::clamp((1 - u) / 0.04, 0.0, 1.0);
            return soft * std::min(1.0, body + edge);
        });
        Asset a{"watercolor_64.png", std::move(img), {}};
        a.extra["kind"] = "textured";
        out.push_back(std::move(a));
    }
    // Spray: small soft dots, thicker towards the middle.
    {
        Canvas c(64, 64);
        cairo_t* cr = c.cr();
        Rng rng("spray");
        for (int i = 0; i < 260; ++i) {
            // The square root alone would spread dots evenly over the disc; the second factor,
            // 0.35 to 1, pulls them inwards.
            double r = 27 * std::sqrt(rng.uniform()) * (0.35 + 0.65 * rng.uniform());
            double th = rng.uniform() * 2 * M_PI;
            double dot = rng.range(0.6, 1.6);
            cairo_arc(cr, 32 + r * std::cos(th), 32 + r * std::sin(th), dot, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, rng.range(0.45, 1.0));
            cairo_fill(cr);
        }
        std::vector<std::uint8_t> alpha = alphaOf(c);
        // One index walks all four edges at once: top row, bottom row, left column and right
        // column.
        for (int i = 0; i < 64; ++i) // keep the border empty
            alpha[std::size_t(i)] = alpha[std::size_t(63 * 64 + i)] = alpha[std::size_t(i * 64)] = alpha[std::size_t(i * 64 + 63)] = 0;
        Asset a{"spray_64.png", whiteFromAlpha(alpha, 64, 64), {}};
        a.extra["kind"] = "textured";
        out.push_back(std::move(a));
    }
}

} // namespace assetgen::art
