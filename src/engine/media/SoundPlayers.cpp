/*
 * Keeps one running channel per name, with the completion callbacks in a second map under the same
 * names. Every start goes through stop for its name first, and a channel that finishes reports to
 * ended, which clears both maps before it calls back. The current player is either made by
 * instance or constructed by hand, and only the former is owned here.
 */
#include "engine/media/SoundPlayers.h"

#include <vector>

#include "core/Error.h"
#include "engine/media/SingleSoundPlayer.h"

namespace engine::media {

SoundPlayers::SoundPlayers() {
    if (current_) throw rt::Error("SoundPlayers instance has exist!");
    current_ = this;
}

SoundPlayers::~SoundPlayers() {
    stopAll();
    if (current_ == this) current_ = nullptr;
}

SoundPlayers* SoundPlayers::instance() {
    // The constructor sets current_ itself, so the new player is returned below without another
    // assignment.
    if (!current_) made_ = std::make_unique<SoundPlayers>();
    return current_;
}

void SoundPlayers::setInstance(std::nullptr_t) {
    if (!current_) return;
    current_->stopAll();
    current_->compfunObj.clear();
    // A player constructed by hand is stopped but not deleted; it only ceases to be the current
    // one.
    if (made_.get() == current_) made_.reset();
    current_ = nullptr;
}

void SoundPlayers::play(const std::string& address, const std::string& name, Callback callback) {
    if (name.empty()) return;
    start(SingleSoundPlayer::soundAt(address), name, 1, std::move(callback));
}

void SoundPlayers::playLoop(const std::string& address, const std::string& name) {
    if (name.empty()) return;
    start(SingleSoundPlayer::soundAt(address), name, LOOPS, {});
}

void SoundPlayers::playSound(const std::shared_ptr<rt::Sound>& sound, const std::string& name, Callback callback) {
    start(sound, name, 1, std::move(callback));
}

void SoundPlayers::playSoundLoop(const std::shared_ptr<rt::Sound>& sound, const std::string& name) {
    start(sound, name, LOOPS, {});
}

void SoundPlayers::start(const std::shared_ptr<rt::Sound>& sound, const std::string& name, int loops,
                         Callback callback) {
    if (name.empty()) return;
    stop(name);
    auto channel = sound ? sound->play(0, loops) : nullptr;
    if (!channel) return; // unreadable: silent, and its callback would never come
    // The channel's identity, not the name, is handed to ended, so a newer sound under the same
    // name cannot be taken for the finished one.
    const rt::SoundChannel* key = channel.get();
    Channel entry{channel, rt::Listener([this, key](rt::Event&) { ended(key); })};
    channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, entry.onEnd);
    soundchObj[name] = std::move(entry);
    if (callback) compfunObj[name] = std::move(callback);
}

void SoundPlayers::ended(const rt::SoundChannel* channel) {
    for (auto& [name, entry] : soundchObj) {
        if (entry.channel.get() != channel) continue;
        // Taken out before the call, so that a callback starting this name again keeps its sound.
        const std::string found = name;
        auto it = compfunObj.find(found);
        Callback done = it != compfunObj.end() ? std::move(it->second) : Callback{};
        forget(found);
        if (done) done(found);
        // The loop must end here: forget erased the entry it stood on, and the callback may have
        // changed the map further.
        return;
    }
}

void SoundPlayers::forget(const std::string& name) {
    auto it = soundchObj.find(name);
    if (it != soundchObj.end()) {
        auto channel = it->second.channel;
        channel->removeEventListener(rt::SoundChannel::SOUND_COMPLETE, it->second.onEnd);
        // The local pointer keeps the channel alive past the erase, so it can still be stopped.
        soundchObj.erase(it);
        channel->stop();
    }
    compfunObj.erase(name);
}

void SoundPlayers::stop(const std::string& name) {
    if (name.empty()) return;
    forget(name);
}

void SoundPlayers::stopAll() {
    // The names are copied because stop erases from the map that would otherwise be walked.
    std::vector<std::string> names;
    for (auto& [name, entry] : soundchObj) names.push_back(name);
    for (auto& name : names) stop(name);
}

} // namespace engine::media
