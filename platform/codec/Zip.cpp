#include "codec/Zip.h"

#include <algorithm>
#include <cstring>

#include "codec/Zlib.h"

namespace rt::codec {
namespace {

constexpr std::uint32_t kLocalSig = 0x04034B50;
constexpr std::uint32_t kCentralSig = 0x02014B50;
constexpr std::uint32_t kEndSig = 0x06054B50;
constexpr std::uint32_t kZip64LocatorSig = 0x07064B50;
constexpr std::uint32_t kDescriptorSig = 0x08074B50;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagDescriptor = 0x0008;
constexpr std::uint16_t kFlagUtf8 = 0x0800;

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

Result<ZipReader> ZipReader::open(Bytes archive, ZipLimits limits) {
    const std::size_t size = archive.size();
    if (size < kEndSize) return fail("zip: not an archive (too short)");
    const std::uint8_t* d = archive.data();

    // The end record is the last one whose comment fits in the file.
    std::size_t end = 0;
    bool found = false;
    std::size_t lowest = size > kEndSize + 0xFFFF ? size - kEndSize - 0xFFFF : 0;
    for (std::size_t pos = size - kEndSize + 1; pos-- > lowest;) {
        if (get32(d + pos) == kEndSig && pos + kEndSize + get16(d + pos + 20) <= size) {
            end = pos;
            found = true;
            break;
        }
    }
    if (!found) return fail("zip: no end of central directory (not an archive, or truncated)");

    std::uint16_t disk = get16(d + end + 4);
    std::uint16_t directoryDisk = get16(d + end + 6);
    std::uint16_t countOnDisk = get16(d + end + 8);
    std::uint16_t count = get16(d + end + 10);
    std::uint32_t directorySize = get32(d + end + 12);
    std::uint32_t directoryOffset = get32(d + end + 16);
    if (end >= 20 && get32(d + end - 20) == kZip64LocatorSig)
        return fail("zip: ZIP64 archives are not supported");
    if (disk != 0 || directoryDisk != 0 || countOnDisk != count)
        return fail("zip: multi-volume archives are not supported");
    if (std::uint64_t(directoryOffset) + directorySize > end)
        return fail("zip: central directory outside the archive (truncated?)");
    if (count > limits.maxEntries)
        return fail("zip: " + std::to_string(count) + " entries exceed the limit of " +
                    std::to_string(limits.maxEntries));
    if (std::uint64_t(count) * kCentralSize > directorySize)
        return fail("zip: central directory too small for its entry count");

    ZipReader reader;
    reader.limits_ = limits;
    reader.directoryOffset_ = directoryOffset;
    reader.entries_.reserve(count);
    std::size_t pos = directoryOffset;
    const std::size_t directoryEnd = std::size_t(directoryOffset) + directorySize;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (pos + kCentralSize > directoryEnd || get32(d + pos) != kCentralSig)
            return fail("zip: broken central directory at entry " + std::to_string(i));
        const std::uint8_t* h = d + pos;
        ZipEntry e;
        e.flags = get16(h + 8);
        e.method = get16(h + 10);
        e.dosTime = get16(h + 12);
        e.dosDate = get16(h + 14);
        e.crc32 = get32(h + 16);
        e.compressedSize = get32(h + 20);
        e.uncompressedSize = get32(h + 24);
        std::size_t nameLength = get16(h + 28);
        std::size_t extraLength = get16(h + 30);
        std::size_t commentLength = get16(h + 32);
        e.localHeaderOffset = get32(h + 42);
        std::size_t next = pos + kCentralSize + nameLength + extraLength + commentLength;
        if (next > directoryEnd) return fail("zip: broken central directory at entry " + std::to_string(i));
        if (e.compressedSize == 0xFFFFFFFF || e.uncompressedSize == 0xFFFFFFFF || e.localHeaderOffset == 0xFFFFFFFF)
            return fail("zip: ZIP64 archives are not supported");
        if (e.localHeaderOffset >= directoryOffset)
            return fail("zip: entry " + std::to_string(i) + " lies outside the archive");
        e.name.assign(reinterpret_cast<const char*>(h + kCentralSize), nameLength);
        total += e.uncompressedSize;
        if (total > limits.maxTotalSize)
            return fail("zip: expanded size exceeds the limit of " + std::to_string(limits.maxTotalSize) + " bytes");
        reader.entries_.push_back(std::move(e));
        pos = next;
    }
    reader.data_ = std::make_shared<const Bytes>(std::move(archive));
    return reader;
}

const ZipEntry* ZipReader::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

Result<Bytes> ZipReader::read(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return read(i);
    return fail("zip: no entry named \"" + std::string(name) + "\"");
}

Result<Bytes> ZipReader::read(std::size_t index) const {
    if (index >= entries_.size()) return fail("zip: no entry " + std::to_string(index));
    const ZipEntry& e = entries_[index];
    const std::string what = "zip: entry \"" + e.name + "\": ";
    if (e.flags & kFlagEncrypted) return fail(what + "encrypted entries are not supported");
    if (e.method != 0 && e.method != 8) return fail(what + "compression method " + std::to_string(e.method) + " is not supported");
    if (e.uncompressedSize > limits_.maxEntrySize)
        return fail(what + "expanded size " + std::to_string(e.uncompressedSize) + " exceeds the limit of " +
                    std::to_string(limits_.maxEntrySize) + " bytes");

    const Bytes& data = *data_;
    const std::uint8_t* d = data.data();
    std::size_t pos = e.localHeaderOffset;
    if (pos + kLocalSize > directoryOffset_ || get32(d + pos) != kLocalSig) return fail(what + "broken local header");
    std::size_t nameLength = get16(d + pos + 26);
    std::size_t extraLength = get16(d + pos + 28);
    std::size_t start = pos + kLocalSize + nameLength + extraLength;
    if (start + std::uint64_t(e.compressedSize) > directoryOffset_) return fail(what + "data outside the archive");
    if (std::string_view(reinterpret_cast<const char*>(d + pos + kLocalSize), nameLength) != e.name)
        return fail(what + "local header names another entry");
    ByteView packed(d + start, e.compressedSize);

    Bytes out;
    if (e.method == 0) {
        if (e.compressedSize != e.uncompressedSize) return fail(what + "stored sizes differ");
        out.assign(packed.begin(), packed.end());
    } else {
        out.resize(e.uncompressedSize);
        auto inflated = inflateRawInto(packed, out);
        if (!inflated) return fail(what + inflated.error());
    }
    if (crc32(out) != e.crc32) return fail(what + "CRC-32 mismatch");
    return out;
}

bool isSafeEntryPath(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        std::string_view part = name.substr(start, slash - start);
        // A trailing "/" (a folder entry) leaves one empty last part, which is fine.
        if (part.empty() && slash != name.size()) return false;
        if (part == "." || part == "..") return false;
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':' || c == 0x7F) return false;
        start = slash + 1;
    }
    return true;
}

