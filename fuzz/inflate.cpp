// Inflate: the size-only pass and the into-a-buffer pass agree with the full decoders, and what
// they give deflates and inflates back to itself.
#include <vector>

#include "Fuzz.h"
#include "codec/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMax = 16u << 20;
    const auto in = fuzz::bytes(data, size);
    auto zlib = rt::codec::zlibUncompress(in, kMax);
    auto zlibSize = rt::codec::zlibUncompressedSize(in, kMax);
    FUZZ_CHECK(zlib.ok() == zlibSize.ok());
    if (zlib) {
        FUZZ_CHECK(*zlibSize == zlib->size());
        auto back = rt::codec::zlibUncompress(rt::codec::zlibCompress(*zlib), kMax);
        FUZZ_CHECK(back.ok() && *back == *zlib);
    }
    auto raw = rt::codec::inflateRaw(in, kMax);
    if (raw) {
        std::vector<std::uint8_t> out(raw->size());
        auto into = rt::codec::inflateRawInto(in, out);
        FUZZ_CHECK(into.ok() && *into == raw->size() && out == *raw);
        auto back = rt::codec::inflateRaw(rt::codec::deflateRaw(*raw), kMax);
        FUZZ_CHECK(back.ok() && *back == *raw);
    }
    return 0;
}
