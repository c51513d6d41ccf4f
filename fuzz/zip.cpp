// ZIP: every listed entry reads by index and by name alike, its bytes match the recorded size, and
// a name that isSafeEntryPath accepts is relative and never climbs out of its folder.
#include <string>

#include "Fuzz.h"
#include "codec/Zip.h"

namespace {
void checkSafeName(std::string_view name) {
    if (!rt::codec::isSafeEntryPath(name)) return;
    FUZZ_CHECK(!name.empty() && name.front() != '/');
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        const std::string_view part = name.substr(start, slash - start);
        FUZZ_CHECK(part != ".." && part != ".");
        FUZZ_CHECK(part.find('\\') == std::string_view::npos);
        start = slash + 1;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkSafeName(fuzz::text(data, size).substr(0, 256));
    rt::codec::ZipLimits limits;
    limits.maxEntrySize = 16u << 20;
    limits.maxTotalSize = 64u << 20;
    auto zip = rt::codec::ZipReader::open(rt::codec::Bytes(data, data + size), limits);
    if (!zip) return 0;
    for (std::size_t i = 0; i < zip->size() && i < 64; ++i) {
        const rt::codec::ZipEntry& e = zip->entries()[i];
        checkSafeName(e.name);
        auto byIndex = zip->read(i);
        if (byIndex) FUZZ_CHECK(byIndex->size() == e.uncompressedSize);
        if (zip->find(e.name) == &e) {
            auto byName = zip->read(e.name);
            FUZZ_CHECK(byName.ok() == byIndex.ok());
            if (byName) FUZZ_CHECK(*byName == *byIndex);
        }
    }
    return 0;
}