void toDosTime(std::time_t t, std::uint16_t& dosTime, std::uint16_t& dosDate) {
    std::tm tm{};
    localtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) {
        dosTime = 0;
        dosDate = (1 << 5) | 1;  // 1980-01-01
        return;
    }
    if (year > 2107) year = 2107;
    dosTime = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    dosDate = static_cast<std::uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

void ZipWriter::add(std::string_view name, ByteView data, const ZipEntryOptions& options) {
    if (name.size() > 0xFFFF) throw rt::RangeError("zip: entry name too long");
    if (entries_.size() >= 0xFFFF) throw rt::RangeError("zip: too many entries");
    if (data.size() >= 0xFFFFFFFFu) throw rt::RangeError("zip: entry too large");

    ZipEntry e;
    e.name.assign(name);
    e.method = static_cast<std::uint16_t>(options.method);
    e.flags = options.dataDescriptor ? kFlagDescriptor : 0;
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        e.flags |= kFlagUtf8;
    toDosTime(options.modified ? *options.modified : std::time(nullptr), e.dosTime, e.dosDate);
    e.crc32 = crc32(data);
    e.uncompressedSize = static_cast<std::uint32_t>(data.size());

    Bytes packed;
    if (options.method == ZipMethod::Deflated) packed = deflateRaw(data, options.level);
    ByteView body = options.method == ZipMethod::Deflated ? ByteView(packed) : data;
    if (body.size() >= 0xFFFFFFFFu) throw rt::RangeError("zip: entry too large");
    e.compressedSize = static_cast<std::uint32_t>(body.size());
    if (out_.size() + kLocalSize + name.size() + body.size() + 16 >= 0xFFFFFFFFu)
        throw rt::RangeError("zip: archive too large");
    e.localHeaderOffset = static_cast<std::uint32_t>(out_.size());

    const bool descriptor = options.dataDescriptor;
    put32(out_, kLocalSig);
    put16(out_, kVersion);
    put16(out_, e.flags);
    put16(out_, e.method);
    put16(out_, e.dosTime);
    put16(out_, e.dosDate);
    put32(out_, descriptor ? 0 : e.crc32);
    put32(out_, descriptor ? 0 : e.compressedSize);
    put32(out_, descriptor ? 0 : e.uncompressedSize);
    put16(out_, static_cast<std::uint32_t>(name.size()));
    put16(out_, 0);
    out_.insert(out_.end(), name.begin(), name.end());
    out_.insert(out_.end(), body.begin(), body.end());
    if (descriptor) {
        put32(out_, kDescriptorSig);
        put32(out_, e.crc32);
        put32(out_, e.compressedSize);
        put32(out_, e.uncompressedSize);
    }
    entries_.push_back(std::move(e));
}

