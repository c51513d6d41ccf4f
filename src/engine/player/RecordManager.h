#pragma once
// The drawing record of one board: the entries made since the board was built (records, or nulls
// for history steps with nothing to replay), an undone stack that follows the board's undo and redo,
// and the save that turns them into a record archive.
//
// save writes the entries as one JSON array, after the entries of a resumed draft's recording
// (setPrevious), and keeps the archive bytes for the upload. A failed write comes back as a result;
// the bytes of the previous save stay.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/filesystem/FileStatus.h"
#include "engine/player/IRecordData.h"

namespace engine::player {

class RecordManager {
public:
    // A record, or null for a step with nothing to replay.
    using Entry = std::shared_ptr<IRecordData>;
    using Bytes = std::vector<std::uint8_t>;

    static constexpr const char* DRAFTS_FOLDER = "tempImage/quillettemp/";

    void addData(Entry entry);
    // Move `count` entries, one at a time, between the list and the undone stack (a history step
    // may have added more than one); an empty side stops the move.
    void undo(int count = 1);
    void redo(int count = 1);
    // The recording text of a resumed draft; null or "" keeps the text already held.
    void setPrevious(const std::optional<std::string>& text);

    // Nothing when the list is empty. Otherwise builds the archive "<name>.zrk" (name null or "":
    // "recordData_" and the local date and time without leading zeros) and, when folder is not
    // null, writes it under the documents folder.
    filesystem::FileStatus save(const std::optional<std::string>& folder = std::string("/assets/"),
                                const std::optional<std::string>& name = std::string());
    // The archive bytes of the last save that built one, or null.
    const Bytes* getRecordFile() const { return currRecordFileContent ? &*currRecordFileContent : nullptr; }

    // Clears every record on both sides and drops everything; the manager is not used afterwards.
    void dispose();

    // The text that save stores: the previous recording's entries, then the list's.
    std::string recordingText() const;
    // "recordData_" and the local year, month, day, hour, minute and second, run together.
    static std::string defaultName();

    const std::vector<Entry>& playerDataV() const { return playerDataV_; }
    const std::vector<Entry>& deletePlayerDataV() const { return deletePlayerDataV_; }
    const std::optional<std::string>& prePlayerDataStr() const { return prePlayerDataStr_; }

private:
    std::vector<Entry> playerDataV_;
    std::vector<Entry> deletePlayerDataV_;
    std::optional<std::string> prePlayerDataStr_;
    std::optional<Bytes> currRecordFileContent;
};

} // namespace engine::player
