/*
 * Compresses and expands zlib and raw deflate data in memory, and computes CRC-32. The public
 * functions differ mainly in the window bits they pass: 15 for a zlib header and checksum, -15 for
 * bare deflate. Compression shares one loop over a growing buffer. Expansion shares runInflate,
 * which asks a callback for output space, so the same loop can grow a buffer, fill a fixed one or
 * merely count. Expansion errors come back as failed Results, while compression throws.
 */
#include "codec/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <span>
#include <string>

namespace rt::codec {
namespace {

// zlib counts in uInt; feed large buffers in slices.
constexpr std::size_t kSlice = std::size_t(1) << 30;

Bytes compressWith(ByteView data, int level, int windowBits) {
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    Bytes out;
    // A first estimate, exact enough for input up to one slice; the loop doubles the buffer if
    // more is needed.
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
        // True once the remaining input fits in one slice. It then stays true, as zlib requires:
        // after Z_FINISH each further call must pass Z_FINISH until the stream ends.
        bool last = inPos + zs.avail_in == data.size();
        rc = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
        inPos += inBefore - zs.avail_in;
        // Z_OK and Z_BUF_ERROR both mean the stream is unfinished; the next pass offers more input
        // or output.
        outPos += outBefore - zs.avail_out;
    } while (rc == Z_OK || rc == Z_BUF_ERROR);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::bad_alloc();
    out.resize(outPos);
    return out;
}

// One inflate pass shared by the growing and the fixed-size forms. `room(used)` gives the space
// after `used` bytes (growing the buffer when it can); when it offers none, a one-byte probe tells
// whether the stream has more, which is then `overflow`.
struct InflateRun {
    // Bytes delivered into the offered space, without any probe byte. An empty error means the
    // stream ended properly.
    std::size_t produced = 0;
    std::string error;
};

template <class Room>
InflateRun runInflate(ByteView data, int windowBits, const char* what, const std::string& overflow, Room room) {
    InflateRun run;
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) {
        run.error = std::string(what) + ": out of memory";
        return run;
    }
    std::size_t inPos = 0;
    for (;;) {
        // A full buffer does not prove an overflow: inflate may still have to read the end marker
        // and checksum, which produce no output. The probe lets it do so.
        std::span<std::uint8_t> space = room(run.produced);
        std::uint8_t probe;
        bool probing = space.empty();
        zs.next_in = const_cast<Bytef*>(data.data() + inPos);
        zs.avail_in = static_cast<uInt>(std::min(data.size() - inPos, kSlice));
        zs.next_out = probing ? &probe : space.data();
        zs.avail_out = probing ? 1 : static_cast<uInt>(std::min(space.size(), kSlice));
        std::size_t inBefore = zs.avail_in;
        std::size_t outBefore = zs.avail_out;
        int rc = inflate(&zs, Z_NO_FLUSH);
        inPos += inBefore - zs.avail_in;
        std::size_t produced = outBefore - zs.avail_out;
        if (probing && produced) {
            run.error = overflow;
            break;
        }
        run.produced += produced;
        // Stops at the end of the stream; input bytes after it are not looked at.
        if (rc == Z_STREAM_END) break;
        if (rc == Z_OK) continue;
        if (rc == Z_BUF_ERROR && zs.avail_out == 0) continue;
        // Output space was left but nothing moved, so the input ran out before the stream ended.
        if (rc == Z_BUF_ERROR)
            run.error = std::string(what) + ": truncated stream";
        else if (rc == Z_MEM_ERROR)
            run.error = std::string(what) + ": out of memory";
        else
            run.error = std::string(what) + ": " + (zs.msg ? zs.msg : "invalid stream");
        break;
    }
    inflateEnd(&zs);
    return run;
}

// Inflates into a buffer that grows up to maxOutput; one byte more than that is an error.
Result<Bytes> uncompressWith(ByteView data, std::size_t maxOutput, int windowBits, const char* what) {
    // Starts at four times the input, but at least 1024 and never above maxOutput: 100 bytes of
    // input give 1024, 1000 give 4000.
    Bytes out(std::min(maxOutput, std::max<std::size_t>(1024, std::min(data.size(), kSlice) * 4)));
    auto run = runInflate(data, windowBits, what,
                          std::string(what) + ": expanded data exceeds " + std::to_string(maxOutput) + " bytes",
                          [&](std::size_t used) {
                              // With maxOutput 3000 the size goes 1024, 2048, 3000. After that the
                              // returned span is empty, which makes runInflate probe. The span is
                              // built after the resize because that may move the buffer.
                              if (used == out.size() && out.size() < maxOutput)
                                  out.resize(std::min(maxOutput, std::max<std::size_t>(1024, out.size() * 2)));
                              return std::span<std::uint8_t>(out).subspan(used);
                          });
    if (!run.error.empty()) return fail(run.error);
    out.resize(run.produced);
    out.shrink_to_fit();
    return out;
}

} // namespace

Bytes zlibCompress(ByteView data, int level) { return compressWith(data, level, 15); }
// Negative window bits leave out the zlib header and trailer, the form ZIP entries use.
Bytes deflateRaw(ByteView data, int level) { return compressWith(data, level, -15); }

Result<Bytes> zlibUncompress(ByteView data, std::size_t maxOutput) {
    return uncompressWith(data, maxOutput, 15, "zlib");
}
Result<Bytes> inflateRaw(ByteView data, std::size_t maxOutput) {
    return uncompressWith(data, maxOutput, -15, "inflate");
}

// Expands the whole stream to learn its size without keeping the output. Overwriting scratch is
// fine because inflate keeps its own copy of the window for back references.
Result<std::size_t> zlibUncompressedSize(ByteView data, std::size_t maxOutput) {
    std::vector<std::uint8_t> scratch(64 * 1024);
    auto run = runInflate(data, 15, "zlib", "zlib: expanded data exceeds " + std::to_string(maxOutput) + " bytes",
                          [&](std::size_t used) {
                              // Written over and over; only the count matters.
                              std::size_t left = used < maxOutput ? maxOutput - used : 0;
                              return std::span<std::uint8_t>(scratch).first(std::min(left, scratch.size()));
                          });
    if (!run.error.empty()) return fail(run.error);
    return run.produced;
}

// The stream must fill out exactly; shorter and longer ones both fail. After a failure out may
// already hold part of the data.
Result<std::size_t> inflateRawInto(ByteView data, std::span<std::uint8_t> out) {
    auto run = runInflate(data, -15, "inflate", "inflate: more data than expected",
                          [&](std::size_t used) { return out.subspan(used); });
    if (run.error.empty() && run.produced != out.size()) run.error = "inflate: less data than expected";
    if (!run.error.empty()) return fail(run.error);
    return run.produced;
}

// Passing the result for one part as crc continues the checksum over the next part. Empty data
// returns crc unchanged.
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
