/*
 * Decodes JPEG data to ARGB words and encodes them back through libjpeg, one scanline at a time by
 * way of a row of samples. The two outer functions check their input, put the libjpeg state on the
 * heap and hand it to an inner function, which returns an error text that they turn into a Result.
 * Fatal libjpeg errors and the scan cap leave through longjmp to the setjmp in that inner
 * function, so buffers and texts that own memory live in the state object and not in its frame.
 */
#pragma once
// The JPEG codec as it was when it converted every row in a pass of its own (RGB samples to and
// from ARGB words): the reference that decoding and encoding in place must agree with, pixel
// for pixel, byte for byte and error for error.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <cstring>

#include "codec/Image.h"

namespace codectest::reference {

using namespace rt::codec;

namespace old {

// Progressive files can hold endless scans, each costing a pass over the picture.
constexpr int kMaxScans = 500;

// mgr must stay the first member: libjpeg hands back only a jpeg_error_mgr pointer, and the
// callbacks cast it to JpegError to reach the other fields.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool truncated = false;
};

// libjpeg requires that error_exit does not return. The text is formatted into the JpegError
// first, where it outlives the jump.
inline void onErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Takes the place of libjpeg's own printing: trace messages (level 0 and up) are dropped and
// warnings are counted without stopping the work. readJpeg looks at truncated after each row.
inline void onMessage(j_common_ptr cinfo, int level) {
    // Warnings are level -1; a premature end means pixels were made up.
    if (level < 0) {
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        if (cinfo->err->msg_code == JWRN_JPEG_EOF) err->truncated = true;
        cinfo->err->num_warnings++;
    }
}

// libjpeg also calls this while jpeg_start_decompress reads in all scans of a progressive file,
// before the first row comes out. Scan 501 ends the decode by the same jump as a fatal error.
inline void onProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (cinfo->is_decompressor && d->input_scan_number > kMaxScans) {
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "too many scans");
        std::longjmp(err->jump, 1);
    }
}

// A longjmp runs no destructors, so the string and the vector are members here and are released
// with the state by decodeJpeg.
struct DecodeState {
    JpegError err;
    jpeg_decompress_struct cinfo;
    jpeg_progress_mgr progress;
    std::string sizeError;
    std::vector<JSAMPLE> row;
};

// Returns an error text, empty on success.
inline std::string readJpeg(DecodeState& s, ByteView data, const ImageLimits& limits, Pixels& out) {
    // The error manager and the setjmp come before jpeg_create_decompress, since creating the
    // object can already fail through error_exit.
    s.cinfo.err = jpeg_std_error(&s.err.mgr);
    s.err.mgr.error_exit = onErrorExit;
    s.err.mgr.emit_message = onMessage;
    if (setjmp(s.err.jump)) {
        jpeg_destroy_decompress(&s.cinfo);
        return std::string("jpeg: ") + s.err.message;
    }
    jpeg_create_decompress(&s.cinfo);
    // Set only after jpeg_create_decompress, which clears every other field of cinfo but the error
    // manager and client data.
    s.progress.progress_monitor = onProgress;
    s.cinfo.progress = &s.progress;
    jpeg_mem_src(&s.cinfo, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&s.cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&s.cinfo);
        return "jpeg: no picture in the file";
    }
    // Checked on the header alone, before memory is taken for the whole picture.
    s.sizeError = rt::codec::detail::checkSize("jpeg", s.cinfo.image_width, s.cinfo.image_height, limits);
    if (!s.sizeError.empty()) {
        jpeg_destroy_decompress(&s.cinfo);
        return s.sizeError;
    }
    const bool cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
    // libjpeg can turn YCCK into CMYK but not CMYK into RGB, so four-channel pictures are
    // converted by hand below.
    s.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&s.cinfo);
    const std::size_t width = s.cinfo.output_width;
    const std::size_t height = s.cinfo.output_height;
    const int comps = s.cinfo.output_components;
    // The loops below step 3 or 4 samples per pixel over rows of this width; any other layout
    // would make them read wrong samples.
    if (width != s.cinfo.image_width || height != s.cinfo.image_height || comps != (cmyk ? 4 : 3)) {
        jpeg_destroy_decompress(&s.cinfo);
        return "jpeg: unexpected output layout";
    }
    // Adobe writers store CMYK inverted.
    const bool inverted = s.cinfo.saw_Adobe_marker;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.argb.assign(width * height, 0);
    s.row.resize(width * static_cast<std::size_t>(comps));
    while (s.cinfo.output_scanline < height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const std::size_t y = s.cinfo.output_scanline;
        JSAMPROW row = s.row.data();
        if (jpeg_read_scanlines(&s.cinfo, &row, 1) != 1) break;
        std::uint32_t* dst = out.argb.data() + y * width;
        const JSAMPLE* p = s.row.data();
        if (cmyk) {
            for (std::size_t x = 0; x < width; ++x, p += 4) {
                unsigned c = p[0], m = p[1], yy = p[2], k = p[3];
                // From here on 255 means no ink, so a channel is just scaled by k: c = 200 and k =
                // 128 give red 200 * 128 / 255 = 100.
                if (!inverted) c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
                dst[x] = 0xFF000000u | ((c * k / 255) << 16) | ((m * k / 255) << 8) | (yy * k / 255);
            }
        } else {
            for (std::size_t x = 0; x < width; ++x, p += 3)
                dst[x] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
        if (s.err.truncated) break;
    }
    // Also catches a premature end noticed in the last row. jpeg_finish_decompress would raise an
    // error with rows still unread, so the object is destroyed directly.
    if (s.err.truncated || s.cinfo.output_scanline < height) {
        jpeg_destroy_decompress(&s.cinfo);
        return "jpeg: truncated file";
    }
    jpeg_finish_decompress(&s.cinfo);
    jpeg_destroy_decompress(&s.cinfo);
    return {};
}

