/*
 * Saves a surface as a PNG file and loads one back into a fresh ARGB32 surface. Writing encodes
 * the whole picture into memory and only then hands the bytes to the file replacement. Reading
 * checks the header, lets cairo decode the file, then paints the result into a surface of its own.
 * Failures come back as false or a null Surface, with the reason stored if the caller passed a
 * string.
 */
#include "render/Png.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/AtomicFile.h"
#include "core/Error.h"

namespace rt::render {

namespace {

void setError(std::string* out, const std::string& text) {
    if (out) *out = text;
}

// cairo calls this repeatedly with successive chunks, so each is appended; closure is the byte
// vector from writePng.
cairo_status_t writeToBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::vector<std::uint8_t>*>(closure)->insert(static_cast<std::vector<std::uint8_t>*>(closure)->end(),
                                                               data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool writePng(const Surface& surface, const std::string& path, std::string* error) {
    if (!surface) {
        setError(error, "no surface to write");
        return false;
    }
    surface.flush();
    // An encoding error returns before the file at path has been touched.
    std::vector<std::uint8_t> bytes;
    cairo_status_t st = cairo_surface_write_to_png_stream(surface.cairoSurface(), writeToBytes, &bytes);
    if (st != CAIRO_STATUS_SUCCESS) {
        setError(error, "cannot write " + path + ": " + cairo_status_to_string(st));
        return false;
    }
    // A unique temporary, synced before and after the rename: two writers never share it, and a
    // power cut leaves the old picture or the new one.
    try {
        fs::detail::replaceFile(path, bytes);
    } catch (const Error& e) {
        setError(error, "cannot write " + path + ": " + e.message());
        return false;
    }
    return true;
}

Surface readPng(const std::string& path, std::string* error) {
    std::error_code ec;
    // The error_code overload does not throw, so a failed lookup counts as a missing file.
    // Directories are refused here too.
    if (!std::filesystem::is_regular_file(path, ec)) {
        setError(error, "no such file: " + path);
        return {};
    }
    // Check the header's size before cairo decodes (and allocates) the whole picture.
    {
        // 24 bytes reach exactly to the end of the height: signature 0-7, chunk length 8-11,
        // "IHDR" 12-15, width 16-19, height 20-23. If the file cannot be opened, n is 0 and it is
        // reported as not a PNG.
        unsigned char head[24] = {};
        FILE* f = std::fopen(path.c_str(), "rb");
        size_t n = f ? std::fread(head, 1, sizeof head, f) : 0;
        if (f) std::fclose(f);
        static const unsigned char SIG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (n < sizeof head || std::memcmp(head, SIG, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
            setError(error, "not a PNG file: " + path);
            return {};
        }
        // PNG integers are big-endian: bytes 00 00 01 40 give 320. The casts keep a top byte of
        // 0x80 or more from being shifted into the sign bit of an int.
        auto be32 = [&](int o) {
            return (uint32_t(head[o]) << 24) | (uint32_t(head[o + 1]) << 16) | (uint32_t(head[o + 2]) << 8) | head[o + 3];
        };
        const uint32_t w = be32(16), h = be32(20);
        // The sizes stay unsigned here, so a huge value cannot turn negative and slip under the
        // limits.
        if (w < 1 || h < 1 || w > uint32_t(MAX_SURFACE_SIDE) || h > uint32_t(MAX_SURFACE_SIDE) ||
            (long long)w * h > MAX_SURFACE_PIXELS) {
            setError(error, std::string(describe(SurfaceError::TooLarge)) + ": " + path);
            return {};
        }
    }
    // On failure cairo returns a surface in an error state, not null. It still has to be
    // destroyed, after its status has been read for the message.
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        setError(error, "not a readable PNG: " + path + " (" + cairo_status_to_string(cairo_surface_status(img)) + ")");
        cairo_surface_destroy(img);
        return {};
    }
    const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    SurfaceError se = SurfaceError::None;
    // create applies the size limits again, this time to the dimensions cairo actually decoded.
    Surface out = Surface::create(w, h, &se);
    if (!out) {
        setError(error, std::string(describe(se)) + ": " + path);
        cairo_surface_destroy(img);
        return {};
    }
    // cairo gives RGB24 for opaque files; painting converts every format to ARGB32.
    {
        CairoPtr cr = out.context();
        cairo_set_source_surface(cr.get(), img, 0, 0);
        // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
    }
    cairo_surface_destroy(img);
    out.flush();
    return out;
}

} // namespace rt::render
