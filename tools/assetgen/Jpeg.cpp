/*
 * Compresses a picture into JPEG bytes in memory with libjpeg, feeding it one row at a time.
 */
#include "assetgen/Jpeg.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace assetgen {

std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(image.width);
    info.image_height = JDIMENSION(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they also reset the
    // quality, so that is set after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(std::size_t(image.width) * 3);
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* src = image.at(0, int(info.next_scanline));
        // Skips every fourth byte, the alpha: pixel 2 moves from src[8..10] to row[6..8].
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c) row[std::size_t(x) * 3 + std::size_t(c)] = src[x * 4 + c];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // libjpeg allocated this buffer and leaves it to the caller, hence the copy and the free.
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

} // namespace assetgen
