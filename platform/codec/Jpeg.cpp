// JPEG through libjpeg. Its errors end in longjmp back to the decoder, never in exit(); the C++
// objects it fills live in the caller's frame so no destructor is skipped by a jump.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <cstring>

#include "codec/Image.h"

namespace rt::codec {
namespace {

// Progressive files can hold endless scans, each costing a pass over the picture.
constexpr int kMaxScans = 500;

// Pixels keeps 0xAARRGGBB words: in memory B, G, R, A on a little-endian machine.
constexpr J_COLOR_SPACE kArgbSpace = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
constexpr J_COLOR_SPACE kXrgbSpace = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
// More than the decoder hands out per call (its largest row group is 4 with 4:2:0 and scaling off).
constexpr std::size_t kRowsAtOnce = 16;

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool truncated = false;
};

void onErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    // Warnings are level -1; a premature end means pixels were made up.
    if (level < 0) {
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        if (cinfo->err->msg_code == JWRN_JPEG_EOF) err->truncated = true;
        cinfo->err->num_warnings++;
    }
}

void onProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (cinfo->is_decompressor && d->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "too many scans");
        std::longjmp(err->jump, 1);
    }
}

struct DecodeState {
    JpegError err;
    jpeg_decompress_struct cinfo;
    jpeg_progress_mgr progress;
    std::string sizeError;
    std::vector<JSAMPLE> row;
};

// Returns an error text, empty on success.
std::string readJpeg(DecodeState& s, ByteView data, const ImageLimits& limits, Pixels& out, int atLeastWidth = 0,
                     int atLeastHeight = 0) {
    s.cinfo.err = jpeg_std_error(&s.err.mgr);
    s.err.mgr.error_exit = onErrorExit;
    s.err.mgr.emit_message = onMessage;
    if (setjmp(s.err.jump)) {
        jpeg_destroy_decompress(&s.cinfo);
        return std::string("jpeg: ") + s.err.message;
    }
    jpeg_create_decompress(&s.cinfo);
    s.progress.progress_monitor = onProgress;
    s.cinfo.progress = &s.progress;
    jpeg_mem_src(&s.cinfo, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&s.cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&s.cinfo);
        return "jpeg: no picture in the file";
    }
    s.sizeError = detail::checkSize("jpeg", s.cinfo.image_width, s.cinfo.image_height, limits);
    if (!s.sizeError.empty()) {
        jpeg_destroy_decompress(&s.cinfo);
        return s.sizeError;
    }
    const bool cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
    // Everything but CMYK comes out of libjpeg-turbo straight in our pixel layout, alpha 255.
    s.cinfo.out_color_space = cmyk ? JCS_CMYK : kArgbSpace;
    // The decoder's own reduction (1/2, 1/4, 1/8) as far as it stays at least the wanted size.
    unsigned denom = 1;
    if (atLeastWidth > 0 && atLeastHeight > 0)
        while (denom < 8 && s.cinfo.image_width / (denom * 2) >= unsigned(atLeastWidth) &&
               s.cinfo.image_height / (denom * 2) >= unsigned(atLeastHeight))
            denom *= 2;
    s.cinfo.scale_num = 1;
    s.cinfo.scale_denom = denom;
    jpeg_start_decompress(&s.cinfo);
    const std::size_t width = s.cinfo.output_width;
    const std::size_t height = s.cinfo.output_height;
    const int comps = s.cinfo.output_components;
    if (width != (s.cinfo.image_width + denom - 1) / denom || height != (s.cinfo.image_height + denom - 1) / denom ||
        comps != 4) {
        jpeg_destroy_decompress(&s.cinfo);
        return "jpeg: unexpected output layout";
    }
    // Adobe writers store CMYK inverted.
    const bool inverted = s.cinfo.saw_Adobe_marker;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.argb.resize(width * height);
    if (cmyk) s.row.resize(width * 4);
    while (s.cinfo.output_scanline < height) {
        const std::size_t y = s.cinfo.output_scanline;
        std::uint32_t* dst = out.argb.data() + y * width;
        if (cmyk) {
            JSAMPROW row = s.row.data();
            if (jpeg_read_scanlines(&s.cinfo, &row, 1) != 1) break;
            const JSAMPLE* p = s.row.data();
            for (std::size_t x = 0; x < width; ++x, p += 4) {
                unsigned c = p[0], m = p[1], yy = p[2], k = p[3];
                if (!inverted) c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
                dst[x] = 0xFF000000u | ((c * k / 255) << 16) | ((m * k / 255) << 8) | (yy * k / 255);
            }
        } else {
            // As many rows as the decoder makes in one go, written in place.
            JSAMPROW rows[kRowsAtOnce];
            const std::size_t n = std::min<std::size_t>(kRowsAtOnce, height - y);
            for (std::size_t i = 0; i < n; ++i) rows[i] = reinterpret_cast<JSAMPROW>(dst + i * width);
            if (jpeg_read_scanlines(&s.cinfo, rows, static_cast<JDIMENSION>(n)) == 0) break;
        }
        if (s.err.truncated) break;
    }
    if (s.err.truncated || s.cinfo.output_scanline < height) {
        jpeg_destroy_decompress(&s.cinfo);
        return "jpeg: truncated file";
    }
    jpeg_finish_decompress(&s.cinfo);
    jpeg_destroy_decompress(&s.cinfo);
    return {};
}

