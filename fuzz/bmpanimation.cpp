// The bitmap-animation format: a bad stream throws ArgumentError and leaves the clip's frames as
// they were.
#include <memory>

#include "Fuzz.h"
#include "codec/ByteArray.h"
#include "core/Error.h"
#include "olbrek/framework/animotion/BmpMC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto clip = std::make_shared<olbrek::framework::animotion::BmpMC>();
    const std::size_t framesBefore = clip->frames().size();
    try {
        clip->buildFromSWB(rt::codec::ByteArray(fuzz::bytes(data, size)), false);
    } catch (const rt::ArgumentError&) {
        FUZZ_CHECK(clip->frames().size() == framesBefore);
    }
    clip->dispose();
    return 0;
}
