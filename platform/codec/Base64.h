#pragma once
// Base64 with the standard alphabet and "=" padding (RFC 4648).
#include <cstddef>
#include <string>
#include <string_view>

#include "codec/Result.h"

namespace rt::codec {

// With lineLength > 0 a line feed follows every lineLength characters, also after the last
// line when it is full (so 57 bytes at 76 give 76 characters and "\n").
std::string base64Encode(ByteView data, std::size_t lineLength = 0);
inline std::string base64Encode(std::string_view data, std::size_t lineLength = 0) {
    return base64Encode(asBytes(data), lineLength);
}

// White space is skipped; any other character outside the alphabet, misplaced padding or a
// dangling single character is an error. Missing padding at the end is accepted.
Result<Bytes> base64Decode(std::string_view text);

// Never fails: every character outside the alphabet ("=" included) is skipped, the rest is taken
// four at a time, and a single character left over gives nothing.
Bytes base64DecodeLenient(std::string_view text);

} // namespace rt::codec
