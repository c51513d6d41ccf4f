#pragma once
// A player of named channels, each playing one sound at a time, once or repeated 2048 times. A
// start on a name that plays stops that sound and forgets its callback.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Event.h"
#include "media/Sound.h"

namespace engine::media {

class SoundPlayers {
public:
    using Callback = std::function<void(const std::string& name)>;
    static constexpr int LOOPS = 2048;

    // Throws rt::Error "SoundPlayers instance has exist!" while another player exists.
    SoundPlayers();
    ~SoundPlayers();
    SoundPlayers(const SoundPlayers&) = delete;
    SoundPlayers& operator=(const SoundPlayers&) = delete;

    // Made at first use.
    static SoundPlayers* instance();
    // Nothing stops every channel and drops the player; any other value does nothing.
    static void setInstance(std::nullptr_t);
    static void setInstance(SoundPlayers*) {}
    static void resetForTests() { setInstance(nullptr); }

    // An empty name does nothing.
    void play(const std::string& address, const std::string& name = "", Callback callback = {});
    void playLoop(const std::string& address, const std::string& name = "");
    void playSound(const std::shared_ptr<rt::Sound>& sound, const std::string& name = "", Callback callback = {});
    void playSoundLoop(const std::shared_ptr<rt::Sound>& sound, const std::string& name = "");
    // Stops the named channel and forgets it and its callback; an empty name does nothing.
    void stop(const std::string& name = "");
    void stopAll();

    bool playing(const std::string& name) const { return soundchObj.count(name) != 0; }

private:
    struct Channel {
        std::shared_ptr<rt::SoundChannel> channel;
        rt::Listener onEnd;
    };
    void start(const std::shared_ptr<rt::Sound>& sound, const std::string& name, int loops, Callback callback);
    void ended(const rt::SoundChannel* channel);
    void forget(const std::string& name);

    std::map<std::string, Channel> soundchObj;
    std::map<std::string, Callback> compfunObj;

    static inline SoundPlayers* current_ = nullptr;
    static inline std::unique_ptr<SoundPlayers> made_;
};

} // namespace engine::media
