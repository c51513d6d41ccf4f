#pragma once
// zlib streams (RFC 1950) and raw deflate (RFC 1951), plus CRC-32.
#include <cstddef>
#include <cstdint>

#include "codec/Result.h"

namespace rt::codec {

// Default cap on what one inflate may produce; callers with other needs pass their own.
inline constexpr std::size_t kDefaultMaxInflated = std::size_t(256) << 20;

// level: 0..9, or -1 for zlib's default.
Bytes zlibCompress(ByteView data, int level = -1);
Bytes deflateRaw(ByteView data, int level = -1);

// Fails on a broken or truncated stream and when the output would exceed maxOutput.
// Bytes after the end of the stream are ignored.
Result<Bytes> zlibUncompress(ByteView data, std::size_t maxOutput = kDefaultMaxInflated);
Result<Bytes> inflateRaw(ByteView data, std::size_t maxOutput = kDefaultMaxInflated);

// The size a zlib stream expands to, found with a small fixed buffer (nothing of that size is
// allocated); fails like zlibUncompress, also when the size would exceed maxOutput.
Result<std::size_t> zlibUncompressedSize(ByteView data, std::size_t maxOutput = kDefaultMaxInflated);
// Inflates a raw deflate stream that must produce exactly out.size() bytes into out.
// Used where the expanded size is known in advance (ZIP entries).
Result<std::size_t> inflateRawInto(ByteView data, std::span<std::uint8_t> out);

std::uint32_t crc32(ByteView data, std::uint32_t crc = 0);

} // namespace rt::codec
