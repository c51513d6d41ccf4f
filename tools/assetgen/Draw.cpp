/*
 * Draws on cairo surfaces and converts between three pixel layouts: cairo's premultiplied ARGB32,
 * straight RGBA images and tightly packed alpha arrays. The shape helpers only add to the current
 * path and leave filling or stroking to the caller. A shadow is a shape filled into an A8 mask,
 * blurred in place and then used to let one colour through. The arrays that alphaOf yields are
 * what dilateAlpha, paintAlpha and whiteFromAlpha take, so their length must match the width and
 * height in use.
 */
#include "assetgen/Draw.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("bad colour digit");
}

// One horizontal then one vertical running-sum pass of width 2r+1, on one byte channel with
// a given step between samples. Edges count as transparent, so shapes fade out evenly.
void boxPass(std::uint8_t* data, int count, int step, int r, std::vector<int>& tmp) {
    // Results go to tmp first, because the sample leaving the window must still have its unblurred
    // value when it is subtracted.
    tmp.assign(std::size_t(count), 0);
    const int window = 2 * r + 1;
    int sum = 0;
    // Primes the sum with the samples before index r; the main loop adds sample i + r itself, so
    // the window is complete from i = 0.
    for (int i = 0; i < std::min(r, count); ++i) sum += data[i * step];
    for (int i = 0; i < count; ++i) {
        int in = i + r;
        int out = i - r - 1;
        if (in < count) sum += data[in * step];
        if (out >= 0) sum -= data[out * step];
        tmp[std::size_t(i)] = (sum + window / 2) / window;
    }
    for (int i = 0; i < count; ++i) data[i * step] = std::uint8_t(tmp[std::size_t(i)]);
}

} // namespace

Rgb hex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') throw std::invalid_argument("colour must be #RRGGBB");
    // Two digits become a channel from 0 to 1, so "#FF8000" gives 1, 128 / 255 (about 0.502) and
    // 0.
    auto byte = [&](int i) { return (hexDigit(text[std::size_t(i)]) * 16 + hexDigit(text[std::size_t(i) + 1])) / 255.0; };
    return {byte(1), byte(3), byte(5)};
}

Rgb mix(Rgb a, Rgb b, double t) {
    // t = 0 gives a and t = 1 gives b. Nothing is clamped, so a t outside that range runs past the
    // end colours.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // cairo reports failure through an error object, not a null pointer, so the status has to be
    // asked for.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a canvas");
}

Canvas::~Canvas() {
    // The context holds its own reference to the surface, so both handles need their own release.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Image Canvas::toImage() const {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface_);
    Image out(width_, height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < width_; ++x) {
            // Pixels are native 32-bit words with alpha in the top byte, so shifts work whatever
            // the machine's byte order.
            std::uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            std::uint8_t* o = out.at(x, y);
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Undoes the premultiplication with rounding: a stored red of 64 at alpha 128 becomes
            // (64 * 255 + 64) / 128 = 128. Zero alpha was handled above, so the division is
            // defined.
            o[0] = std::uint8_t(std::min(255u, (r * 255 + a / 2) / a));
            o[1] = std::uint8_t(std::min(255u, (g * 255 + a / 2) / a));
            o[2] = std::uint8_t(std::min(255u, (b * 255 + a / 2) / a));
            o[3] = std::uint8_t(a);
        }
    }
    return out;
}

