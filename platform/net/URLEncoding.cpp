/*
 * Converts text to and from percent escapes, byte by byte. The encoders share encodeWith() and
 * differ only in the set of characters they keep. The URI decoders share decodeStrict(), which
 * throws on bad escapes, while unescape() and formDecode() copy bad escapes through and let
 * repairUtf8() settle the collected bytes at the end. wireURL() stands between the two groups: it
 * escapes what an address may not carry but leaves existing escapes alone.
 */
#include "net/URLEncoding.h"

#include "core/Utf.h"

#include <cstdint>

namespace rt {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool isAlnum(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" starts at s[i].
bool escapeAt(std::string_view s, std::size_t i) {
    // The bound needs both digits inside the text: in "a%4" the "%" at 1 fails because 3 < 3 is
    // false.
    return i + 2 < s.size() && s[i] == '%' && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0;
}

// "%uXXXX" starts at s[i].
bool unicodeEscapeAt(std::string_view s, std::size_t i) {
    if (i + 5 >= s.size() || s[i] != '%' || (s[i + 1] != 'u' && s[i + 1] != 'U')) return false;
    for (std::size_t k = 2; k < 6; ++k)
        if (hexValue(s[i + k]) < 0) return false;
    return true;
}

// Call only after unicodeEscapeAt() has accepted the position, since a non-digit's -1 would wrap
// in the unsigned sum.
std::uint32_t unicodeEscapeValue(std::string_view s, std::size_t i) {
    std::uint32_t v = 0;
    for (std::size_t k = 2; k < 6; ++k) v = v * 16 + static_cast<std::uint32_t>(hexValue(s[i + k]));
    return v;
}

void appendEscape(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// keep is asked only about ASCII; every higher byte is escaped singly, so "é" becomes %C3%A9.
template <class Keep>
std::string encodeWith(std::string_view text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80 && keep(c)) out += ch;
        else appendEscape(out, c);
    }
    return out;
}

bool componentSafe(unsigned char c) {
    return isAlnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' ||
           c == '(' || c == ')';
}

bool isDelimiter(unsigned char c) {
    switch (c) {
    case ';': case ',': case '/': case '?': case ':': case '@': case '&': case '=': case '+': case '$': case '#':
        return true;
    default:
        return false;
    }
}

// Bytes that are not valid UTF-8 are read as Latin-1 characters.
std::string repairUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t n = utf::sequenceLength(bytes, i);
        if (n == 0) {
            // A lone byte E9 becomes U+00E9, written as C3 A9; scanning resumes at the very next
            // byte.
            utf::append(out, static_cast<unsigned char>(bytes[i]));
            ++i;
        } else {
            out.append(bytes, i, n);
            i += n;
        }
    }
    return out;
}

// Unescaped characters are copied without a check; only escapes can make this throw. fn serves
// just the error message.
std::string decodeStrict(std::string_view text, bool keepDelimiters, const char* fn) {
    const std::string message = std::string("Error #1052: Invalid URI passed to ") + fn + " function.";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        // One character: a run of escapes forming one UTF-8 sequence.
        auto readByte = [&](std::size_t at) -> int {
            if (!escapeAt(text, at)) throw URIError(message, 1052);
            return hexValue(text[at + 1]) * 16 + hexValue(text[at + 2]);
        };
        int b0 = readByte(i);
        if (b0 < 0x80) {
            // With keepDelimiters, "%2F" stays as written, digit case included, so an escaped
            // slash cannot be mistaken for a path separator.
            if (keepDelimiters && isDelimiter(static_cast<unsigned char>(b0))) out.append(text.substr(i, 3));
            else out += static_cast<char>(b0);
            i += 3;
            continue;
        }
        // The lead byte's high bits give the length: E2 & F0 is E0, so three bytes. Stray
        // continuation bytes (80 to BF) and F8 upwards give 0.
        std::size_t n = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0) throw URIError(message, 1052);
        std::string seq(1, static_cast<char>(b0));
        // Escapes are three characters wide, so "%E2%82%AC" is read at i, i + 3 and i + 6. A
        // missing one throws in readByte().
        for (std::size_t k = 1; k < n; ++k) seq += static_cast<char>(readByte(i + 3 * k));
        // The lead byte only promises a length; the collected bytes must really form one such
        // sequence.
        if (utf::sequenceLength(seq, 0) != n) throw URIError(message, 1052);
        out += seq;
        i += 3 * n;
    }
    return out;
}

} // namespace

std::string encodeURIComponent(std::string_view text) { return encodeWith(text, componentSafe); }

std::string encodeURI(std::string_view text) {
    return encodeWith(text, [](unsigned char c) { return componentSafe(c) || isDelimiter(c); });
}

std::string decodeURIComponent(std::string_view text) { return decodeStrict(text, false, "decodeURIComponent"); }

std::string decodeURI(std::string_view text) { return decodeStrict(text, true, "decodeURI"); }

std::string escape(std::string_view text) {
    return encodeWith(text, [](unsigned char c) {
        return isAlnum(c) || c == '@' || c == '-' || c == '_' || c == '.' || c == '*' || c == '+' || c == '/';
    });
}

std::string unescape(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Escapes yield bytes, not characters, so %C3%A9 can join into one "é" in repairUtf8(),
        // which also turns a lone %E9 into "é".
        if (escapeAt(text, i)) {
            bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 3;
        } else if (unicodeEscapeAt(text, i)) {
            std::uint32_t unit = unicodeEscapeValue(text, i);
            // Moves past the first escape now, so that the test for a low half looks at what
            // follows it.
            i += 6;
            // A surrogate pair written as two %u escapes.
            if (unit >= 0xD800 && unit < 0xDC00 && unicodeEscapeAt(text, i)) {
                std::uint32_t low = unicodeEscapeValue(text, i);
                if (low >= 0xDC00 && low < 0xE000) {
                    // D83D and DE00 give 10000 + (3D << 10) + 200 = 1F600, all in hex.
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            // A surrogate left without its partner has no UTF-8 form and becomes the replacement
            // character. An escape after it that is no low half is decoded on its own.
            if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;
            utf::append(bytes, unit);
        } else {
            bytes += text[i++];
        }
    }
    return repairUtf8(bytes);
}

namespace net {

std::string wireURL(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (c == '%') {
            // "%41" keeps its "%" and the digits follow as plain characters, while "100%" becomes
            // "100%25".
            out += escapeAt(url, i) ? "%" : "%25";
            continue;
        }
        bool unsafe = c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
                      c == '`' || c == '{' || c == '|' || c == '}';
        if (unsafe) appendEscape(out, c);
        else out += static_cast<char>(c);
    }
    return out;
}

// A literal "+" becomes %2B, so formDecode() does not read it back as a blank.
std::string formEncode(std::string_view text) { return encodeURIComponent(text); }

std::string formDecode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Tested on the raw text, before unescaping, so a "+" that comes from %2B survives.
        if (text[i] == '+') {
            bytes += ' ';
        } else if (escapeAt(text, i)) {
            bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // Together with the loop's own step this passes the three characters of the escape.
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return repairUtf8(bytes);
}

} // namespace net

} // namespace rt
