#pragma once
// A file of the device for the shell: the drafts index read as text, a draft's picture read in the
// background into GameVO's drafts picture list, any value saved as zlib-compressed AMF 3.
//
// Files lie in the application storage folder on every platform (the engine keeps its drafts
// there), or in the documents folder when asked. A path that is absolute or climbs out of its
// folder with ".." is refused: the object then behaves as for a missing file.
//
// Bus event sent: "READ_PIC_COMPLETE" (no payload) after readImage appended its entry.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "fs/File.h"

namespace com {

class LocalFile {
public:
    static constexpr const char* READ_PIC_COMPLETE = "READ_PIC_COMPLETE";
    // The drafts index that the engine writes, in the storage folder.
    static constexpr const char* DRAFTS_INDEX = "tempImage/quillettemp/config_draft.txt";

    // Fixed at start from the runtime's operating-system and version texts.
    static const bool isIPHONE;
    static const bool isANDROID;
    static const bool isDESKTOP;

    explicit LocalFile(const std::string& url, bool isdocuments = false);

    // The whole file as UTF-8 text ("" for an empty file); nothing, with the note "file_buncuzai",
    // when it is missing or refused. The argument is not used: the constructor's file is read.
    std::optional<std::string> read(const std::string& url = "");
    // Replaces the file's content with the value in AMF 3, zlib-compressed; false when the file is
    // refused or cannot be written (the old content then stays).
    bool save(const rt::Value& data);
    // Returns at once. Later, when the file is a picture: o.bitmap is set, o appended to
    // GameVO.drafPicArr and READ_PIC_COMPLETE sent; a missing file or a non-picture sends nothing.
    // Reads run on even when this object is dropped. The file is read and decoded off the frame;
    // with a fit size the picture comes at exactly that size.
    void readImage(rt::Value o, int fitWidth = 0, int fitHeight = 0);

    // The file; null when the path was refused.
    const std::shared_ptr<rt::File>& file() const { return file_; }

    // The file for a relative path in the storage or the documents folder; null for a path that
    // would leave it.
    static std::shared_ptr<rt::File> resolve(const std::string& url, bool isdocuments);
    // The whole content of an existing file, or nothing (logged) when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> readAll(const std::shared_ptr<rt::File>& file);
    // Replaces the content (through a temporary file); false, logged, when that fails.
    static bool writeAll(const std::shared_ptr<rt::File>& file, const std::vector<std::uint8_t>& bytes);

private:
    std::shared_ptr<rt::File> file_;
};

} // namespace com
