/*
 * Reads ZIP archives held in memory and writes new ones. Opening checks the end record and walks
 * the central directory alongside libzip, building an entry list whose indexes match libzip's.
 * Reading an entry then checks its local header against that list, expands it through the shared
 * libzip handle under a lock, and verifies length and CRC-32. On the writing side, add() appends
 * local headers and data to one buffer while remembering each entry, and finish() turns the
 * remembered entries into the central directory and end record.
 */
#include "codec/Zip.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <zip.h>

#include "codec/Zlib.h"

namespace rt::codec {
namespace {

// Record signatures as little-endian numbers: put32 writes this one as the bytes 50 4B 03 04.
constexpr std::uint32_t kLocalSig = 0x04034B50;
constexpr std::uint32_t kCentralSig = 0x02014B50;
constexpr std::uint32_t kEndSig = 0x06054B50;
constexpr std::uint32_t kZip64LocatorSig = 0x07064B50;
constexpr std::uint32_t kDescriptorSig = 0x08074B50;
// Sizes of the fixed part of each record; names, extra fields and comments come on top.
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagDescriptor = 0x0008;
constexpr std::uint16_t kFlagUtf8 = 0x0800;

// ZIP fields are little-endian: the bytes 34 12 read as 0x1234. Neither getter checks bounds, so
// callers must have proved that the bytes exist.
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
// Writes the low 16 bits, low byte first, and drops the rest; callers check ranges beforehand.
void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

// The libzip handle over the archive's bytes, which it reads in place.
struct ZipReader::Archive {
    // Must not be changed or reallocated while zip is open, since libzip holds a pointer into it.
    Bytes bytes;
    zip_t* zip = nullptr;
    // Copies of a reader share the handle; libzip's reads on one handle must take turns.
    std::mutex lock;

    Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    // The body runs before the members are destroyed, so the handle is closed while its bytes
    // still exist.
    ~Archive() {
        if (zip) zip_discard(zip);
    }
};

namespace {

std::string libzipText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a string before zip_error_fini, which may release the text.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string openError(int code) {
    switch (code) {
    case ZIP_ER_NOZIP: return "zip: not an archive (or truncated)";
    case ZIP_ER_MULTIDISK: return "zip: multi-volume archives are not supported";
    case ZIP_ER_INCONS: return "zip: inconsistent central directory (truncated?)";
    case ZIP_ER_MEMORY: return "zip: out of memory";
    default: return "zip: " + libzipText(code);
    }
}

} // namespace

// Cheap checks on the raw end record come first, then libzip opens the same bytes, then every
// central record is compared with what libzip reports. Any mismatch fails the whole open; no
// partly filled reader is returned.
Result<ZipReader> ZipReader::open(Bytes archive, ZipLimits limits) {
    const std::size_t size = archive.size();
    // Also keeps the subtractions of kEndSize below from wrapping.
    if (size < kEndSize) return fail("zip: not an archive (too short)");

    // The end record is found here as well as by libzip: the entry count is capped before libzip
    // allocates anything for it, and the central records give the fields libzip keeps to itself
    // (flags, DOS time, local header offset).
    const std::uint8_t* d = archive.data();
    std::size_t end = 0;
    bool found = false;
    // The end record may be followed by a comment of up to 65535 bytes, so the search need not go
    // back further. For a size of 100000 the lowest position is 100000 - 22 - 65535 = 34443.
    std::size_t lowest = size > kEndSize + 0xFFFF ? size - kEndSize - 0xFFFF : 0;
    // Searches backwards from size - 22 down to and including lowest, because the test sees pos
    // before the decrement. The record nearest the end wins, provided its comment length fits in
    // the remaining bytes.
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
    // The ZIP64 locator is 20 bytes long and sits directly before the end record.
    if (end >= 20 && get32(d + end - 20) == kZip64LocatorSig)
        return fail("zip: ZIP64 archives are not supported");
    if (disk != 0 || directoryDisk != 0 || countOnDisk != count)
        return fail("zip: multi-volume archives are not supported");
    // Added in 64 bits, as two 32-bit fields could wrap. The directory has to finish before the
    // end record starts.
    if (std::uint64_t(directoryOffset) + directorySize > end)
        return fail("zip: central directory outside the archive (truncated?)");
    if (count > limits.maxEntries)
        return fail("zip: " + std::to_string(count) + " entries exceed the limit of " +
                    std::to_string(limits.maxEntries));
    // Every central record takes at least 46 bytes, so 10 entries need 460. This bounds the count
    // by real data before libzip opens the archive.
    if (std::uint64_t(count) * kCentralSize > directorySize)
        return fail("zip: central directory too small for its entry count");

    auto held = std::make_shared<Archive>();
    held->bytes = std::move(archive);
    // Taken again from the vector that now owns the bytes; both libzip and the walk below read
    // through it.
    d = held->bytes.data();
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which belongs to held.
    zip_source_t* source = zip_source_buffer_create(d, size, 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return fail("zip: out of memory");
    }
    // Not ZIP_CHECKCONS: it compares every local header with its central record at open time and
    // refuses the whole archive for one bad entry. Each local header is checked here when its
    // entry is read instead, so the other entries of such an archive stay readable.
    held->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!held->zip) {
        // zip_open_from_source takes over the source only on success, so after a failure it is
        // still ours to free.
        zip_source_free(source);
        std::string text = openError(zip_error_code_zip(&error));
        zip_error_fini(&error);
        return fail(text);
    }
    zip_error_fini(&error);
    // Entry i here must be entry i in libzip, because read() passes its index straight to
    // zip_fopen_index.
    if (zip_get_num_entries(held->zip, 0) != count) return fail("zip: central directory too small for its entry count");

