#pragma once
// The drafts index "tempImage/quillettemp/config_draft.txt" (storage folder) and the draft files
// beside it in the documents folder: reading, matching by theme and parent, the save name, the
// write order of a save, and deletion.
//
// The index is one JSON object, one member per draft, written one byte per character. Save names
// come from the file, so one that is not a plain name is never turned into a path. A file that
// is not a JSON object is kept aside as ".bad" before it is replaced, so nothing the user had is
// overwritten unseen. A save writes the picture and the archive first and the index only after
// both succeeded: a killed or failed save never leaves an entry naming missing or torn files.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codec/Result.h"
#include "core/Value.h"
#include "engine/filesystem/FileStatus.h"
#include "fs/File.h"

namespace engine::filesystem {

class DraftIndex {
public:
    using FileRef = std::shared_ptr<rt::File>;

    static constexpr const char* FOLDER = "tempImage/quillettemp/";
    static constexpr const char* INDEX_PATH = "tempImage/quillettemp/config_draft.txt";
    static constexpr const char* BAD_SUFFIX = ".bad";
    // Temporaries of killed writers older than this are removed by cleanTemporaries.
    static constexpr double STALE_TEMPORARY_MS = 60000;

    enum class ReadStatus { Missing, Unreadable, NotAnObject, Ok };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        rt::Value content; // the object when status is Ok
    };
    struct Match {
        std::string key;
        rt::Record entry;
    };

    // ^[0-9A-Za-z_]{1,64}$
    static bool validSaveName(const std::string& name);

    static FileRef indexFile();
    // Null for a name that validSaveName refuses.
    static FileRef pictureFile(const std::string& saveName);
    static FileRef recordFile(const std::string& saveName);

    static ReadResult read();
    // The members of `content` of this theme and parent, in the object's order. A missing or null
    // parentID is set to "" in `content`, so the next write carries it.
    static std::vector<Match> matches(const rt::Value& content, const std::string& themeID, const std::string& parentID);

    // The entry's savename when it is a valid save name, else "".
    static std::string saveNameOf(const rt::Record& entry);
    // The entry's drawing_id as a whole number, or -1.
    static std::int64_t drawingIdOf(const rt::Record& entry);

    // Writes `content` as the index (asynchronously with a callback). An index file that is there and
    // is not a JSON object is first renamed to "config_draft.txt.bad".
    static void write(const rt::Value& content, std::function<void(int code)> callback = {});

    // Zero-padded local YYYYMMDDhhmmss of a time in ms since 1970.
    static std::string timeName(double wallMs);
    // `base`, or base_1, base_2, ... : the first name whose key is free in `content` (or is ownKey)
    // and whose files do not exist (or are those of ownSaveName, the draft being replaced).
    static std::string freeName(const std::string& base, const rt::Value& content, const std::optional<std::string>& ownKey,
                                const std::string& ownSaveName);

    // Deletes the picture and the recording of an entry with a valid save name, when they exist.
    static void deleteFiles(const rt::Record& entry);

    // Removes temporaries (".<name>.tmp-XXXXXX") in both drafts folders older than STALE_TEMPORARY_MS.
    static void cleanTemporaries();

    // One save: the picture (asynchronous), then the archive (writeArchive, synchronous); once both
    // succeeded the entry goes into `content` (a new object when it is none) under `key` and the
    // index is written. done(true) only when all three writes succeeded; after a failed picture
    // or archive `content` is untouched and the index is not written.
    struct SaveJob {
        std::string saveName;
        std::string key;
        rt::Record entry;
        rt::codec::Bytes jpeg;
        std::function<FileStatus()> writeArchive;
    };
    using SaveDone = std::function<void(bool ok, rt::Value content)>;
    static void save(SaveJob job, rt::Value content, SaveDone done);
};

} // namespace engine::filesystem
