// The regular-expression helpers: any pattern over any text ends (the matcher's time limit), and
// a replacement by the match itself gives the text back.
#include <string>

#include "Fuzz.h"
#include "core/Utf.h"
#include "jorvTools/utils/stringUtils/StringUtil.h"

using jorvTools::utils::stringUtils::StringUtil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // pattern NUL text NUL replacement
    const std::string_view in = fuzz::text(data, std::min<std::size_t>(size, 4096));
    const std::size_t a = in.find('\0');
    if (a == std::string_view::npos) return 0;
    const std::size_t b = in.find('\0', a + 1);
    const std::string_view pattern = in.substr(0, a);
    const std::string_view text = in.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
    const std::string_view replacement = b == std::string_view::npos ? std::string_view() : in.substr(b + 1);
    StringUtil::replaceAll2(text, pattern, replacement);
    StringUtil::replaceAll3(text, pattern, replacement);
    // Invalid UTF-8 is replaced on the way in, so only well-formed texts must come back unchanged.
    if (rt::utf::toUtf8(rt::utf::toUtf16(text)) == text)
        FUZZ_CHECK(StringUtil::replaceAll2(text, pattern, "$&") == text);
    return 0;
}
