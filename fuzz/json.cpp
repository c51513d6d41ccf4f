// JSON: what parses writes out as a text that parses to the same text again.
#include "Fuzz.h"
#include "core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = rt::json::parse(fuzz::text(data, size));
    if (!parsed.ok) {
        FUZZ_CHECK(!parsed.error.empty());
        return 0;
    }
    const std::string once = rt::json::stringify(parsed.value);
    auto again = rt::json::parse(once);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(rt::json::stringify(again.value) == once);
    return 0;
}
