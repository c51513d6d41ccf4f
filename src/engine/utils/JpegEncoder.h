#pragma once
// The board's pictures as JPEG: drafts and uploads. The pictures are opaque drawings, so the
// encoder drops alpha; quality 85 keeps strokes' edges clean at a size the uploads can carry.
#include <cstdint>
#include <vector>

#include "codec/Result.h"
#include "display/BitmapData.h"

namespace engine::utils {

class JpegEncoder {
public:
    static constexpr int QUALITY = 85;

    // The JPEG bytes, or a failure (a disposed bitmap or an encoder error).
    static rt::codec::Result<rt::codec::Bytes> encode(const rt::BitmapData& bitmap, int quality = QUALITY);
};

} // namespace engine::utils
