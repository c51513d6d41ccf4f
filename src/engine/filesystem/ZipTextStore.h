#pragma once
// Record archives (".zrk"): a text, Base64-encoded (Base64), as the one deflated entry of a ZIP in
// the streamed layout (flag 0x0008: zero CRC and sizes in the local header, a signed data
// descriptor after the data). The server and the drafts on disk share this layout byte for byte.
//
// Readers take the first central-directory entry whatever its name, stored or deflated, and give
// "" for anything they cannot read (nothing is logged). Archives come from outside: an entry is
// capped before anything is allocated for it, and a CRC-32 mismatch is broken data.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "codec/Result.h"
#include "fs/File.h"

namespace engine::filesystem {

class ZipTextStore {
public:
    using Bytes = rt::codec::Bytes;
    // The text; "" for a download that is not a readable archive; null for a failed download.
    using TextCallback = std::function<void(std::optional<std::string> text)>;

    static constexpr int DEFLATE_LEVEL = 1;
    static constexpr std::uint64_t DEFAULT_MAX_ENTRY_BYTES = std::uint64_t(64) << 20;

    // Builds the archive of `text` with one entry named fileName; when folder is not null, also
    // writes it to "<documents>/<folder>/<fileName>" (missing folders created). The archive bytes,
    // or a failure naming the path when the write failed (the old file then stays whole).
    static rt::codec::Result<Bytes> saveZipText(const std::string& text = "",
                                                const std::optional<std::string>& folder = std::string("/assets/"),
                                                const std::string& fileName = "a.zip");

    static std::string readZipTextFile(const std::shared_ptr<rt::File>& file);
    // A path under the application folder.
    static std::string readZipTextApp(const std::string& path = "/asserts/a.zip");
    // GET of the address as given (no request parameters appended); the callback runs once, on a
    // later frame, and writes the trace "解析：" + text after a successful decoding.
    static void loadZipTextUrl(const std::string& url = "/asserts/a.zip", TextCallback callback = {});

    // The text of archive bytes, or "".
    static std::string decodeArchive(Bytes archive);

    // The cap on the expanded size of an archive's entry.
    static std::uint64_t maxEntryBytes();
    static void setMaxEntryBytes(std::uint64_t bytes);
};

} // namespace engine::filesystem