void circle(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // A unit circle is scaled, then turned, then moved. Neither radius may be zero, since cairo
    // rejects a matrix it cannot invert.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, so a later stroke uses the caller's transform and its line
    // width is not stretched.
    cairo_restore(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundRect4(cr, x, y, w, h, r, r, r, r);
}

void roundRect4(cairo_t* cr, double x, double y, double w, double h, double tl, double tr, double br, double bl) {
    // No radius may exceed half the shorter side, or neighbouring arcs would overlap: a 148 by 5
    // box allows at most 2.5.
    const double limit = std::min(w, h) / 2;
    tl = std::min(tl, limit);
    tr = std::min(tr, limit);
    br = std::min(br, limit);
    bl = std::min(bl, limit);
    cairo_new_sub_path(cr);
    // The arcs run clockwise from the top right, and cairo joins each to the next with the
    // straight edge between them.
    cairo_arc(cr, x + w - tr, y + tr, tr, -M_PI / 2, 0);
    cairo_arc(cr, x + w - br, y + h - br, br, 0, M_PI / 2);
    cairo_arc(cr, x + bl, y + h - bl, bl, M_PI / 2, M_PI);
    cairo_arc(cr, x + tl, y + tl, tl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void blurSurface(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int bpp = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4;
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Three passes of a third of the radius each approximate a Gaussian.
    const int r = std::max(1, radius / 2);
    std::vector<int> tmp;
    // Each pass reaches r samples to either side: radius 12 gives r = 6, a window of 13 and a
    // total spread of up to 18 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        for (int c = 0; c < bpp; ++c) {
            for (int y = 0; y < h; ++y) boxPass(data + std::size_t(y) * std::size_t(stride) + c, w, bpp, r, tmp);
            // Columns reuse the same routine by stepping a whole stride from sample to sample.
            for (int x = 0; x < w; ++x) boxPass(data + std::size_t(x) * std::size_t(bpp) + c, h, stride, r, tmp);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void softShadow(const Canvas& target, const PathFn& path, double dx, double dy, int blur, Rgb color, double alpha) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, target.width(), target.height());
    cairo_t* mc = cairo_create(mask);
    // An A8 surface keeps only coverage, so the shadow's colour comes later from the target's
    // source.
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    path(mc);
    cairo_destroy(mc);
    blurSurface(mask, blur);
    cairo_t* cr = target.cr();
    cairo_save(cr);
    setColor(cr, color, alpha);
    // The offset is applied here, after the shape was drawn unshifted, so whatever lay outside the
    // mask is already cut off.
    cairo_mask_surface(cr, mask, dx, dy);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

std::vector<std::uint8_t> alphaOf(const Canvas& canvas) {
    cairo_surface_flush(canvas.surface());
    const int w = canvas.width(), h = canvas.height();
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h));
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < w; ++x) out[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(row[x] >> 24);
    }
    return out;
}

void dilateAlpha(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out, int w, int h, int radius) {
    // This clears out before in is read, so the two must be different vectors. The radius must not
    // be negative.
    out.assign(in.size(), 0);
    // Row spans of the disc; the outermost ring is weighted down for a softer edge.
    std::vector<int> span(std::size_t(2 * radius + 1));
    // Half-widths of the disc by row: radius 2 gives 0, 1, 2, 1, 0.
    for (int dy = -radius; dy <= radius; ++dy)
        span[std::size_t(dy + radius)] = int(std::floor(std::sqrt(double(radius * radius - dy * dy))));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius && best < 255; ++dy) {
                int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                int s = span[std::size_t(dy + radius)];
                const std::uint8_t* row = &in[std::size_t(yy) * std::size_t(w)];
                for (int xx = std::max(0, x - s); xx <= std::min(w - 1, x + s); ++xx) best = std::max(best, int(row[xx]));
            }
            out[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(best);
        }
    }
}

void paintAlpha(const Canvas& target, const std::vector<std::uint8_t>& alpha, double dx, double dy, Rgb color,
                double opacity) {
    const int w = target.width(), h = target.height();
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    // cairo pads A8 rows, so the mask is indexed by stride while the array is indexed by width.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data[std::size_t(y) * std::size_t(stride) + std::size_t(x)] = alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    cairo_surface_mark_dirty(mask);
    cairo_t* cr = target.cr();
    cairo_save(cr);
    setColor(cr, color, opacity);
    cairo_mask_surface(cr, mask, dx, dy);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

Image whiteFromAlpha(const std::vector<std::uint8_t>& alpha, int w, int h) {
    Image out(w, h);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        std::uint8_t a = alpha[i];
        // Undrawn pixels get zero colour, as in toImage.
        out.rgba[i * 4 + 0] = out.rgba[i * 4 + 1] = out.rgba[i * 4 + 2] = a ? 255 : 0;
        out.rgba[i * 4 + 3] = a;
    }
    return out;
}

void paintCanvas(const Canvas& target, const Canvas& source, double x, double y, double opacity) {
    cairo_t* cr = target.cr();
    cairo_save(cr);
    cairo_set_source_surface(cr, source.surface(), x, y);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

} // namespace assetgen
