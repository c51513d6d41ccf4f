#pragma once
// ZIP archives (PKWARE application note): a reader over bytes in memory and a writer.
// Only stored and deflated entries without ZIP64 or encryption are handled.
// The reader goes through libzip, a fuzzed and maintained library, for archives from outside; our
// caps and checks come first. The writer is our own: it must produce the single-entry layout with a
// data descriptor (flag 0x0008, zero sizes in the local header) that the server and stored drafts
// share byte for byte, which libzip does not write.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/Result.h"

namespace rt::codec {

enum class ZipMethod : std::uint16_t { Stored = 0, Deflated = 8 };

// Caps for archives from outside; checked before anything is allocated for them.
struct ZipLimits {
    std::size_t maxEntries = 10000;
    std::uint64_t maxEntrySize = std::uint64_t(256) << 20;  // expanded size of one entry
    std::uint64_t maxTotalSize = std::uint64_t(1) << 30;    // expanded sizes of all entries together
};

struct ZipEntry {
    std::string name;  // the bytes of the stored name
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t localHeaderOffset = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;

    bool isDirectory() const { return !name.empty() && name.back() == '/'; }
};

class ZipReader {
public:
    // Reads the central directory; the entries' data is checked when it is read.
    static Result<ZipReader> open(Bytes archive, ZipLimits limits = {});

    // In central-directory order.
    const std::vector<ZipEntry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    // The first entry of that name, or null.
    const ZipEntry* find(std::string_view name) const;

    // The expanded bytes, checked against the recorded sizes and CRC-32.
    Result<Bytes> read(std::size_t index) const;
    Result<Bytes> read(std::string_view name) const;

private:
    struct Archive;

    ZipReader() = default;
    std::shared_ptr<Archive> archive_;
    std::vector<ZipEntry> entries_;
    std::uint64_t directoryOffset_ = 0;
    ZipLimits limits_;
};

// True for a relative path that stays inside the folder it is extracted to: no leading "/", no
// "." or ".." component, no empty component, no backslash, colon or control character.
bool isSafeEntryPath(std::string_view name);

struct ZipEntryOptions {
    ZipMethod method = ZipMethod::Deflated;
    // Sets general-purpose flag 0x0008: zeros in the local header and a signed data descriptor
    // after the data.
    bool dataDescriptor = false;
    int level = -1;
    // Modification time; now when not given.
    std::optional<std::time_t> modified;
};

class ZipWriter {
public:
    // Names and sizes beyond what a ZIP without ZIP64 can hold throw rt::RangeError.
    void add(std::string_view name, ByteView data, const ZipEntryOptions& options = {});
    std::size_t size() const { return entries_.size(); }
    // The whole archive; the writer is empty again afterwards.
    Bytes finish();

private:
    Bytes out_;
    std::vector<ZipEntry> entries_;
};

// An archive of one deflated entry in the streamed layout: local header with flag 0x0008 and zero
// CRC and sizes, the data, a data descriptor, the central directory, the end record.
Bytes zipSingleEntry(std::string_view name, ByteView data, std::optional<std::time_t> modified = std::nullopt);

// MS-DOS time and date fields of a local time (clamped to 1980..2107).
void toDosTime(std::time_t t, std::uint16_t& dosTime, std::uint16_t& dosDate);

} // namespace rt::codec
