#include "codec/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace rt::codec {
namespace {

// zlib counts in uInt; feed large buffers in slices.
constexpr std::size_t kSlice = std::size_t(1) << 30;

Bytes compressWith(ByteView data, int level, int windowBits) {
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    Bytes out;
    out.resize(std::max<std::size_t>(64, deflateBound(&zs, static_cast<uLong>(std::min(data.size(), kSlice)))));
    std::size_t inPos = 0;
    std::size_t outPos = 0;
    int rc = Z_OK;
    do {
        if (outPos == out.size()) out.resize(out.size() * 2);
        zs.next_in = const_cast<Bytef*>(data.data() + inPos);
        zs.avail_in = static_cast<uInt>(std::min(data.size() - inPos, kSlice));
        zs.next_out = out.data() + outPos;
        zs.avail_out = static_cast<uInt>(std::min(out.size() - outPos, kSlice));
        std::size_t inBefore = zs.avail_in;
        std::size_t outBefore = zs.avail_out;
        bool last = inPos + zs.avail_in == data.size();
        rc = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
        inPos += inBefore - zs.avail_in;
        outPos += outBefore - zs.avail_out;
    } while (rc == Z_OK || rc == Z_BUF_ERROR);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::bad_alloc();
    out.resize(outPos);
    return out;
}

// Inflates into a buffer that grows up to maxOutput; one byte more than that is an error.
Result<Bytes> uncompressWith(ByteView data, std::size_t maxOutput, int windowBits, const char* what) {
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) return fail(std::string(what) + ": out of memory");
    Bytes out(std::min(maxOutput, std::max<std::size_t>(1024, std::min(data.size(), kSlice) * 4)));
    std::size_t inPos = 0;
    std::size_t outPos = 0;
    std::string error;
    for (;;) {
        if (outPos == out.size() && out.size() < maxOutput)
            out.resize(std::min(maxOutput, std::max<std::size_t>(1024, out.size() * 2)));
        std::uint8_t probe;
        bool probing = outPos == out.size();
        zs.next_in = const_cast<Bytef*>(data.data() + inPos);
        zs.avail_in = static_cast<uInt>(std::min(data.size() - inPos, kSlice));
        zs.next_out = probing ? &probe : out.data() + outPos;
        zs.avail_out = probing ? 1 : static_cast<uInt>(std::min(out.size() - outPos, kSlice));
        std::size_t inBefore = zs.avail_in;
        std::size_t outBefore = zs.avail_out;
        int rc = inflate(&zs, Z_NO_FLUSH);
        inPos += inBefore - zs.avail_in;
        std::size_t produced = outBefore - zs.avail_out;
        if (probing && produced) {
            error = std::string(what) + ": expanded data exceeds " + std::to_string(maxOutput) + " bytes";
            break;
        }
        outPos += produced;
        if (rc == Z_STREAM_END) break;
        if (rc == Z_OK) continue;
        if (rc == Z_BUF_ERROR && zs.avail_out == 0) continue;
        if (rc == Z_BUF_ERROR)
            error = std::string(what) + ": truncated stream";
        else if (rc == Z_MEM_ERROR)
            error = std::string(what) + ": out of memory";
        else
            error = std::string(what) + ": " + (zs.msg ? zs.msg : "invalid stream");
        break;
    }
    inflateEnd(&zs);
    if (!error.empty()) return fail(error);
    out.resize(outPos);
    out.shrink_to_fit();
    return out;
}

} // namespace

Bytes zlibCompress(ByteView data, int level) { return compressWith(data, level, 15); }
Bytes deflateRaw(ByteView data, int level) { return compressWith(data, level, -15); }

Result<Bytes> zlibUncompress(ByteView data, std::size_t maxOutput) {
    return uncompressWith(data, maxOutput, 15, "zlib");
}
Result<Bytes> inflateRaw(ByteView data, std::size_t maxOutput) {
    return uncompressWith(data, maxOutput, -15, "inflate");
}

Result<std::size_t> inflateRawInto(ByteView data, std::span<std::uint8_t> out) {
    z_stream zs{};
    if (inflateInit2(&zs, -15) != Z_OK) return fail("inflate: out of memory");
    std::size_t inPos = 0;
    std::size_t outPos = 0;
    std::string error;
    for (;;) {
        std::uint8_t probe;
        bool probing = outPos == out.size();
        zs.next_in = const_cast<Bytef*>(data.data() + inPos);
        zs.avail_in = static_cast<uInt>(std::min(data.size() - inPos, kSlice));
        zs.next_out = probing ? &probe : out.data() + outPos;
        zs.avail_out = probing ? 1 : static_cast<uInt>(std::min(out.size() - outPos, kSlice));
        std::size_t inBefore = zs.avail_in;
        std::size_t outBefore = zs.avail_out;
        int rc = inflate(&zs, Z_NO_FLUSH);
        inPos += inBefore - zs.avail_in;
        std::size_t produced = outBefore - zs.avail_out;
        if (probing && produced) {
            error = "inflate: more data than expected";
            break;
        }
        outPos += produced;
        if (rc == Z_STREAM_END) {
            if (outPos != out.size()) error = "inflate: less data than expected";
            break;
        }
        if (rc == Z_OK) continue;
        if (rc == Z_BUF_ERROR && zs.avail_out == 0) continue;
        error = rc == Z_BUF_ERROR ? "inflate: truncated stream"
                                  : std::string("inflate: ") + (zs.msg ? zs.msg : "invalid stream");
        break;
    }
    inflateEnd(&zs);
    if (!error.empty()) return fail(error);
    return outPos;
}

std::uint32_t crc32(ByteView data, std::uint32_t crc) {
    uLong c = crc;
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t n = std::min(data.size() - pos, kSlice);
        c = ::crc32(c, data.data() + pos, static_cast<uInt>(n));
        pos += n;
    }
    return static_cast<std::uint32_t>(c);
}

} // namespace rt::codec
