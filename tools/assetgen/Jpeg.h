#pragma once
// Baseline JPEG files of opaque pictures.
#include <cstdint>
#include <vector>

#include "assetgen/Png.h"

namespace assetgen {

// A fixed quality and no time stamps: the same bytes on every run. Alpha is dropped.
std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality = 90);

} // namespace assetgen
