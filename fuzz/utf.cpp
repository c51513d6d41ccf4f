// UTF helpers: UTF-16 from any bytes converts to UTF-8 and back unchanged; lengths and the
// stepwise decoder agree with the whole conversion.
#include <string>

#include "Fuzz.h"
#include "core/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in = fuzz::text(data, size);
    const std::u16string u16 = rt::utf::toUtf16(in);
    FUZZ_CHECK(rt::utf::length16(in) == u16.size());
    const std::string u8 = rt::utf::toUtf8(u16);
    FUZZ_CHECK(rt::utf::toUtf16(u8) == u16);
    std::u16string stepped;
    for (std::size_t i = 0; i < in.size();) {
        const std::size_t at = i;
        rt::utf::append(stepped, rt::utf::decode(in, i));
        FUZZ_CHECK(i > at && i <= in.size());
    }
    FUZZ_CHECK(stepped == u16);
    // Arbitrary UTF-16 (lone surrogates included) survives a trip through UTF-8 as well-formed text.
    const std::u16string units(reinterpret_cast<const char16_t*>(data), size / 2);
    const std::u16string clean = rt::utf::toUtf16(rt::utf::toUtf8(units));
    FUZZ_CHECK(rt::utf::toUtf16(rt::utf::toUtf8(clean)) == clean);
    return 0;
}
