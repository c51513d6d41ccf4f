/*
 * Turns each request to the silent backend into a log entry stamped with the runtime's clock. A
 * second list ties live channel ids to their sound data, and a channel's later entries take their
 * name and file from it until a stop or finish drops the id.
 */
#include "media/SoundBackend.h"

#include <algorithm>

#include "time/Clock.h"

namespace rt {

RecordingSoundBackend::Entry& RecordingSoundBackend::add(Entry::Kind kind, std::uint64_t id) {
    Entry e{kind, id, {}, {}};
    e.atMs = clock().elapsedMs();
    auto it = std::find_if(playing_.begin(), playing_.end(), [id](const auto& p) { return p.first == id; });
    if (it != playing_.end() && it->second) {
        e.name = it->second->name;
        e.file = it->second->file;
    }
    entries_.push_back(std::move(e));
    // The reference holds only until the log next grows or is cleared, so callers fill it in at
    // once.
    return entries_.back();
}

void RecordingSoundBackend::play(std::uint64_t id, const std::shared_ptr<const SoundData>& data, double startMs,
                                 int loops, const SoundTransform& transform) {
    // Must come before add, which looks the id up here; otherwise the Play entry would have no
    // name or file.
    playing_.emplace_back(id, data);
    Entry& e = add(Entry::Kind::Play, id);
    e.startMs = startMs;
    e.loops = loops;
    e.volume = transform.volume;
    e.pan = transform.pan;
}

void RecordingSoundBackend::stop(std::uint64_t id) {
    // Logged before the erase, so the Stop entry can still name its sound.
    add(Entry::Kind::Stop, id);
    std::erase_if(playing_, [id](const auto& p) { return p.first == id; });
}

void RecordingSoundBackend::finished(std::uint64_t id) {
    add(Entry::Kind::Finish, id);
    std::erase_if(playing_, [id](const auto& p) { return p.first == id; });
}

void RecordingSoundBackend::setTransform(std::uint64_t id, const SoundTransform& transform) {
    Entry& e = add(Entry::Kind::Transform, id);
    e.volume = transform.volume;
    e.pan = transform.pan;
}

std::vector<RecordingSoundBackend::Entry> RecordingSoundBackend::only(Entry::Kind kind) const {
    std::vector<Entry> out;
    for (auto& e : entries_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<std::string> RecordingSoundBackend::playedNames() const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.kind == Entry::Kind::Play) out.push_back(e.name.empty() ? e.file : e.name);
    return out;
}

} // namespace rt
