/*
 * Keeps the index of saved drafts, a JSON object in application storage, together with the picture
 * and record files it refers to in the documents folder. save writes the files first and the index
 * entry last, so a failed picture or archive never gets an entry. File names are built from a save
 * name that must pass validSaveName, and functions that read names from the index apply the same
 * test. Broken or missing data is reported through a status, an empty name or -1.
 */
#include "engine/filesystem/DraftIndex.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/Error.h"
#include "core/Json.h"
#include "engine/filesystem/FileFoldBase.h"
#include "engine/utils/Log.h"
#include "time/Clock.h"
#include "time/Date.h"

namespace engine::filesystem {

namespace {

std::string textOf(const rt::Value& v) { return v.isString() ? v.asString() : std::string(); }

// Both marks are required: ".a.jpg.tmp-1" matches, "a.tmp-1" does not.
bool isTemporaryName(const std::string& name) {
    return name.size() > 1 && name[0] == '.' && name.find(".tmp-") != std::string::npos;
}

} // namespace

// Dots and slashes are refused, so a name read from the index cannot lead out of FOLDER.
bool DraftIndex::validSaveName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!ok) return false;
    }
    return true;
}

DraftIndex::FileRef DraftIndex::indexFile() { return rt::File::applicationStorageDirectory()->resolvePath(INDEX_PATH); }

DraftIndex::FileRef DraftIndex::pictureFile(const std::string& saveName) {
    if (!validSaveName(saveName)) return nullptr;
    return rt::File::documentsDirectory()->resolvePath(std::string(FOLDER) + "zp_" + saveName + ".jpg");
}

DraftIndex::FileRef DraftIndex::recordFile(const std::string& saveName) {
    if (!validSaveName(saveName)) return nullptr;
    return rt::File::documentsDirectory()->resolvePath(std::string(FOLDER) + saveName + ".zrk");
}

DraftIndex::ReadResult DraftIndex::read() {
    ReadResult result;
    auto file = indexFile();
    if (!file->exists()) return result;
    auto bytes = FileFoldBase::readAll(file, "DraftIndex.read");
    if (!bytes) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    auto parsed = rt::json::parse(rt::codec::asText(bytes.value()));
    // Valid JSON that is not an object, such as an array, ends here as well.
    if (!parsed.ok || !parsed.value.isRecord()) {
        result.status = ReadStatus::NotAnObject;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.content = parsed.value;
    return result;
}

std::vector<DraftIndex::Match> DraftIndex::matches(const rt::Value& content, const std::string& themeID,
                                                   const std::string& parentID) {
    std::vector<Match> out;
    if (!content.isRecord()) return out;
    rt::Record index = content.asRecord();
    for (const auto& [key, value] : index.entries()) {
        if (!value.isRecord()) continue;
        rt::Record entry = value.asRecord();
        // A missing or null parentID counts as empty, so a search with an empty parentID finds
        // such entries.
        if (entry.get("parentID").isNullish()) entry.set("parentID", std::string());
        // textOf turns a non-string into an empty text; without the isString tests a numeric
        // themeID would match an empty search.
        if (textOf(entry.get("themeID")) == themeID && entry.get("themeID").isString() &&
            textOf(entry.get("parentID")) == parentID && entry.get("parentID").isString())
            out.push_back({key, entry});
    }
    return out;
}

std::string DraftIndex::saveNameOf(const rt::Record& entry) {
    std::string name = textOf(entry.get("savename"));
    return validSaveName(name) ? name : std::string();
}

std::int64_t DraftIndex::drawingIdOf(const rt::Record& entry) {
    rt::Value id = entry.get("drawing_id");
    // NAN stands for a missing or unusable id and fails the finite test below. "42" gives 42, 12.5
    // gives -1.
    double n = id.isNumber() ? id.asNumber() : id.isString() ? id.toNumber() : NAN;
    // Whole numbers that a double holds exactly; anything else is no id.
    if (!std::isfinite(n) || n != std::floor(n) || std::fabs(n) > 9007199254740992.0) return -1;
    return static_cast<std::int64_t>(n);
}

void DraftIndex::write(const rt::Value& content, std::function<void(int code)> callback) {
    auto file = indexFile();
    // The file is read again just before it is replaced, so that broken content is moved aside and
    // not overwritten. If the move fails, that is logged and the write still goes ahead.
    if (read().status == ReadStatus::NotAnObject) {
        auto bad = rt::File::applicationStorageDirectory()->resolvePath(std::string(INDEX_PATH) + BAD_SUFFIX);
        try {
            file->moveTo(*bad, true);
            utils::Log::warn("DraftIndex: the drafts index was no JSON object; kept as " + bad->name());
        } catch (const rt::Error& e) {
            utils::Log::warn("DraftIndex: could not keep the broken drafts index aside: " + e.message());
        }
    }
    FileFoldBase::saveFile(rt::json::stringify(content.isRecord() ? content : rt::Value(rt::Record())), file,
                           std::move(callback));
}

std::string DraftIndex::timeName(double wallMs) {
    rt::Date d(wallMs);
    char buf[32];
    // The month counts from 0, hence the + 1. Zero-padded fields from year to second make names
    // sort by time; 14:07:09 ends in 140709.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", int(d.fullYear()), int(d.month()) + 1, int(d.date()),
                  int(d.hours()), int(d.minutes()), int(d.seconds()));
    return buf;
}