struct EncodeState {
    JpegError err;
    jpeg_compress_struct cinfo;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

std::string writeJpeg(EncodeState& s, const Pixels& pixels, int quality) {
    s.cinfo.err = jpeg_std_error(&s.err.mgr);
    s.err.mgr.error_exit = onErrorExit;
    s.err.mgr.emit_message = onMessage;
    if (setjmp(s.err.jump)) {
        jpeg_destroy_compress(&s.cinfo);
        return std::string("jpeg: ") + s.err.message;
    }
    jpeg_create_compress(&s.cinfo);
    jpeg_mem_dest(&s.cinfo, &s.buffer, &s.size);
    s.cinfo.image_width = static_cast<JDIMENSION>(pixels.width);
    s.cinfo.image_height = static_cast<JDIMENSION>(pixels.height);
    s.cinfo.input_components = 4;
    s.cinfo.in_color_space = kXrgbSpace;
    jpeg_set_defaults(&s.cinfo);
    jpeg_set_quality(&s.cinfo, quality, TRUE);
    jpeg_start_compress(&s.cinfo, TRUE);
    const std::size_t width = static_cast<std::size_t>(pixels.width);
    // The rows are read in place; libjpeg takes them as non-const but only reads them.
    auto* base = const_cast<std::uint32_t*>(pixels.argb.data());
    while (s.cinfo.next_scanline < s.cinfo.image_height) {
        JSAMPROW rows[kRowsAtOnce];
        const std::size_t y = s.cinfo.next_scanline;
        const std::size_t n = std::min<std::size_t>(kRowsAtOnce, s.cinfo.image_height - y);
        for (std::size_t i = 0; i < n; ++i) rows[i] = reinterpret_cast<JSAMPROW>(base + (y + i) * width);
        jpeg_write_scanlines(&s.cinfo, rows, static_cast<JDIMENSION>(n));
    }
    jpeg_finish_compress(&s.cinfo);
    jpeg_destroy_compress(&s.cinfo);
    return {};
}

} // namespace

Result<Pixels> decodeJpeg(ByteView data, const ImageLimits& limits) { return decodeJpegReduced(data, 0, 0, limits); }

Result<Pixels> decodeJpegReduced(ByteView data, int atLeastWidth, int atLeastHeight, const ImageLimits& limits) {
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8) return fail("jpeg: not a JPEG file");
    auto state = std::make_unique<DecodeState>();
    Pixels out;
    std::string error;
    try {
        error = readJpeg(*state, data, limits, out, atLeastWidth, atLeastHeight);
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&state->cinfo);
        return fail("jpeg: out of memory");
    }
    if (!error.empty()) return fail(error);
    return out;
}

Result<Bytes> encodeJpeg(const Pixels& pixels, int quality) {
    if (!pixels.valid()) return fail("jpeg: invalid picture");
    if (pixels.width > JPEG_MAX_DIMENSION || pixels.height > JPEG_MAX_DIMENSION) return fail("jpeg: picture too large");
    auto state = std::make_unique<EncodeState>();
    std::string error = writeJpeg(*state, pixels, std::clamp(quality, 1, 100));
    Bytes out;
    if (error.empty()) out.assign(state->buffer, state->buffer + state->size);
    std::free(state->buffer);
    if (!error.empty()) return fail(error);
    return out;
}

} // namespace rt::codec
