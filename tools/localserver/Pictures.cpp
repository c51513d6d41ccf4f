/*
 * Draws sample pictures with cairo and returns them as PNG or JPEG bytes, and checks or rescales
 * pictures handed in as bytes. Each drawing function creates a Canvas, paints from back to front
 * and passes it to an encoder. Colours and positions are computed from the id, number or code, so
 * no random source is involved. The only state shared between calls is the font mutex in
 * centredText. Input is decoded under the limits of uploadLimits; unusable input gives an empty
 * optional, whereas a failed encoding throws.
 */
#include "Pictures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "codec/Image.h"

namespace localserver::pictures {

namespace {

// Poster titles and the badge use the CJK family because their text can be Chinese; numbers and
// codes use the Latin one.
const char* const kLatinFont = "DejaVu Sans";
const char* const kCjkFont = "WenQuanYi Micro Hei";

// Owns the surface and the drawing context of one picture. Copying is deleted because two owners
// would destroy the same handles twice.
struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0;
    int height = 0;

    Canvas(int w, int h, bool alpha) : width(w), height(h) {
        // A new surface is zeroed, so it starts transparent with alpha and black without. Opaque
        // pictures therefore paint their whole area first.
        surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
        cr = cairo_create(surface);
        // cairo_create returns a context in an error state when the surface is bad, so this one
        // check covers both objects.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo: cannot draw");
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

void setRgb(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

// A deterministic colour family from a number.
std::uint32_t hueColor(std::int64_t n, double saturation = 0.55, double value = 0.9) {
    // 47 shares no factor with 360, so 360 consecutive numbers give 360 different hues. For n = 2
    // the hue is 94 degrees and h is 1.57, in the second sector.
    double h = std::fmod(static_cast<double>((n * 47) % 360), 360.0) / 60.0;
    // HSV to RGB: c is the strongest component, x the middle one, and m is added to all three.
    // With the defaults and n = 2, c is 0.495, x 0.2145 and m 0.405, which gives red 0.62, green
    // 0.9 and blue 0.405.
    double c = value * saturation, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = value - c;
    double r = 0, g = 0, b = 0;
    if (h < 1) r = c, g = x;
    else if (h < 2) r = x, g = c;
    else if (h < 3) g = c, b = x;
    else if (h < 4) g = x, b = c;
    else if (h < 5) r = x, b = c;
    else r = c, b = x;
    // The clamp catches sums that rounding pushes slightly out of range, which would otherwise
    // spill into the neighbouring colour byte.
    auto to8 = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (to8(r + m) << 16) | (to8(g + m) << 8) | to8(b + m);
}

// The weights add up to 1, so the result runs from 0 for black to 1 for white; callers treat
// values below 0.45 as dark.
double luminance(std::uint32_t rgb) {
    return (0.299 * ((rgb >> 16) & 255) + 0.587 * ((rgb >> 8) & 255) + 0.114 * (rgb & 255)) / 255.0;
}

void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, const char* family,
                 bool bold = true) {
    // Font faces are shared between surfaces; the seed draws on several threads.
    static std::mutex fontMutex;
    std::lock_guard<std::mutex> lock(fontMutex);
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings lead from the pen position to the edge of the ink, so subtracting them centres
    // the visible glyphs and not the baseline. With a width of 40 and an x_bearing of 2, text
    // centred at 200 starts at 200 - 20 - 2 = 178.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
}

Bytes encodePng(Canvas& c) {
    cairo_surface_flush(c.surface);
    Bytes out;
    // cairo takes a plain C callback, so the output buffer travels through the closure pointer.
    // The callback can run many times for one picture and must append.
    auto write = [](void* closure, const unsigned char* data, unsigned int length) -> cairo_status_t {
        static_cast<Bytes*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(c.surface, write, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo: PNG encoding failed");
    return out;
}

// Opaque surfaces only: alpha is dropped by JPEG anyway.
Bytes encodeJpeg(Canvas& c, int quality = 80) {
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(c.surface);
    const unsigned char* data = cairo_image_surface_get_data(c.surface);
    int stride = cairo_image_surface_get_stride(c.surface);
    rt::codec::Pixels pixels(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
        // Rows are found by stride, in bytes, because cairo may pad a row beyond width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        // The top byte of an RGB24 pixel is undefined in cairo, so it is set to full alpha here.
        for (int x = 0; x < c.width; ++x) pixels.at(x, y) = row[x] | 0xFF000000u;
    }
    auto jpeg = rt::codec::encodeJpeg(pixels, quality);
    if (!jpeg) throw std::runtime_error("JPEG encoding failed: " + jpeg.error());
    return Bytes(jpeg->begin(), jpeg->end());
}

// Cairo links each arc to the end of the one before with a straight line, and these lines form the
// sides. The new sub-path keeps an earlier current point from being joined in. The radius must not
// exceed half the shorter side, or the corners overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A little landscape whose pieces move with the id, drawn in a unit space of 400 x 300.
void scene(cairo_t* cr, std::int64_t id, std::uint32_t background) {
    setRgb(cr, background);
    cairo_paint(cr);
    bool dark = luminance(background) < 0.45;
    // Ground.
    setRgb(cr, hueColor(id * 3 + 2, 0.45, dark ? 0.55 : 0.8));
    cairo_move_to(cr, 0, 220);
    cairo_curve_to(cr, 120, 200 + (id % 7) * 3, 260, 240, 400, 215);
    cairo_line_to(cr, 400, 300);
    cairo_line_to(cr, 0, 300);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Sun or moon.
    setRgb(cr, dark ? 0xF5F0C8 : 0xF7B733);
    // For ids from 0 up the centre lies between 60 and 339 across and at 60, 70 or 80 down, so the
    // disc stays inside the frame. Id 5 gives 60 + 185 = 245 and 80.
    cairo_arc(cr, 60 + (id * 37) % 280, 60 + (id % 3) * 10, 26, 0, 2 * M_PI);
    cairo_fill(cr);
    // A house.
    double hx = 40 + (id * 53) % 240;
    setRgb(cr, hueColor(id, 0.6, 0.85));
    cairo_rectangle(cr, hx, 160, 70, 60);
    cairo_fill(cr);
    setRgb(cr, hueColor(id + 5, 0.7, 0.6));
    cairo_move_to(cr, hx - 8, 162);
    cairo_line_to(cr, hx + 35, 125);
    cairo_line_to(cr, hx + 78, 162);
    cairo_close_path(cr);
    cairo_fill(cr);
    // A tree.
    double tx = std::fmod(hx + 140, 360.0) + 10;
    // The tree stands 140 units to the right of the house and wraps at 360: a house at 93 puts it
    // at 243, one at 250 puts it at 390 - 360 + 10 = 40.
    setRgb(cr, 0x8B5A2B);
    cairo_rectangle(cr, tx - 5, 175, 10, 45);
    cairo_fill(cr);
    setRgb(cr, hueColor(id * 11 + 120, 0.6, 0.65));
    cairo_arc(cr, tx, 165, 24, 0, 2 * M_PI);
    cairo_fill(cr);
}

} // namespace

Bytes drawing(std::int64_t id, std::uint32_t background, int width, int height) {
    Canvas c(width, height, false);
    cairo_save(c.cr);
    // Both axes are scaled on their own, so the scene fills any size and is stretched when the
    // ratio is not 4:3.
    cairo_scale(c.cr, width / 400.0, height / 300.0);
    scene(c.cr, id, background);
    // Drops the scale, so the number is placed in real pixels and its glyphs are not stretched.
    cairo_restore(c.cr);
    bool dark = luminance(background) < 0.45;
    setRgb(c.cr, dark ? 0xFFFFFF : 0x333333, 0.85);
    centredText(c.cr, std::to_string(id), width / 2.0, height * 0.42, height * 0.22, kLatinFont);
    return encodeJpeg(c);
}

Bytes poster(std::int64_t themeId, std::uint32_t color, const std::string& title, int width, int height) {
    Canvas c(width, height, false);
    setRgb(c.cr, color);
    cairo_paint(c.cr);
    for (int i = 0; i < 9; ++i) {
        setRgb(c.cr, hueColor(themeId * 7 + i * 40, 0.35, 0.95), 0.6);
        // The remainders wrap the centres into the picture, so width and height must not be 0;
        // discs may still be cut at the edges. The radius for i = 4 is 40 + 92 % 90 = 42.
        cairo_arc(c.cr, (i * 173 + themeId * 31) % width, (i * 97 + themeId * 13) % height, 40 + (i * 23) % 90, 0,
                  2 * M_PI);
        cairo_fill(c.cr);
    }
    setRgb(c.cr, 0x333333);
    centredText(c.cr, title, width / 2.0, height * 0.4, height * 0.11, kCjkFont);
    centredText(c.cr, "#" + std::to_string(themeId), width / 2.0, height * 0.62, height * 0.09, kLatinFont);
    return encodeJpeg(c, 85);
}

Bytes avatar(std::int64_t userId, int size) {
    Canvas c(size, size, false);
    setRgb(c.cr, hueColor(userId * 5, 0.5, 0.9));
    cairo_paint(c.cr);
    setRgb(c.cr, 0xFFE0BD);
    cairo_arc(c.cr, size / 2.0, size * 0.45, size * 0.28, 0, 2 * M_PI);
    cairo_fill(c.cr);
    setRgb(c.cr, 0x333333);
    cairo_arc(c.cr, size * 0.4, size * 0.42, size * 0.03, 0, 2 * M_PI);
    // Both eyes belong to one path. The line cairo adds between them encloses no area, so the fill
    // shows just the two dots.
    cairo_arc(c.cr, size * 0.6, size * 0.42, size * 0.03, 0, 2 * M_PI);
    cairo_fill(c.cr);
    cairo_set_line_width(c.cr, size * 0.025);
    // Angles grow clockwise on screen because y points down, so this arc passes through the bottom
    // of its circle and makes a smile.
    cairo_arc(c.cr, size / 2.0, size * 0.5, size * 0.1, 0.2 * M_PI, 0.8 * M_PI);
    cairo_stroke(c.cr);
    setRgb(c.cr, 0xFFFFFF, 0.9);
    centredText(c.cr, std::to_string(userId), size / 2.0, size * 0.88, size * 0.16, kLatinFont);
    return encodePng(c);
}

Bytes defaultAvatar(int size) {
    Canvas c(size, size, false);
    setRgb(c.cr, 0xD0D0D0);
    cairo_paint(c.cr);
    setRgb(c.cr, 0xA0A0A0);
    cairo_arc(c.cr, size / 2.0, size * 0.38, size * 0.2, 0, 2 * M_PI);
    cairo_fill(c.cr);
    // The centre lies below the picture, so only the top of the disc shows, from 1.05 - 0.42 =
    // 0.63 of the height downwards, as shoulders.
    cairo_arc(c.cr, size / 2.0, size * 1.05, size * 0.42, 0, 2 * M_PI);
    cairo_fill(c.cr);
    return encodePng(c);
}

Bytes emoji(int number, int size) {
    Canvas c(size, size, true);
    double s = size;
    setRgb(c.cr, hueColor(number * 13 + 40, 0.7, 1.0));
    cairo_arc(c.cr, s / 2, s / 2, s * 0.46, 0, 2 * M_PI);
    cairo_fill(c.cr);
    setRgb(c.cr, 0x402010);
    // Eyes: open dots, closed lines or wide rings, by number.
    int eyes = number % 3;
    for (int side = 0; side < 2; ++side) {
        double ex = s * (side ? 0.64 : 0.36), ey = s * 0.4;
        if (eyes == 0) {
            cairo_arc(c.cr, ex, ey, s * 0.05, 0, 2 * M_PI);
            cairo_fill(c.cr);
        } else if (eyes == 1) {
            cairo_set_line_width(c.cr, s * 0.04);
            cairo_move_to(c.cr, ex - s * 0.06, ey);
            cairo_line_to(c.cr, ex + s * 0.06, ey);
            cairo_stroke(c.cr);
        } else {
            cairo_set_line_width(c.cr, s * 0.03);
            cairo_arc(c.cr, ex, ey, s * 0.07, 0, 2 * M_PI);
            cairo_stroke(c.cr);
        }
    }
    // Mouth: smile, frown or open, by number.
    int mouth = (number / 3) % 3;
    cairo_set_line_width(c.cr, s * 0.045);
    if (mouth == 0) {
        cairo_arc(c.cr, s / 2, s * 0.55, s * 0.2, 0.15 * M_PI, 0.85 * M_PI);
        cairo_stroke(c.cr);
    } else if (mouth == 1) {
        // Runs backwards over the top of the circle, which bends the mouth down. A plain cairo_arc
        // with these angles would take the long way round through the bottom.
        cairo_arc_negative(c.cr, s / 2, s * 0.85, s * 0.18, -0.2 * M_PI, -0.8 * M_PI);
        cairo_stroke(c.cr);
    } else {
        cairo_arc(c.cr, s / 2, s * 0.7, s * 0.09, 0, 2 * M_PI);
        cairo_fill(c.cr);
    }
    setRgb(c.cr, 0xFFFFFF, 0.9);
    centredText(c.cr, std::to_string(number), s * 0.82, s * 0.84, s * 0.2, kLatinFont);
    return encodePng(c);
}

Bytes badge(int width, int height) {
    Canvas c(width, height, true);
    setRgb(c.cr, 0xE53935, 0.92);
    // The inset of 2 pixels leaves a transparent margin, and the area outside the rounded corners
    // stays transparent too.
    roundedRect(c.cr, 2, 2, width - 4, height - 4, height * 0.3);
    cairo_fill(c.cr);
    setRgb(c.cr, 0xFFFFFF);
    centredText(c.cr, "入选", width / 2.0, height / 2.0, height * 0.5, kCjkFont);
    return encodePng(c);
}

Bytes skin(std::int64_t userId, int width, int height) {
    Canvas c(width, height, false);
    setRgb(c.cr, hueColor(userId * 9, 0.25, 0.97));
    cairo_paint(c.cr);
    // Each second row starts 64 pixels further right, so the dots are staggered: centres at 32,
    // 160 and so on, then at 96, 224 and so on.
    for (int y = 0; y < height; y += 128)
        for (int x = (y / 128) % 2 * 64; x < width; x += 128) {
            setRgb(c.cr, hueColor(userId * 9 + 30, 0.35, 0.92));
            cairo_arc(c.cr, x + 32, y + 32, 28, 0, 2 * M_PI);
            cairo_fill(c.cr);
        }
    return encodeJpeg(c);
}

Bytes tile(const std::string& code, std::optional<std::uint32_t> color, int size) {
    Canvas c(size, size, true);
    setRgb(c.cr, 0xFFFFFF);
    roundedRect(c.cr, 2, 2, size - 4, size - 4, size * 0.15);
    // Keeps the path after filling, so the stroke below outlines the same shape.
    cairo_fill_preserve(c.cr);
    setRgb(c.cr, 0x999999);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    // A code without a colour gets one from its hash, reduced below 997 so that the multiplication
    // in hueColor stays small. The standard does not fix std::hash values, so another library may
    // pick other colours.
    setRgb(c.cr, color.value_or(hueColor(static_cast<std::int64_t>(std::hash<std::string>{}(code) % 997))));
    cairo_arc(c.cr, size / 2.0, size * 0.42, size * 0.26, 0, 2 * M_PI);
    cairo_fill(c.cr);
    setRgb(c.cr, 0x333333);
    centredText(c.cr, code, size / 2.0, size * 0.85, size * 0.16, kLatinFont, false);
    return encodePng(c);
}

Bytes icon(int id, int size) {
    Canvas c(size, size, true);
    // A step of 60 moves the hue by 2820 % 360 = 300 degrees, so six ids differ and the seventh
    // repeats the first.
    setRgb(c.cr, hueColor(id * 60, 0.6, 0.9));
    roundedRect(c.cr, 4, 4, size - 8, size - 8, size * 0.2);
    cairo_fill(c.cr);
    setRgb(c.cr, 0xFFFFFF);
    centredText(c.cr, std::to_string(id), size / 2.0, size / 2.0, size * 0.45, kLatinFont);
    return encodePng(c);
}

Bytes banner(int id, int width, int height) {
    Canvas c(width, height, false);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, width, height);
    // The second colour lies 60 degrees before the first on the colour wheel: id 1 runs from 270
    // to 210 degrees, corner to corner.
    std::uint32_t a = hueColor(id * 90, 0.5, 0.95), b = hueColor(id * 90 + 60, 0.6, 0.75);
    cairo_pattern_add_color_stop_rgb(g, 0, ((a >> 16) & 255) / 255.0, ((a >> 8) & 255) / 255.0, (a & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, ((b >> 16) & 255) / 255.0, ((b >> 8) & 255) / 255.0, (b & 255) / 255.0);
    cairo_set_source(c.cr, g);
    cairo_paint(c.cr);
    // Releases only this function's reference; the context holds its own while the gradient is its
    // source.
    cairo_pattern_destroy(g);
    setRgb(c.cr, 0xFFFFFF);
    centredText(c.cr, "BANNER " + std::to_string(id), width / 2.0, height / 2.0, height * 0.18, kLatinFont);
    return encodeJpeg(c);
}

Bytes appPicture(int id, int width, int height) {
    Canvas c(width, height, true);
    setRgb(c.cr, hueColor(id * 70 + 20, 0.45, 0.95));
    // The radius is fixed in pixels, so both sides should be at least 48.
    roundedRect(c.cr, 0, 0, width, height, 24);
    cairo_fill(c.cr);
    setRgb(c.cr, 0x333333);
    centredText(c.cr, "APP " + std::to_string(id), width / 2.0, height / 2.0, height * 0.2, kLatinFont);
    return encodePng(c);
}

namespace {
// Bounds what one decode may produce: 8192 by 8192 pixels at four bytes each, or 268435456 bytes.
rt::codec::ImageLimits uploadLimits() {
    rt::codec::ImageLimits limits;
    limits.maxWidth = 8192;
    limits.maxHeight = 8192;
    limits.maxPixelBytes = std::uint64_t(8192) * 8192 * 4;
    return limits;
}
// Built from a pointer and a length, so the data must outlive the result.
rt::codec::ByteView view(const Bytes& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}
} // namespace

// The signature is tested first, so another format is refused without decoding. The size comes
// from a complete decode whose pixels are then dropped, so data that fails to decode gives
// nullopt. checkPng works the same way.
std::optional<Size> checkJpeg(const Bytes& data) {
    if (rt::codec::sniffImageFormat(view(data)) != rt::codec::ImageFormat::Jpeg) return std::nullopt;
    auto pixels = rt::codec::decodeJpeg(view(data), uploadLimits());
    if (!pixels) return std::nullopt;
    return Size{pixels->width, pixels->height};
}

std::optional<Size> checkPng(const Bytes& data) {
    if (rt::codec::sniffImageFormat(view(data)) != rt::codec::ImageFormat::Png) return std::nullopt;
    auto pixels = rt::codec::decodePng(view(data), uploadLimits());
    if (!pixels) return std::nullopt;
    return Size{pixels->width, pixels->height};
}

std::optional<Bytes> scaledJpeg(const Bytes& data, int width, int height) {
    auto pixels = rt::codec::decodeImage(view(data), uploadLimits());
    if (!pixels || !pixels->valid()) return std::nullopt;
    // Onto white, premultiplied for cairo.
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels->width, pixels->height);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> holder(source, cairo_surface_destroy);
    unsigned char* out = cairo_image_surface_get_data(source);
    int stride = cairo_image_surface_get_stride(source);
    for (int y = 0; y < pixels->height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < pixels->width; ++x) {
            std::uint32_t p = pixels->at(x, y);
            std::uint32_t a = p >> 24;
            // Blends a channel over white and rounds to nearest. Alpha 255 returns v, alpha 0
            // returns 255, and v = 100 with alpha 128 gives (12800 + 32385 + 127) / 255 = 177.
            auto mix = [a](std::uint32_t v) { return (v * a + 255 * (255 - a) + 127) / 255; };
            row[x] = (mix((p >> 16) & 255) << 16) | (mix((p >> 8) & 255) << 8) | mix(p & 255);
        }
    }
    // Tells cairo that the pixels were changed behind its back; without it, cairo may draw from
    // stale data.
    cairo_surface_mark_dirty(source);
    Canvas c(width, height, false);
    // Must come before the source is set, because cairo ties a source to the transformation in
    // force at that moment. The axes scale separately, so the ratio is not kept.
    cairo_scale(c.cr, static_cast<double>(width) / pixels->width, static_cast<double>(height) / pixels->height);
    cairo_set_source_surface(c.cr, source, 0, 0);
    // Applies to the current source pattern, so it has to follow cairo_set_source_surface.
    cairo_pattern_set_filter(cairo_get_source(c.cr), CAIRO_FILTER_GOOD);
    cairo_paint(c.cr);
    return encodeJpeg(c);
}

// Accepts a hash sign and exactly six hex digits in either case: #1a2B3c gives 0x1A2B3C. Other
// text gives 0, the same value as #000000.
std::uint32_t parseColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return 0;
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char ch = text[i];
        int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
        if (d < 0) return 0;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

} // namespace localserver::pictures
