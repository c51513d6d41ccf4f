#pragma once
// Identifiers in the 8-4-4-4-12 layout of GUIDs, hashed from the time, a description of the device,
// a random number and a call counter. Not an RFC 4122 UUID: no version or variant digits.
#include <cstdint>
#include <string>
#include <string_view>

namespace jorvTools::utils::stringUtils {

class GUID {
public:
    GUID() = delete;

    // 36 characters: 32 upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12, joined by "-".
    static std::string getGUID();
    // SHA-1 of the low byte of each 16-bit unit of the text, as 40 lower-case hexadecimal digits.
    static std::string calculate(std::string_view text);
    static std::string calculate(std::u16string_view text);

    // Raised by one at every getGUID; lives only in memory.
    static std::uint64_t counter;

private:
    static const std::string& capabilities();
};

} // namespace jorvTools::utils::stringUtils
