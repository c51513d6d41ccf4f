/*
 * Turns a bitmap into JPEG bytes through the codec, testing for disposal first so that no disposed
 * pixels are read.
 */
#include "engine/utils/JpegEncoder.h"

#include "codec/Image.h"
#include "core/Error.h"

namespace engine::utils {

rt::codec::Result<rt::codec::Bytes> JpegEncoder::encode(const rt::BitmapData& bitmap, int quality) {
    if (bitmap.disposed()) return rt::codec::fail("JpegEncoder.encode: the bitmap is disposed");
    return rt::codec::encodeJpeg(bitmap.toCodecPixels(), quality);
}

} // namespace engine::utils
