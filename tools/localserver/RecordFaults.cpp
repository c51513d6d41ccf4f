#include "RecordFaults.h"

#include <cstdint>
#include <random>

#include "codec/Zip.h"

namespace localserver {

namespace {

std::uint32_t read32(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 16 | std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}

void write32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// Calls `patch(offset of the record, field offsets)` for every local header, data descriptor
// and central directory header: {crc, compressed size, uncompressed size}.
template <class F>
void eachHeader(std::string& zip, F patch) {
    for (std::size_t at = 0; at + 30 <= zip.size(); ++at) {
        const std::uint32_t sig = read32(zip, at);
        if (sig == 0x04034b50) patch(at + 14, at + 18, at + 22);
        else if (sig == 0x08074b50 && at + 16 <= zip.size()) patch(at + 4, at + 8, at + 12);
        else if (sig == 0x02014b50 && at + 46 <= zip.size()) patch(at + 16, at + 20, at + 24);
    }
}

std::string asString(const rt::codec::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

const std::string& bombArchive() {
    // Built once: deflating 64 MiB takes a moment.
    static const std::string zip = [] {
        std::string filler((std::size_t(64) << 20) + 4096, 'A');
        return asString(rt::codec::zipSingleEntry("bomb.zrk", rt::codec::asBytes(filler)));
    }();
    return zip;
}

} // namespace

bool isRecordFaultKind(const std::string& kind) {
    return kind == "halfzip" || kind == "zipslip" || kind == "bomb" || kind == "hugesize" || kind == "badcrc" ||
           kind == "garbage";
}

std::string recordFault(const std::string& archive, const std::string& kind) {
    if (kind == "halfzip") return archive.substr(0, archive.size() / 2);
    if (kind == "bomb") return bombArchive();
    if (kind == "garbage") {
        std::mt19937 random(20240601u);
        std::string out(archive.size(), '\0');
        for (auto& c : out) c = char(random() & 0xFF);
        return out;
    }
    if (kind == "zipslip") {
        auto zip = rt::codec::ZipReader::open(rt::codec::Bytes(archive.begin(), archive.end()));
        if (!zip || zip->size() == 0) return archive;
        auto entry = zip->read(0);
        if (!entry) return archive;
        return asString(rt::codec::zipSingleEntry("../../evil.zrk", entry.value()));
    }
    std::string out = archive;
    if (kind == "hugesize")
        eachHeader(out, [&](std::size_t, std::size_t, std::size_t size) {
            write32(out, size, 0xFFFFFFFEu); // 4 GiB, just short of the ZIP64 marker
        });
    else if (kind == "badcrc")
        eachHeader(out, [&](std::size_t crc, std::size_t, std::size_t) {
            if (read32(out, crc) != 0) write32(out, crc, read32(out, crc) ^ 0x5A5A5A5Au);
        });
    return out;
}

} // namespace localserver
