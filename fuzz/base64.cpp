// Base64: strict decoding inverts encoding, and the lenient decoder agrees on canonical text.
#include "Fuzz.h"
#include "codec/Base64.h"

// Uses the input twice: first as raw bytes to encode and decode back, then as base64 text in its
// own right.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto in = fuzz::bytes(data, size);
    const std::string encoded = rt::codec::base64Encode(in);
    auto back = rt::codec::base64Decode(encoded);
    FUZZ_CHECK(back.ok() && std::equal(back->begin(), back->end(), in.begin(), in.end()));
    FUZZ_CHECK(rt::codec::base64DecodeLenient(encoded) == *back);
    auto decoded = rt::codec::base64Decode(fuzz::text(data, size));
    // Refusing the text is a valid outcome; accepted text is compared by its decoded bytes, not by
    // its spelling.
    if (decoded) {
        auto again = rt::codec::base64Decode(rt::codec::base64Encode(*decoded));
        FUZZ_CHECK(again.ok() && *again == *decoded);
    }
    return 0;
}