// Tries base, then base_1, base_2 and so on. A name is taken when another draft's key in the index
// has it or when a picture or record file of that name exists. ownKey and ownSaveName exempt the
// draft being saved, so it can keep its own name.
std::string DraftIndex::freeName(const std::string& base, const rt::Value& content, const std::optional<std::string>& ownKey,
                                 const std::string& ownSaveName) {
    auto taken = [&](const std::string& name) {
        if (content.isRecord() && content.asRecord().has(name) && (!ownKey || *ownKey != name)) return true;
        // Comes after the key test: files under the draft's own save name are its own, but another
        // entry's key still blocks the name.
        if (name == ownSaveName) return false;
        auto picture = pictureFile(name), record = recordFile(name);
        return (picture && picture->exists()) || (record && record->exists());
    };
    if (!taken(base)) return base;
    for (int i = 1;; ++i) {
        std::string name = base + "_" + std::to_string(i);
        if (!taken(name)) return name;
    }
}

void DraftIndex::deleteFiles(const rt::Record& entry) {
    std::string name = saveNameOf(entry);
    // The name has passed validSaveName here, so neither file reference below is null.
    if (name.empty()) return;
    for (const auto& file : {pictureFile(name), recordFile(name)})
        if (file->exists()) FileFoldBase::deleteFile(file);
}

void DraftIndex::cleanTemporaries() {
    const double now = rt::RealClock().wallMs();
    for (const auto& root : {rt::File::documentsDirectory(), rt::File::applicationStorageDirectory()}) {
        auto folder = root->resolvePath(FOLDER);
        for (const auto& file : FileFoldBase::listFiles(folder)) {
            if (!isTemporaryName(file->name())) continue;
            try {
                // A young temporary may belong to a write still under way, so only those older
                // than STALE_TEMPORARY_MS go.
                if (now - file->modificationDate() > STALE_TEMPORARY_MS) file->deleteFile();
            } catch (const rt::Error&) {
                // Gone meanwhile, or not ours to remove: either way nothing to do.
            }
        }
    }
}

// Starts the picture write, then writes the archive, and adds the index entry in the picture's
// callback once both have succeeded. The shared state keeps job, content and done alive until the
// last callback. done gets the content too; after a failed index write that content already holds
// the new entry.
void DraftIndex::save(SaveJob job, rt::Value content, SaveDone done) {
    struct State {
        SaveJob job;
        rt::Value content;
        SaveDone done;
        bool archiveOk = false;
        bool finished = false;
        void finish(bool ok) {
            // Several paths end here; the flag makes sure done is called once.
            if (finished) return;
            finished = true;
            auto d = std::move(done);
            if (d) d(ok, content);
        }
    };
    auto state = std::make_shared<State>();
    state->content = std::move(content);
    state->done = std::move(done);
    auto picture = pictureFile(job.saveName);
    state->job = std::move(job);
    if (!picture) {
        state->finish(false);
        return;
    }
    // The callback relies on archiveOk, which is set below. If it runs inside this call, it finds
    // false, ends the save as failed, and the finished test below skips the archive.
    FileFoldBase::saveBytes(state->job.jpeg, picture, [state](int code) {
        if (code != 1 || !state->archiveOk) {
            state->finish(false);
            return;
        }
        if (!state->content.isRecord()) state->content = rt::Value(rt::Record());
        state->content.asRecord().set(state->job.key, state->job.entry);
        write(state->content, [state](int written) { state->finish(written == 1); });
    });
    if (state->finished) return;
    // A job without writeArchive has nothing to fail and counts as ok.
    state->archiveOk = state->job.writeArchive ? state->job.writeArchive().ok() : true;
}

} // namespace engine::filesystem
