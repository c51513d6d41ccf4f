/*
 * Converts between UTF-8 and UTF-16 one code point at a time. scan checks a UTF-8 sequence for
 * sequenceLength and decode, and the whole-text functions loop over decode, which moves the index,
 * and append, which writes the result. Malformed input becomes U+FFFD rather than an error, and an
 * index passed in must lie inside the text.
 */
#include "core/Utf.h"

namespace rt::utf {
namespace {

bool isHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The sequence at s[i]: its length with cp set when it is well-formed, else 0. `skip` is how far a
// reader moves on: the whole sequence when only its value is wrong, one byte otherwise.
std::size_t scan(std::string_view s, std::size_t i, char32_t& cp, std::size_t& skip) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    skip = 1;
    cp = c;
    if (c < 0x80) return 1;
    std::size_t extra;
    char32_t min;
    // The lead byte gives the count of bytes to follow and the smallest value that needs them. For
    // C3 A9, cp starts at 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; min = 0x10000; }
    else return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        // skip is still 1 here, so after E2 41 the reader resumes at 41 and keeps the letter A.
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    skip = extra + 1;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

} // namespace

std::size_t sequenceLength(std::string_view s, std::size_t i) {
    char32_t cp;
    std::size_t skip;
    return scan(s, i, cp, skip);
}

char32_t decode(std::string_view s, std::size_t& i) {
    char32_t cp;
    std::size_t skip;
    const bool ok = scan(s, i, cp, skip) != 0;
    i += skip;
    return ok ? cp : 0xFFFD;
}

char32_t decode(std::u16string_view s, std::size_t& i) {
    char32_t u = s[i++];
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (isHigh(u) && i < s.size() && isLow(s[i])) return 0x10000 + ((u - 0xD800) << 10) + (s[i++] - 0xDC00);
    return u;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void append(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    // Enough in one go: no UTF-8 sequence yields more units than it has bytes (four bytes give
    // two).
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) append(out, decode(s, i));
    return out;
}

std::string toUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = decode(s, i);
        // decode passes a lone surrogate through as itself, and append would encode it as invalid
        // UTF-8.
        append(out, isHigh(cp) || isLow(cp) ? 0xFFFD : cp);
    }
    return out;
}

std::size_t length16(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) n += decode(s, i) >= 0x10000 ? 2 : 1;
    return n;
}

} // namespace rt::utf
