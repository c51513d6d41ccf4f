#pragma once
// Local files by handle (the caller resolves it against one of the three folders). Each operation
// works at once without a callback; with one it runs on later frames and calls back exactly once,
// 1 for success and 0 for failure.
//
// Failures of the file layer never leave these operations as exceptions: they end in a trace line
// and a result (see each operation), or in callback 0. Writes create missing folders and replace
// the file through a temporary, so a failed write leaves the old file whole.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codec/Result.h"
#include "engine/filesystem/FileStatus.h"
#include "fs/File.h"

namespace engine::filesystem {

class FileFoldBase {
public:
    using Bytes = std::vector<std::uint8_t>;
    using FileRef = std::shared_ptr<rt::File>;
    using Callback = std::function<void(int code)>;
    // (1, the array handed out at the start) or (0, null).
    using ReadCallback = std::function<void(int code, std::shared_ptr<Bytes> bytes)>;

    // Without a callback: copies at once, replacing the destination; a failure is returned. With one:
    // copies on a later frame without replacing an existing destination (which then gives 0).
    static FileStatus copyFile(const FileRef& source, const FileRef& destination, Callback callback = {});

    // The text one byte per character (ISO-8859-1); a character above U+00FF is written as its UTF-8
    // bytes rather than lost. Failures are traced; without a callback nothing is reported.
    static void saveFile(const std::string& text, const FileRef& file, Callback callback = {});
    static void saveBytes(const Bytes& bytes, const FileRef& file, Callback callback = {});

    // The folder's direct entries that are not folders; [] for a missing folder, a file or no handle.
    static std::vector<FileRef> listFiles(const FileRef& folder);

    // Without a callback: the whole file, or null (traced) when it cannot be read. With one: the
    // empty array that will receive the content, filled before the callback (1, array); (0, null)
    // on an I/O error.
    static std::shared_ptr<Bytes> readFileContent(const FileRef& file, ReadCallback callback = {});

    // A missing file is no failure (true; with a callback 1 before this returns). Without a
    // callback: false, traced, when the file could not be deleted. With one: always true, the
    // outcome goes to the callback.
    static bool deleteFile(const FileRef& file, Callback callback = {});

    // The whole file, or a failure naming the operation and path. Writes no trace line.
    static rt::codec::Result<Bytes> readAll(const FileRef& file, const std::string& operation);
    // Replaces the file's content; a failure names the operation and path. Writes no trace line.
    static FileStatus writeAll(const Bytes& bytes, const FileRef& file, const std::string& operation);

    // ISO-8859-1 bytes of a UTF-8 text (see saveFile).
    static Bytes latin1Bytes(const std::string& text);
};

} // namespace engine::filesystem
