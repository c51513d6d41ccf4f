#pragma once
// SDL_mixer output. The audio device is opened on the first play; when there is none the backend
// goes silent with one log line. Decoded sounds are kept per SoundData (a few dozen at most), and a
// sound stays alive while a mixer channel may still play it.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/SoundBackend.h"

struct Mix_Chunk;

namespace rt {

class MixerSoundBackend : public SoundBackend {
public:
    MixerSoundBackend();
    ~MixerSoundBackend() override;

    std::string name() const override { return "sdl"; }
    void play(std::uint64_t id, const std::shared_ptr<const SoundData>& data, double startMs, int loops,
              const SoundTransform& transform) override;
    void stop(std::uint64_t id) override;
    void finished(std::uint64_t id) override;
    void setTransform(std::uint64_t id, const SoundTransform& transform) override;
    void close() override;

    // Opens the device now; false when there is none (the backend is then silent).
    bool open();
    bool isOpen() const { return state_ == State::Open; }
    bool isSilent() const { return state_ == State::Silent; }
    // Plays that reached a mixer channel.
    long voicesStarted() const { return started_; }
    // The decoded length of a sound in ms (0 when it cannot be decoded).
    double decodedLength(const std::shared_ptr<const SoundData>& data);

    static constexpr int MIX_CHANNELS = 32;
    static constexpr std::size_t MAX_CACHED = 32;

private:
    struct Chunk;
    enum class State { Closed, Open, Silent };
    std::shared_ptr<Chunk> chunkFor(const std::shared_ptr<const SoundData>& data);
    std::shared_ptr<Chunk> offsetChunk(const std::shared_ptr<Chunk>& whole, double startMs);
    int channelOf(std::uint64_t id) const;
    void apply(int channel, const SoundTransform& transform);

    State state_ = State::Closed;
    int frequency_ = 0;
    int channels_ = 0;
    int bytesPerFrame_ = 0;
    long started_ = 0;
    // Most recently used last.
    std::list<std::pair<const SoundData*, std::shared_ptr<Chunk>>> cache_;
    struct Slot {
        std::uint64_t id = 0;
        std::shared_ptr<Chunk> chunk;
    };
    std::vector<Slot> slots_;
};

} // namespace rt