// buffer starts null so that jpeg_mem_dest allocates the output itself; jpeg_destroy_compress does
// not free it, encodeJpeg does.
struct EncodeState {
    JpegError err;
    jpeg_compress_struct cinfo;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<JSAMPLE> row;
};

// s.row must already hold width * 3 samples, which encodeJpeg sees to. The alpha byte is dropped.
inline std::string writeJpeg(EncodeState& s, const Pixels& pixels, int quality) {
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
    s.cinfo.input_components = 3;
    s.cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also reset the quality, so
    // that is set afterwards.
    jpeg_set_defaults(&s.cinfo);
    jpeg_set_quality(&s.cinfo, quality, TRUE);
    jpeg_start_compress(&s.cinfo, TRUE);
    const std::size_t width = static_cast<std::size_t>(pixels.width);
    while (s.cinfo.next_scanline < s.cinfo.image_height) {
        const std::uint32_t* src = pixels.argb.data() + std::size_t(s.cinfo.next_scanline) * width;
        JSAMPLE* p = s.row.data();
        for (std::size_t x = 0; x < width; ++x) {
            *p++ = static_cast<JSAMPLE>(src[x] >> 16);
            *p++ = static_cast<JSAMPLE>(src[x] >> 8);
            *p++ = static_cast<JSAMPLE>(src[x]);
        }
        JSAMPROW row = s.row.data();
        jpeg_write_scanlines(&s.cinfo, &row, 1);
    }
    jpeg_finish_compress(&s.cinfo);
    jpeg_destroy_compress(&s.cinfo);
    return {};
}

} // namespace old

inline Result<Pixels> decodeJpeg(ByteView data, const ImageLimits& limits) {
    if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8) return fail("jpeg: not a JPEG file");
    // make_unique zeroes cinfo, so destroying it is harmless even if creation failed early.
    auto state = std::make_unique<old::DecodeState>();
    Pixels out;
    std::string error;
    try {
        error = old::readJpeg(*state, data, limits, out);
    } catch (const std::bad_alloc&) {
        // The pixel and row vectors can throw after the decompressor was created, and that skips
        // every destroy call in readJpeg.
        jpeg_destroy_decompress(&state->cinfo);
        return fail("jpeg: out of memory");
    }
    if (!error.empty()) return fail(error);
    return out;
}

inline Result<Bytes> encodeJpeg(const Pixels& pixels, int quality) {
    if (!pixels.valid()) return fail("jpeg: invalid picture");
    if (pixels.width > JPEG_MAX_DIMENSION || pixels.height > JPEG_MAX_DIMENSION) return fail("jpeg: picture too large");
    auto state = std::make_unique<old::EncodeState>();
    state->row.resize(std::size_t(pixels.width) * 3);
    // Out-of-range quality is pulled in, not refused: 0 becomes 1 and 150 becomes 100.
    std::string error = old::writeJpeg(*state, pixels, std::clamp(quality, 1, 100));
    Bytes out;
    if (error.empty()) out.assign(state->buffer, state->buffer + state->size);
    std::free(state->buffer);
    if (!error.empty()) return fail(error);
    return out;
}

} // namespace codectest::reference
