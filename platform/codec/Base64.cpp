#include "codec/Base64.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace rt::codec {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<signed char, 256> makeTable() {
    std::array<signed char, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return t;
}
constexpr auto kTable = makeTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Writes the four characters of every whole 3-byte group of `in`, then the padded tail; returns
// the end of what was written.
char* encodeGroups(const std::uint8_t* in, std::size_t n, char* out) {
    const std::uint8_t* end = in + n / 3 * 3;
    for (; in != end; in += 3, out += 4) {
        const unsigned v = (unsigned(in[0]) << 16) | (unsigned(in[1]) << 8) | in[2];
        out[0] = kAlphabet[v >> 18];
        out[1] = kAlphabet[(v >> 12) & 63];
        out[2] = kAlphabet[(v >> 6) & 63];
        out[3] = kAlphabet[v & 63];
    }
    if (const std::size_t rest = n % 3) {
        unsigned v = unsigned(in[0]) << 16;
        if (rest == 2) v |= unsigned(in[1]) << 8;
        out[0] = kAlphabet[v >> 18];
        out[1] = kAlphabet[(v >> 12) & 63];
        out[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out[3] = '=';
        out += 4;
    }
    return out;
}

// Appends the bytes of a group of 2..4 sextets.
std::uint8_t* flushGroup(const unsigned (&q)[4], int n, std::uint8_t* out) {
    unsigned v = (q[0] << 18) | (q[1] << 12) | ((n > 2 ? q[2] : 0) << 6) | (n > 3 ? q[3] : 0);
    *out++ = static_cast<std::uint8_t>(v >> 16);
    if (n > 2) *out++ = static_cast<std::uint8_t>(v >> 8);
    if (n > 3) *out++ = static_cast<std::uint8_t>(v);
    return out;
}

// Decodes four alphabet characters at p into three bytes at out; false (nothing written) when
// any of them is outside the alphabet.
bool decodeQuad(const char* p, std::uint8_t* out) {
    const int a = kTable[static_cast<unsigned char>(p[0])], b = kTable[static_cast<unsigned char>(p[1])];
    const int c = kTable[static_cast<unsigned char>(p[2])], d = kTable[static_cast<unsigned char>(p[3])];
    if ((a | b | c | d) < 0) return false;
    const unsigned v = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
    out[0] = static_cast<std::uint8_t>(v >> 16);
    out[1] = static_cast<std::uint8_t>(v >> 8);
    out[2] = static_cast<std::uint8_t>(v);
    return true;
}

// Room for the bytes of `text`, trimmed once the real length is known.
std::size_t decodedCapacity(std::size_t chars) { return chars / 4 * 3 + 3; }

} // namespace

std::string base64Encode(ByteView data, std::size_t lineLength) {
    const std::size_t chars = (data.size() + 2) / 3 * 4;
    std::string out;
    if (!lineLength) {
        out.resize(chars);
        encodeGroups(data.data(), data.size(), out.data());
        return out;
    }
    out.resize(chars + chars / lineLength);
    char* p = out.data();
    if (lineLength % 4 == 0) {
        // Every line is whole groups: encode it straight into place.
        const std::size_t lineBytes = lineLength / 4 * 3;
        std::size_t i = 0;
        for (; i + lineBytes <= data.size(); i += lineBytes) {
            p = encodeGroups(data.data() + i, lineBytes, p);
            *p++ = '\n';
        }
        // A padded last group can fill the last line too.
        if (encodeGroups(data.data() + i, data.size() - i, p) - p == static_cast<std::ptrdiff_t>(lineLength))
            out.back() = '\n';
        return out;
    }
    std::string flat(chars, '\0');
    encodeGroups(data.data(), data.size(), flat.data());
    for (std::size_t i = 0; i < chars; i += lineLength) {
        const std::size_t n = std::min(lineLength, chars - i);
        std::memcpy(p, flat.data() + i, n);
        p += n;
        if (n == lineLength) *p++ = '\n';
    }
    return out;
}

Result<Bytes> base64Decode(std::string_view text) {
    Bytes out(decodedCapacity(text.size()));
    std::uint8_t* o = out.data();
    const char* s = text.data();
    const std::size_t size = text.size();
    unsigned q[4];
    int n = 0;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < size;) {
        // Whole groups between white space take the quick way; anything else goes one character
        // at a time below.
        if (n == 0 && padding == 0) {
            while (i + 4 <= size && decodeQuad(s + i, o)) i += 4, o += 3;
            if (i == size) break;
        }
        const char c = s[i];
        if (isSpace(c)) {
            ++i;
            continue;
        }
        if (c == '=') {
            // Padding only completes a group of two or three characters.
            if (padding == 0 && n < 2) return fail("base64: misplaced padding at offset " + std::to_string(i));
            ++padding;
            if (n + padding > 4) return fail("base64: too much padding at offset " + std::to_string(i));
            ++i;
            continue;
        }
        const int v = kTable[static_cast<unsigned char>(c)];
        if (v < 0) return fail("base64: invalid character at offset " + std::to_string(i));
        if (padding) return fail("base64: data after padding at offset " + std::to_string(i));
        q[n++] = static_cast<unsigned>(v);
        if (n == 4) {
            o = flushGroup(q, 4, o);
            n = 0;
        }
        ++i;
    }
    if (padding && n + padding != 4) return fail("base64: incomplete padding");
    if (n == 1) return fail("base64: truncated input");
    if (n > 1) o = flushGroup(q, n, o);
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

Bytes base64DecodeLenient(std::string_view text) {
    Bytes out(decodedCapacity(text.size()));
    std::uint8_t* o = out.data();
    unsigned q[4];
    int n = 0;
    for (char c : text) {
        int v = kTable[static_cast<unsigned char>(c)];
        if (v < 0) continue;
        q[n++] = static_cast<unsigned>(v);
        if (n == 4) {
            o = flushGroup(q, 4, o);
            n = 0;
        }
    }
    if (n > 1) o = flushGroup(q, n, o);
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

} // namespace rt::codec
