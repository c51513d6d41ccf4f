#pragma once
// UTF-8 <-> UTF-16. The app's texts are UTF-8; rules that count 16-bit units convert locally.
#include <string>
#include <string_view>

namespace rt::utf {

// Invalid UTF-8 sequences become U+FFFD.
std::u16string toUtf16(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string toUtf8(std::u16string_view utf16);
// Length of a UTF-8 text in 16-bit units.
std::size_t length16(std::string_view utf8);

} // namespace rt::utf

namespace rt {
using utf::toUtf16;
using utf::toUtf8;
}
