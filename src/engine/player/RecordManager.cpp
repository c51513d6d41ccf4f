/*
 * Holds the entries of a drawing in two stacks, the live list and the undone one, and turns the
 * live list into a JSON array for saving. recordingText joins that array to the text of an earlier
 * recording, and save packs the result into an archive whose bytes are kept in memory.
 */
#include "engine/player/RecordManager.h"

#include "core/Json.h"
#include "core/Log.h"
#include "engine/filesystem/ZipTextStore.h"
#include "time/Date.h"

namespace engine::player {

namespace {

std::string_view trimJson(std::string_view s) {
    constexpr std::string_view ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Entries go over one by one from the back: with A, B, C, an undo of 2 leaves A and stacks C, then
// B, so a redo of 1 brings back B. A count of zero or less moves nothing.
void move(std::vector<RecordManager::Entry>& from, std::vector<RecordManager::Entry>& to, int count) {
    for (int i = 0; i < count && !from.empty(); ++i) {
        to.push_back(std::move(from.back()));
        from.pop_back();
    }
}

} // namespace

void RecordManager::addData(Entry entry) { playerDataV_.push_back(std::move(entry)); }

void RecordManager::undo(int count) { move(playerDataV_, deletePlayerDataV_, count); }

void RecordManager::redo(int count) { move(deletePlayerDataV_, playerDataV_, count); }

void RecordManager::setPrevious(const std::optional<std::string>& text) {
    if (text && !text->empty()) prePlayerDataStr_ = text;
}

std::string RecordManager::defaultName() {
    rt::Date now;
    std::string name = "recordData_";
    // The month is counted from 0, hence the + 1. Without padding the fields run together, so
    // month 1, day 12 and month 11, day 2 both give "112".
    for (double field : {now.fullYear(), now.month() + 1, now.date(), now.hours(), now.minutes(), now.seconds()})
        name += std::to_string(static_cast<long long>(field));
    return name;
}

std::string RecordManager::recordingText() const {
    std::string list = "[";
    for (std::size_t i = 0; i < playerDataV_.size(); ++i) {
        if (i) list += ',';
        list += playerDataV_[i] ? playerDataV_[i]->toString() : std::string("null");
    }
    list += ']';
    if (!prePlayerDataStr_) return list;

    // The previous entries go first: its text without the closing bracket, a comma, then the new
    // entries without their opening bracket, so an existing draft's text is kept byte for byte.
    std::string_view previous = trimJson(*prePlayerDataStr_);
    auto parsed = rt::json::parse(previous);
    if (!parsed.ok || !parsed.value.isArray()) {
        rt::log::warn("RecordManager.save: the previous recording is not a JSON array; saving the new entries alone");
        return list;
    }
    // Joining to an empty array would leave a comma right after the opening bracket.
    if (parsed.value.asArray().empty()) return list;
    // The trimming above makes the closing bracket the last character: [a,b] and [c] become
    // "[a,b", "," and "c]", which is [a,b,c].
    std::string text(previous.substr(0, previous.size() - 1));
    text += ',';
    text.append(list, 1);
    return text;
}

filesystem::FileStatus RecordManager::save(const std::optional<std::string>& folder, const std::optional<std::string>& name) {
    // This counts as success, but no archive is built and the bytes of an earlier save stay
    // available.
    if (playerDataV_.empty()) return filesystem::FileStatus::success();
    std::string fileName = name && !name->empty() ? *name : defaultName();
    auto archive = filesystem::ZipTextStore::saveZipText(recordingText(), folder, fileName + ".zrk");
    if (!archive) return filesystem::FileStatus::failure("RecordManager.save: " + archive.error());
    currRecordFileContent = std::move(archive).value();
    return filesystem::FileStatus::success();
}

void RecordManager::dispose() {
    // Entries are shared pointers, so anyone else holding one of these records sees its lists
    // emptied too.
    for (auto* side : {&playerDataV_, &deletePlayerDataV_})
        for (auto& entry : *side)
            if (entry) entry->clear();
    playerDataV_.clear();
    deletePlayerDataV_.clear();
    currRecordFileContent.reset();
    prePlayerDataStr_.reset();
}

} // namespace engine::player