    ZipReader reader;
    reader.limits_ = limits;
    reader.directoryOffset_ = directoryOffset;
    reader.entries_.reserve(count);
    // pos follows the raw records in step with the libzip index i.
    std::size_t pos = directoryOffset;
    const std::size_t directoryEnd = std::size_t(directoryOffset) + directorySize;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string broken = "zip: broken central directory at entry " + std::to_string(i);
        if (pos + kCentralSize > directoryEnd || get32(d + pos) != kCentralSig) return fail(broken);
        const std::uint8_t* h = d + pos;
        std::size_t nameLength = get16(h + 28);
        // Name, extra field and comment follow the fixed part. A 5-byte name with neither of the
        // others puts the next record 51 bytes on.
        std::size_t next = pos + kCentralSize + nameLength + get16(h + 30) + get16(h + 32);
        if (next > directoryEnd) return fail(broken);
        // All ones in a size or offset field means that the real value is in a ZIP64 extra field.
        if (get32(h + 20) == 0xFFFFFFFF || get32(h + 24) == 0xFFFFFFFF || get32(h + 42) == 0xFFFFFFFF)
            return fail("zip: ZIP64 archives are not supported");

        zip_stat_t st;
        zip_stat_init(&st);
        // ZIP_FL_ENC_RAW returns the name without character set conversion, so its length can be
        // compared with the recorded one.
        if (zip_stat_index(held->zip, i, ZIP_FL_ENC_RAW, &st) != 0) return fail(broken);
        const std::uint64_t want = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
        if ((st.valid & want) != want) return fail(broken);
        ZipEntry e;
        e.name = st.name;
        // A name holding a NUL byte reads shorter through libzip than it is recorded.
        if (e.name.size() != nameLength || st.size != get32(h + 24) || st.comp_size != get32(h + 20)) return fail(broken);
        e.flags = get16(h + 8);
        e.method = st.comp_method;
        e.dosTime = get16(h + 12);
        e.dosDate = get16(h + 14);
        e.crc32 = st.crc;
        e.compressedSize = static_cast<std::uint32_t>(st.comp_size);
        e.uncompressedSize = static_cast<std::uint32_t>(st.size);
        e.localHeaderOffset = get32(h + 42);
        // Local headers and data come before the central directory; read() relies on the same
        // boundary.
        if (e.localHeaderOffset >= directoryOffset)
            return fail("zip: entry " + std::to_string(i) + " lies outside the archive");
        // Uses the recorded sizes, so an archive over the limit is refused before anything is
        // expanded. At most 65535 sizes of 32 bits cannot overflow the 64-bit sum.
        total += e.uncompressedSize;
        if (total > limits.maxTotalSize)
            return fail("zip: expanded size exceeds the limit of " + std::to_string(limits.maxTotalSize) + " bytes");
        reader.entries_.push_back(std::move(e));
        pos = next;
    }
    reader.archive_ = std::move(held);
    return reader;
}

// The pointer leads into entries_, so it must not outlive this reader.
const ZipEntry* ZipReader::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// With duplicate names the first entry is read, as in find(); later ones can be reached by index
// only.
Result<Bytes> ZipReader::read(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return read(i);
    return fail("zip: no entry named \"" + std::string(name) + "\"");
}

