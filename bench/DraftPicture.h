#pragma once
// A 2048 x 1536 draft picture as JPEG, with gradients and noise so that it decodes like a drawing
// rather than a flat fill.
#include "codec/Image.h"

namespace benchdraft {

inline rt::codec::Bytes draftJpeg(unsigned seed) {
    rt::codec::Pixels p(2048, 1536);
    unsigned s = seed;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            s = s * 1103515245u + 12345u;
            unsigned noise = (s >> 16) & 0x1F;
            p.at(x, y) = 0xFF000000u | (((x / 8 + noise) & 0xFF) << 16) | (((y / 6 + noise) & 0xFF) << 8) | ((x ^ y) & 0xFF);
        }
    return rt::codec::encodeJpeg(p, 85).value();
}

} // namespace benchdraft
