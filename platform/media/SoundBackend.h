#pragma once
// Where channels are heard. The mixer backend plays through SDL_mixer; the recording backend is
// silent and keeps a list of what it was asked, for tests. Timing (SOUND_COMPLETE) is not the
// backend's business: it comes from the runtime's clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/Sound.h"

namespace rt {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual std::string name() const = 0;
    // Starts channel `id`: `loops` plays (at least 1) from startMs, with the mixed transform.
    virtual void play(std::uint64_t id, const std::shared_ptr<const SoundData>& data, double startMs, int loops,
                      const SoundTransform& transform) = 0;
    // The program stopped the channel.
    virtual void stop(std::uint64_t id) = 0;
    // The channel's time is over (its sound should have ended by itself).
    virtual void finished(std::uint64_t id) { (void)id; }
    virtual void setTransform(std::uint64_t id, const SoundTransform& transform) = 0;
    // Stops everything and lets go of the device.
    virtual void close() {}
};

class RecordingSoundBackend : public SoundBackend {
public:
    struct Entry {
        enum class Kind { Play, Stop, Transform, Finish };
        Kind kind;
        std::uint64_t channel;
        std::string name; // library name, or empty
        std::string file; // file, or empty
        double startMs = 0;
        int loops = 1;
        double volume = 1;
        double pan = 0;
        double atMs = 0; // the runtime's clock when it happened
    };

    std::string name() const override { return "silent"; }
    void play(std::uint64_t id, const std::shared_ptr<const SoundData>& data, double startMs, int loops,
              const SoundTransform& transform) override;
    void stop(std::uint64_t id) override;
    void finished(std::uint64_t id) override;
    void setTransform(std::uint64_t id, const SoundTransform& transform) override;

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry> plays() const { return only(Entry::Kind::Play); }
    std::vector<Entry> stops() const { return only(Entry::Kind::Stop); }
    // Names (or files) of every play, in order.
    std::vector<std::string> playedNames() const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> only(Entry::Kind kind) const;
    Entry& add(Entry::Kind kind, std::uint64_t id);
    std::vector<Entry> entries_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<const SoundData>>> playing_;
};

} // namespace rt
