#pragma once
// The app's short sound effects, played by name from the sound library that the skin libraries
// fill. A name the library does not know plays nothing.
#include <memory>
#include <string>
#include <vector>

namespace rt {
class SoundChannel;
}

namespace com::manager {

class GameSoundManager {
public:
    // Put before every sound name.
    static const std::string SOUND_BASE_URL;

    static std::shared_ptr<GameSoundManager> I();
    // Drops the instance (its channels are stopped); the next I() is a fresh one.
    static void destory();

    // loop: number of plays; volume: 0..1, -1 for the library's default; len: where in the sound
    // to start, in ms.
    void play(const std::string& name, int loop = 1, double volume = -1, double len = 0);
    // Stops the channels this manager started for that name; len is passed on unused.
    void stop(const std::string& name, double len = 0);

    // Channels of this manager still playing.
    std::size_t playingCount() const;

    GameSoundManager() = default;
    ~GameSoundManager();

private:
    void prune();

    struct Playing {
        std::string name;
        std::shared_ptr<rt::SoundChannel> channel;
    };
    std::vector<Playing> channels_;
};

} // namespace com::manager