// Everything that can be judged from the headers is checked before the lock is taken and the
// output buffer allocated. The entry is returned whole or not at all.
Result<Bytes> ZipReader::read(std::size_t index) const {
    if (index >= entries_.size()) return fail("zip: no entry " + std::to_string(index));
    const ZipEntry& e = entries_[index];
    const std::string what = "zip: entry \"" + e.name + "\": ";
    if (e.flags & kFlagEncrypted) return fail(what + "encrypted entries are not supported");
    if (e.method != 0 && e.method != 8) return fail(what + "compression method " + std::to_string(e.method) + " is not supported");
    if (e.uncompressedSize > limits_.maxEntrySize)
        return fail(what + "expanded size " + std::to_string(e.uncompressedSize) + " exceeds the limit of " +
                    std::to_string(limits_.maxEntrySize) + " bytes");

    // libzip trusts the local header's lengths: it must be this entry's and leave the data inside.
    const std::uint8_t* d = archive_->bytes.data();
    // directoryOffset_ is the upper bound for everything belonging to an entry, header and data
    // alike.
    std::size_t pos = e.localHeaderOffset;
    if (pos + kLocalSize > directoryOffset_ || get32(d + pos) != kLocalSig) return fail(what + "broken local header");
    // The local header has its own name and extra lengths. The extra length may differ from the
    // central one, so the start of the data must be computed from these.
    std::size_t nameLength = get16(d + pos + 26);
    std::size_t extraLength = get16(d + pos + 28);
    std::size_t start = pos + kLocalSize + nameLength + extraLength;
    if (start + std::uint64_t(e.compressedSize) > directoryOffset_) return fail(what + "data outside the archive");
    // The range check above has already shown that nameLength bytes exist after the header.
    if (std::string_view(reinterpret_cast<const char*>(d + pos + kLocalSize), nameLength) != e.name)
        return fail(what + "local header names another entry");
    if (e.method == 0 && e.compressedSize != e.uncompressedSize) return fail(what + "stored sizes differ");

    // Held until return: opening, reading, closing and the error text all use the shared handle.
    std::lock_guard<std::mutex> lock(archive_->lock);
    zip_file_t* file = zip_fopen_index(archive_->zip, index, 0);
    if (!file) return fail(what + zip_strerror(archive_->zip));
    // One byte past the recorded size tells a longer entry from an exact one.
    Bytes out(std::size_t(e.uncompressedSize) + 1);
    std::size_t got = 0;
    int code = ZIP_ER_OK;
    // zip_fread may deliver less than asked, so this repeats until the end of data, an error or a
    // full buffer. For a recorded size of 5 the buffer holds 6: got is 5 for an exact entry and 6
    // for a longer one.
    while (got < out.size()) {
        zip_int64_t n = zip_fread(file, out.data() + got, out.size() - got);
        if (n < 0) {
            code = zip_error_code_zip(zip_file_get_error(file));
            break;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    zip_fclose(file);
    // Tested before code, since a buffer filled to its last byte ends the loop without an error.
    if (got > e.uncompressedSize) return fail(what + "more data than recorded");
    // libzip checks the length and the CRC-32 when the data ends.
    if (code == ZIP_ER_CRC) return fail(what + "CRC-32 mismatch");
    if (code == ZIP_ER_INCONS || (code == ZIP_ER_OK && got < e.uncompressedSize))
        return fail(what + "less data than recorded");
    if (code != ZIP_ER_OK) return fail(what + libzipText(code));
    // Drops the spare byte, which must not enter the checksum below.
    out.resize(got);
    if (crc32(out) != e.crc32) return fail(what + "CRC-32 mismatch");
    return out;
}

// Splits at each "/" and checks every part. "docs/" gives "docs" and a final empty part and
// passes; in "a//b" the empty part is not the last, so it fails. Bytes from 0x80 up are accepted,
// which the unsigned cast ensures.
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

// Hours sit at bit 11, minutes at bit 5 and seconds are halved, so odd seconds round down:
// 13:45:30 gives 0x6DAF. The date holds years since 1980 at bit 9 and the month at bit 5:
// 2024-03-15 gives 0x586F.
void toDosTime(std::time_t t, std::uint16_t& dosTime, std::uint16_t& dosDate) {
    std::tm tm{};
    localtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) {
        dosTime = 0;
        dosDate = (1 << 5) | 1;  // 1980-01-01
        return;
    }
    // The year has seven bits, and 2107 - 1980 = 127 fills them. Only the year is clamped; month,
    // day and time stay.
    if (year > 2107) year = 2107;
    dosTime = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    dosDate = static_cast<std::uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

// Every range check comes before the first write to out_, so a RangeError leaves the archive as it
// was.
void ZipWriter::add(std::string_view name, ByteView data, const ZipEntryOptions& options) {
    if (name.size() > 0xFFFF) throw rt::RangeError("zip: entry name too long");
    // The end record stores the entry count in 16 bits.
    if (entries_.size() >= 0xFFFF) throw rt::RangeError("zip: too many entries");
    if (data.size() >= 0xFFFFFFFFu) throw rt::RangeError("zip: entry too large");

    ZipEntry e;
    e.name.assign(name);
    e.method = static_cast<std::uint16_t>(options.method);
    e.flags = options.dataDescriptor ? kFlagDescriptor : 0;
    // Marks the name as UTF-8 when it has a byte outside ASCII. The bytes are written as given, so
    // the caller must pass UTF-8.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        e.flags |= kFlagUtf8;
    toDosTime(options.modified ? *options.modified : std::time(nullptr), e.dosTime, e.dosDate);
    e.crc32 = crc32(data);
    e.uncompressedSize = static_cast<std::uint32_t>(data.size());

    // body may point into packed, which therefore has to live until the data is appended.
    Bytes packed;
    if (options.method == ZipMethod::Deflated) packed = deflateRaw(data, options.level);
    ByteView body = options.method == ZipMethod::Deflated ? ByteView(packed) : data;
    if (body.size() >= 0xFFFFFFFFu) throw rt::RangeError("zip: entry too large");
    e.compressedSize = static_cast<std::uint32_t>(body.size());
    // The 16 bytes are room for a data descriptor, counted whether or not one is written.
    if (out_.size() + kLocalSize + name.size() + body.size() + 16 >= 0xFFFFFFFFu)
        throw rt::RangeError("zip: archive too large");
    // Must be taken before the header is appended: finish() records it as the position of this
    // entry.
    e.localHeaderOffset = static_cast<std::uint32_t>(out_.size());

    const bool descriptor = options.dataDescriptor;
    put32(out_, kLocalSig);
    put16(out_, kVersion);
    put16(out_, e.flags);
    put16(out_, e.method);
    put16(out_, e.dosTime);
    put16(out_, e.dosDate);
    // With a descriptor these fields are zero here; the real values follow the data and also go
    // into the central record from e.
    put32(out_, descriptor ? 0 : e.crc32);
    put32(out_, descriptor ? 0 : e.compressedSize);
    put32(out_, descriptor ? 0 : e.uncompressedSize);
    put16(out_, static_cast<std::uint32_t>(name.size()));
    put16(out_, 0);
    out_.insert(out_.end(), name.begin(), name.end());
    out_.insert(out_.end(), body.begin(), body.end());
    // Signature, CRC-32 and both sizes: the 16 bytes allowed for above.
    if (descriptor) {
        put32(out_, kDescriptorSig);
        put32(out_, e.crc32);
        put32(out_, e.compressedSize);
        put32(out_, e.uncompressedSize);
    }
    entries_.push_back(std::move(e));
}

// Appends one central record per entry, in the order of the add() calls, then the end record. With
// no entries the result is the 22-byte end record alone.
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
    // The directory's offset and size are both below this total, so the check covers both 32-bit
    // casts that follow.
    if (out_.size() >= 0xFFFFFFFFu) throw rt::RangeError("zip: archive too large");
    const std::size_t directorySize = out_.size() - directoryOffset;
    put32(out_, kEndSig);
    put16(out_, 0);
    put16(out_, 0);
    // The count is written twice, for this disk and for the whole archive; ZipReader::open
    // requires the two to agree.
    put16(out_, static_cast<std::uint32_t>(entries_.size()));
    put16(out_, static_cast<std::uint32_t>(entries_.size()));
    put32(out_, static_cast<std::uint32_t>(directorySize));
    put32(out_, static_cast<std::uint32_t>(directoryOffset));
    put16(out_, 0);
    Bytes archive = std::move(out_);
    // A moved-from vector has no guaranteed content, so it is cleared before the writer is used
    // again.
    out_.clear();
    entries_.clear();
    return archive;
}

// Without modified the current time goes into the headers, so equal input gives equal bytes only
// when the time is passed.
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
