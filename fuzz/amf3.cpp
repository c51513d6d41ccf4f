// AMF 3: a decoded value encodes to bytes that decode and encode to the same bytes again.
#include "Fuzz.h"
#include "codec/Amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t consumed = 0;
    auto value = rt::codec::amf3Decode(fuzz::bytes(data, size), &consumed);
    if (!value) return 0;
    FUZZ_CHECK(consumed <= size);
    const rt::codec::Bytes once = rt::codec::amf3Encode(*value);
    auto again = rt::codec::amf3Decode(once);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(rt::codec::amf3Encode(*again) == once);
    return 0;
}
