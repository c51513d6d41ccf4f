#include "engine/filesystem/ZipTextStore.h"

#include <algorithm>
#include <utility>

#include "codec/Zip.h"
#include "core/Error.h"
#include "core/Log.h"
#include "engine/filesystem/Base64.h"
#include "engine/filesystem/FileFoldBase.h"
#include "engine/filesystem/FileUtil.h"
#include "engine/loader/BinaryLoader.h"
#include "runtime/Runtime.h"

namespace engine::filesystem {

namespace {

std::uint64_t maxEntry = ZipTextStore::DEFAULT_MAX_ENTRY_BYTES;

// The text of an archive, or nothing when it cannot be read.
std::optional<std::string> decode(ZipTextStore::Bytes archive) {
    rt::codec::ZipLimits limits;
    limits.maxEntrySize = maxEntry;
    limits.maxTotalSize = std::max<std::uint64_t>(limits.maxTotalSize, maxEntry);
    auto zip = rt::codec::ZipReader::open(std::move(archive), limits);
    if (!zip || zip->size() == 0) return std::nullopt;
    auto entry = zip->read(0);
    if (!entry) return std::nullopt;
    return Base64::decode(rt::codec::asText(entry.value()));
}

} // namespace

std::uint64_t ZipTextStore::maxEntryBytes() { return maxEntry; }
void ZipTextStore::setMaxEntryBytes(std::uint64_t bytes) { maxEntry = bytes; }

rt::codec::Result<ZipTextStore::Bytes> ZipTextStore::saveZipText(const std::string& text,
                                                                 const std::optional<std::string>& folder,
                                                                 const std::string& fileName) {
    std::string encoded = Base64::encode(text);
    // A ZIP entry name never starts with "/"; the file lands there without it too.
    auto start = fileName.find_first_not_of('/');
    std::string entryName = start == std::string::npos ? std::string() : fileName.substr(start);
    // The streamed single-entry layout of zipSingleEntry, at a fast level: Base64 text deflates at
    // a fraction of the default level's time for a few per cent more bytes.
    rt::codec::ZipWriter writer;
    rt::codec::ZipEntryOptions options;
    options.method = rt::codec::ZipMethod::Deflated;
    options.dataDescriptor = true;
    options.level = DEFLATE_LEVEL;
    Bytes archive;
    try {
        writer.add(entryName, rt::codec::asBytes(encoded), options);
        archive = writer.finish();
    } catch (const rt::Error& e) {
        // A name or text beyond what a ZIP without ZIP64 holds.
        return rt::codec::fail("ZipTextStore.saveZipText(" + fileName.substr(0, 64) + "): " + e.message());
    }
    if (folder) {
        std::string dir = *folder;
        if (!dir.empty() && dir.back() == '/') dir.pop_back();
        std::string name = !fileName.empty() && fileName.front() == '/' ? fileName.substr(1) : fileName;
        auto written = FileUtil::writeDocument(archive, dir + "/" + name);
        if (!written) return rt::codec::fail("ZipTextStore.saveZipText: " + written.error());
    }
    return archive;
}

std::string ZipTextStore::decodeArchive(Bytes archive) { return decode(std::move(archive)).value_or(""); }

std::string ZipTextStore::readZipTextFile(const std::shared_ptr<rt::File>& file) {
    auto bytes = FileFoldBase::readAll(file, "ZipTextStore.readZipTextFile");
    return bytes ? decodeArchive(std::move(bytes).value()) : std::string();
}

std::string ZipTextStore::readZipTextApp(const std::string& path) {
    auto bytes = FileUtil::readAppFile(path);
    return bytes ? decodeArchive(std::move(bytes).value()) : std::string();
}

void ZipTextStore::loadZipTextUrl(const std::string& url, TextCallback callback) {
    auto loader = std::make_shared<loader::BinaryLoader>();
    // The download holds its loader until the loader's one report.
    auto holder = std::make_shared<std::shared_ptr<loader::BinaryLoader>>(loader);
    loader->func([holder, callback](std::optional<Bytes> data, const std::string&, int code) {
        // Dropped after the report has returned, never inside it.
        rt::callLater([done = std::move(*holder)] {});
        std::optional<std::string> text;
        if (code == 1 && data) {
            auto decoded = decode(std::move(*data));
            if (decoded) rt::traceText("解析：" + *decoded);
            text = decoded.value_or("");
        }
        if (callback) callback(std::move(text));
    });
    // The address as the server gave it: no request parameters of ours.
    loader->load(url);
}

} // namespace engine::filesystem
