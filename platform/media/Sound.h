#pragma once
// Sounds and their channels, as the runtime has them. A Sound comes from a file (WAV, OGG, MP3), from
// bytes, or by name from the sound library that skin libraries fill. play() starts a SoundChannel;
// SOUND_COMPLETE comes after (length - startTime) x loops on the runtime's clock, whatever the audio
// device does, so tests on the virtual clock see it at the exact time. A stopped channel sends nothing.
//
// What is heard goes through the SoundMixer's backend: SDL_mixer in the program, a silent recording
// backend in tests (see SoundBackend.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/Result.h"
#include "core/EventDispatcher.h"
#include "media/SoundFormat.h"

namespace rt {

class SoundBackend;
class RecordingSoundBackend;

struct SoundTransform {
    double volume = 1; // 0..1
    double pan = 0;    // -1 left .. 1 right
    bool operator==(const SoundTransform&) const = default;
};

// The decoded-or-not bytes of one sound, shared by every Sound made from the same file or name.
struct SoundData {
    std::string name; // library name, or empty
    std::string file; // the file it was read from, or empty
    codec::Bytes bytes;
    media::SoundInfo info;
};

class SoundChannel : public EventDispatcher {
    RT_CLASS(SoundChannel)
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    SoundChannel();
    ~SoundChannel() override;

    void stop();
    bool playing() const { return state_ == State::Playing; }
    // Where in the sound the channel is, in ms (stays where it was stopped).
    double position() const;
    const SoundTransform& soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& transform);
    // The sound's library name or file.
    std::string soundName() const;
    std::uint64_t id() const { return id_; }

private:
    friend class Sound;
    friend class SoundMixer;
    enum class State { Idle, Playing, Stopped, Completed };
    void complete();

    std::uint64_t id_ = 0;
    std::shared_ptr<const SoundData> data_;
    double startMs_ = 0;
    int loops_ = 1;
    SoundTransform transform_;
    double startedAt_ = 0; // clock time of play
    double frozen_ = 0;    // position after stop or completion
    State state_ = State::Idle;
};

class Sound : public EventDispatcher {
    RT_CLASS(Sound)
public:
    Sound() = default;
    // A sound that could not be read has an error() and plays nothing (play() gives null).
    static std::shared_ptr<Sound> fromFile(const std::string& path);
    static std::shared_ptr<Sound> fromBytes(codec::Bytes bytes, std::string name = {});
    // Null when the library has no sound of that name.
    static std::shared_ptr<Sound> fromLibrary(const std::string& name);

    // Reads a file (false and error() when it cannot be read or is not a sound).
    bool load(const std::string& path);
    bool loaded() const { return data_ != nullptr; }
    const std::string& error() const { return error_; }
    // In ms; 0 when not loaded.
    double length() const { return data_ ? data_->info.lengthMs : 0; }
    const std::string& url() const;
    const std::string& name() const;
    const std::shared_ptr<const SoundData>& data() const { return data_; }

    // loops is the number of plays (0 and 1: once), each from startTime. Null when not loaded.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0, const SoundTransform& transform = {});

    // Sound files larger than this are refused before they are read.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

private:
    std::shared_ptr<const SoundData> data_;
    std::string error_;
};

// Named sounds, filled by skin libraries and the program.
class SoundLibrary {
public:
    // The file is read when the sound is first asked for.
    static void define(const std::string& name, const std::string& path);
    static void define(const std::string& name, codec::Bytes bytes);
    static bool has(const std::string& name);
    static void remove(const std::string& name);
    static void clear();
    static std::vector<std::string> names();
    // Null (and a warning once) when unknown or unreadable.
    static std::shared_ptr<const SoundData> find(const std::string& name);
};

class SoundMixer {
public:
    static void stopAll();
    // The volume and pan over every channel.
    static const SoundTransform& soundTransform();
    static void setSoundTransform(const SoundTransform& transform);
    static std::size_t playingChannels();

    enum class Backend { Automatic, Mixer, Recording };
    // Automatic: $VINDREL_SOUND ("sdl" or "silent") when set, else SDL_mixer when the runtime's
    // clock is real and the silent recording backend when it is virtual (tests, headless runs).
    // Stops every channel when the backend changes.
    static void useBackend(Backend backend);
    static void setBackend(std::shared_ptr<SoundBackend> backend);
    static SoundBackend& backend();
    // Installs a fresh recording backend and returns it (for tests).
    static std::shared_ptr<RecordingSoundBackend> record();
    // Stops everything and closes the backend (the program calls it before its host goes away).
    static void shutdown();

private:
    friend class Sound;
    friend class SoundChannel;
    static void start(const std::shared_ptr<SoundChannel>& channel);
    static void finish(SoundChannel& channel, bool stopped);
};

} // namespace rt
