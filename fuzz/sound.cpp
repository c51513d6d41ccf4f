// Sound headers: a recognised file has a known format and a length and rate in range.
#include <cmath>

#include "Fuzz.h"
#include "media/SoundFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto info = rt::media::probeSound(fuzz::bytes(data, size));
    if (!info) return 0;
    FUZZ_CHECK(info->format != rt::media::SoundFormat::Unknown);
    FUZZ_CHECK(std::isfinite(info->lengthMs) && info->lengthMs >= 0);
    FUZZ_CHECK(info->sampleRate >= 0);
    return 0;
}
