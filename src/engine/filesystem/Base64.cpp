/*
 * Maps characters to single bytes and back around the rt::codec Base64 functions.
 */
#include "engine/filesystem/Base64.h"

#include <algorithm>

#include "codec/Base64.h"
#include "core/Utf.h"

namespace engine::filesystem {

namespace {

bool ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string Base64::encode(std::string_view text) {
    // Recordings are ASCII: their bytes are their characters.
    if (ascii(text)) return rt::codec::base64Encode(text, LINE_LENGTH);
    rt::codec::Bytes bytes;
    bytes.reserve(text.size());
    // decode moves i past the character it reads, so the loop has no step of its own. U+00E9 gives
    // byte E9; U+4E2D keeps only 2D.
    for (std::size_t i = 0; i < text.size();) bytes.push_back(static_cast<std::uint8_t>(rt::utf::decode(text, i) & 0xFF));
    return rt::codec::base64Encode(bytes, LINE_LENGTH);
}

std::string Base64::decode(std::string_view text) {
    rt::codec::Bytes bytes = rt::codec::base64DecodeLenient(text);
    std::string out;
    out.reserve(bytes.size());
    for (std::uint8_t b : bytes) {
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            // Bytes from 80 up need two UTF-8 bytes: E9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

} // namespace engine::filesystem