Bytes ZipWriter::finish() {
    const std::size_t directoryOffset = out_.size();
    for (const ZipEntry& e : entries_) {
        put32(out_, kCentralSig);
        put16(out_, kVersion);  // made by: MS-DOS, 2.0
        put16(out_, kVersion);
        put16(out_, e.flags);
        put16(out_, e.method);
        put16(out_, e.dosTime);
        put16(out_, e.dosDate);
        put32(out_, e.crc32);
        put32(out_, e.compressedSize);
        put32(out_, e.uncompressedSize);
        put16(out_, static_cast<std::uint32_t>(e.name.size()));
        put16(out_, 0);  // extra
        put16(out_, 0);  // comment
        put16(out_, 0);  // disk
        put16(out_, 0);  // internal attributes
        put32(out_, 0);  // external attributes
        put32(out_, e.localHeaderOffset);
        out_.insert(out_.end(), e.name.begin(), e.name.end());
    }
    if (out_.size() >= 0xFFFFFFFFu) throw rt::RangeError("zip: archive too large");
    const std::size_t directorySize = out_.size() - directoryOffset;
    put32(out_, kEndSig);
    put16(out_, 0);
    put16(out_, 0);
    put16(out_, static_cast<std::uint32_t>(entries_.size()));
    put16(out_, static_cast<std::uint32_t>(entries_.size()));
    put32(out_, static_cast<std::uint32_t>(directorySize));
    put32(out_, static_cast<std::uint32_t>(directoryOffset));
    put16(out_, 0);
    Bytes archive = std::move(out_);
    out_.clear();
    entries_.clear();
    return archive;
}

Bytes zipSingleEntry(std::string_view name, ByteView data, std::optional<std::time_t> modified) {
    ZipWriter writer;
    ZipEntryOptions options;
    options.method = ZipMethod::Deflated;
    options.dataDescriptor = true;
    options.modified = modified;
    writer.add(name, data, options);
    return writer.finish();
}

} // namespace rt::codec
