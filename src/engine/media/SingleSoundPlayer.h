#pragma once
// A player of one channel: any start cuts off what plays and drops callBack, so a caller that wants
// to hear the end sets callBack after the start. A sound that cannot be read gives no channel: the
// player stays idle and callBack is never called.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "media/Sound.h"

namespace engine::media {

class SingleSoundPlayer {
public:
    SingleSoundPlayer() = default;
    virtual ~SingleSoundPlayer();
    SingleSoundPlayer(const SingleSoundPlayer&) = delete;
    SingleSoundPlayer& operator=(const SingleSoundPlayer&) = delete;

    std::function<void()> callBack;

    // Stops the playing sound, if any, and always drops callBack.
    void stop();
    bool playing() const { return channel_ != nullptr; }

    // The sound file at an address: "assets/..." lies in the application folder, an absolute path is
    // taken as it is. Read anew at every call; null for an address outside the application folder.
    static std::shared_ptr<rt::Sound> soundAt(const std::string& address);

protected:
    // once: repeat count 1; otherwise no repeat count (the runtime's single play).
    void start(const std::shared_ptr<rt::Sound>& sound, bool once);

private:
    void detach();
    void soundplayComplete();

    std::shared_ptr<rt::SoundChannel> channel_;
    rt::Listener onEnd_;
};

// The single instance of a player class, made at first use. Assigning nothing stops and drops it,
// so that the next instance() makes a new one; any other value does nothing.
template <class Self>
class SingleInstance {
public:
    static Self* instance() {
        if (!one_) one_.reset(new Self());
        return one_.get();
    }
    static void setInstance(std::nullptr_t) {
        if (!one_) return;
        one_->stop();
        one_.reset();
    }
    static void setInstance(Self*) {}
    static void resetForTests() { setInstance(nullptr); }

private:
    static inline std::unique_ptr<Self> one_;
};

} // namespace engine::media
