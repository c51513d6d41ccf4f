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

// Length of the well-formed UTF-8 sequence at utf8[i] (1 to 4), or 0 when none starts there
// (a stray byte, a cut or overlong sequence, a surrogate, a value past U+10FFFF).
std::size_t sequenceLength(std::string_view utf8, std::size_t i);
// The code point at utf8[i], moving i past it. What is not a well-formed sequence reads as U+FFFD:
// a stray or cut lead byte alone, a whole sequence when only its value is out of range.
char32_t decode(std::string_view utf8, std::size_t& i);
// The code point at utf16[i] (a surrogate pair, or one unit: a lone surrogate as itself), moving i past it.
char32_t decode(std::u16string_view utf16, std::size_t& i);
// Appends a code point (at most U+10FFFF).
void append(std::string& utf8, char32_t cp);
void append(std::u16string& utf16, char32_t cp);

} // namespace rt::utf

namespace rt {
using utf::toUtf16;
using utf::toUtf8;
}
