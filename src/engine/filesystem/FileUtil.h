#pragma once
// Local files by relative path under the documents folder or the application folder, synchronous.
// A path with and without a leading "/" names the same file; a ".." that would climb out of the
// folder is refused. Failures come back as results naming the operation and path (readConfig
// traces its failure and gives an empty table instead).
#include <map>
#include <memory>
#include <string>

#include "codec/Result.h"
#include "engine/filesystem/FileStatus.h"
#include "fs/File.h"

namespace engine::filesystem {

class FileUtil {
public:
    using Bytes = rt::codec::Bytes;
    using Config = std::map<std::string, std::string>;

    static FileStatus writeDocument(const Bytes& bytes, const std::string& path);
    static rt::codec::Result<Bytes> readDocument(const std::string& path);
    // key=value lines read as ISO-8859-1; ";" starts a comment, section headers are ignored.
    static Config readConfig(const std::string& path);
    static FileStatus writeAppFile(const Bytes& bytes, const std::string& path);
    static rt::codec::Result<Bytes> readAppFile(const std::string& path);

    // The file for `path` under `folder`, or a failure naming the operation when it would leave it.
    static rt::codec::Result<std::shared_ptr<rt::File>> resolve(const std::shared_ptr<rt::File>& folder,
                                                                 const std::string& path, const std::string& operation);
    // The table of a configuration text (lines split at LF, a CR before it dropped).
    static Config parseConfig(const std::string& text);
};

} // namespace engine::filesystem
