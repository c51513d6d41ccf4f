#include "codec/Base64.h"

#include <array>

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

// Appends the bytes of a group of 2..4 sextets.
void flushGroup(const unsigned (&q)[4], int n, Bytes& out) {
    unsigned v = (q[0] << 18) | (q[1] << 12) | ((n > 2 ? q[2] : 0) << 6) | (n > 3 ? q[3] : 0);
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (n > 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (n > 3) out.push_back(static_cast<std::uint8_t>(v));
}

} // namespace

std::string base64Encode(ByteView data, std::size_t lineLength) {
    std::string out;
    std::size_t chars = (data.size() + 2) / 3 * 4;
    out.reserve(chars + (lineLength ? chars / lineLength : 0));
    std::size_t column = 0;
    auto put = [&](char c) {
        out.push_back(c);
        if (lineLength && ++column == lineLength) {
            out.push_back('\n');
            column = 0;
        }
    };
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        unsigned v = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8) | data[i + 2];
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(kAlphabet[(v >> 6) & 63]);
        put(kAlphabet[v & 63]);
    }
    std::size_t rest = data.size() - i;
    if (rest) {
        unsigned v = unsigned(data[i]) << 16;
        if (rest == 2) v |= unsigned(data[i + 1]) << 8;
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        put('=');
    }
    return out;
}

Result<Bytes> base64Decode(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3 + 3);
    unsigned q[4];
    int n = 0;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (isSpace(c)) continue;
        if (c == '=') {
            // Padding only completes a group of two or three characters.
            if (padding == 0 && n < 2) return fail("base64: misplaced padding at offset " + std::to_string(i));
            ++padding;
            if (n + padding > 4) return fail("base64: too much padding at offset " + std::to_string(i));
            continue;
        }
        int v = kTable[static_cast<unsigned char>(c)];
        if (v < 0) return fail("base64: invalid character at offset " + std::to_string(i));
        if (padding) return fail("base64: data after padding at offset " + std::to_string(i));
        q[n++] = static_cast<unsigned>(v);
        if (n == 4) {
            flushGroup(q, 4, out);
            n = 0;
        }
    }
    if (padding && n + padding != 4) return fail("base64: incomplete padding");
    if (n == 1) return fail("base64: truncated input");
    if (n > 1) flushGroup(q, n, out);
    return out;
}

Bytes base64DecodeLenient(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3 + 3);
    unsigned q[4];
    int n = 0;
    for (char c : text) {
        int v = kTable[static_cast<unsigned char>(c)];
        if (v < 0) continue;
        q[n++] = static_cast<unsigned>(v);
        if (n == 4) {
            flushGroup(q, 4, out);
            n = 0;
        }
    }
    if (n > 1) flushGroup(q, n, out);
    return out;
}

} // namespace rt::codec
