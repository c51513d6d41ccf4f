/*
 * Starts named sounds from the library and remembers their channels, so that they can be stopped
 * by name or all together. The list may still hold finished channels until play or stop prunes it.
 */
#include "com/manager/GameSoundManager.h"

#include <algorithm>

#include "media/Sound.h"

namespace com::manager {

const std::string GameSoundManager::SOUND_BASE_URL = "";

namespace {
std::shared_ptr<GameSoundManager>& instance() {
    static std::shared_ptr<GameSoundManager> one;
    return one;
}
} // namespace

std::shared_ptr<GameSoundManager> GameSoundManager::I() {
    if (!instance()) instance() = std::make_shared<GameSoundManager>();
    return instance();
}

// Channels are stopped here because the destructor leaves them running.
void GameSoundManager::destory() {
    if (!instance()) return;
    for (auto& p : instance()->channels_)
        if (p.channel) p.channel->stop();
    instance().reset();
}

// Not stopping here: at exit the sound mixer may already be gone.
GameSoundManager::~GameSoundManager() = default;

void GameSoundManager::play(const std::string& name, int loop, double volume, double len) {
    prune();
    auto sound = rt::Sound::fromLibrary(SOUND_BASE_URL + name);
    if (!sound) return;
    rt::SoundTransform transform;
    // A negative volume leaves the transform's default; values above 1 are cut, so 1.5 plays as 1.
    if (volume >= 0) transform.volume = std::min(volume, 1.0);
    auto channel = sound->play(std::max(len, 0.0), loop, transform);
    if (channel) channels_.push_back({name, std::move(channel)});
}

void GameSoundManager::stop(const std::string& name, double) {
    // The same name may be playing several times; each of its channels is stopped, then pruned.
    for (auto& p : channels_)
        if (p.name == name && p.channel) p.channel->stop();
    prune();
}

std::size_t GameSoundManager::playingCount() const {
    // Tests each channel instead of using the list's size, as finished ones may still be in it.
    return std::size_t(std::count_if(channels_.begin(), channels_.end(),
                                     [](const Playing& p) { return p.channel && p.channel->playing(); }));
}

// Finished channels are dropped lazily: the list stays as short as what is audible.
void GameSoundManager::prune() {
    std::erase_if(channels_, [](const Playing& p) { return !p.channel || !p.channel->playing(); });
}

} // namespace com::manager
