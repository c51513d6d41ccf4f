/*
 * Plays one sound on one channel, and channel_ being set is what counts as playing. Both ways a
 * sound can end, an outside stop and the channel's completion event, pass through detach, so the
 * listener is taken off before the channel is let go.
 */
#include "engine/media/SingleSoundPlayer.h"

#include "fs/File.h"

namespace engine::media {

SingleSoundPlayer::~SingleSoundPlayer() { detach(); }

std::shared_ptr<rt::Sound> SingleSoundPlayer::soundAt(const std::string& address) {
    std::string path = address;
    if (address.empty() || address.front() != '/') {
        std::string_view rel = address;
        // Seven is the length of "assets/": "assets/a.mp3" is resolved as "a.mp3".
        if (rel.starts_with("assets/")) rel.remove_prefix(7);
        try {
            path = rt::File::applicationDirectory()->resolvePath(rel)->nativePath();
        } catch (const std::exception&) {
            return nullptr; // climbs out of the application folder
        }
    }
    return rt::Sound::fromFile(path);
}

void SingleSoundPlayer::stop() {
    if (channel_) channel_->stop();
    detach();
    callBack = nullptr;
}

void SingleSoundPlayer::start(const std::shared_ptr<rt::Sound>& sound, bool once) {
    // An idle player has nothing to stop, so a callBack set beforehand stays in place.
    if (channel_) stop();
    if (!sound) return;
    auto channel = once ? sound->play(0, 1) : sound->play();
    if (!channel) return;
    channel_ = channel;
    onEnd_ = rt::Listener([this](rt::Event&) { soundplayComplete(); });
    channel_->addEventListener(rt::SoundChannel::SOUND_COMPLETE, onEnd_);
}

// The listener holds a bare this, so it must not stay behind on a channel that others still share.
void SingleSoundPlayer::detach() {
    if (!channel_) return;
    channel_->removeEventListener(rt::SoundChannel::SOUND_COMPLETE, onEnd_);
    channel_.reset();
}

void SingleSoundPlayer::soundplayComplete() {
    // Both are taken out first: a callback that starts a new sound keeps it and its callback.
    if (channel_) channel_->stop();
    detach();
    auto done = std::move(callBack);
    callBack = nullptr;
    if (done) done();
}

} // namespace engine::media
