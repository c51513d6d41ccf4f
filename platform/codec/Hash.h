/*
 * Offers digests as raw bytes or hex text; the string_view overloads hash the characters' bytes
 * through asBytes and forward to the ByteView versions.
 */
#pragma once
// Message digests (OpenSSL): MD5 (RFC 1321) and SHA-1 (FIPS 180-4).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/Result.h"

namespace rt::codec {

std::array<std::uint8_t, 16> md5(ByteView data);
std::array<std::uint8_t, 20> sha1(ByteView data);

// Lower-case hexadecimal digits.
std::string md5Hex(ByteView data);
// Gives 40 digits, against 32 for md5Hex.
std::string sha1Hex(ByteView data);
inline std::string md5Hex(std::string_view text) { return md5Hex(asBytes(text)); }
inline std::string sha1Hex(std::string_view text) { return sha1Hex(asBytes(text)); }
inline std::array<std::uint8_t, 16> md5(std::string_view text) { return md5(asBytes(text)); }
inline std::array<std::uint8_t, 20> sha1(std::string_view text) { return sha1(asBytes(text)); }

// Two lower-case digits per byte; empty input gives an empty string.
std::string toHex(ByteView data);

} // namespace rt::codec
