#pragma once
// The single-channel player of the engine's clicks: a click cuts off whatever still plays here.
#include <memory>
#include <string>

#include "engine/media/SingleSoundPlayer.h"

namespace engine::media {

class EffectSoundPlayer : public SingleSoundPlayer, public SingleInstance<EffectSoundPlayer> {
public:
    // The file at the address, once.
    void play(const std::string& address);
    // The same without a repeat count.
    void playLoop(const std::string& address);
    void playSound(const std::shared_ptr<rt::Sound>& sound);
    void playSoundLoop(const std::shared_ptr<rt::Sound>& sound);
};

} // namespace engine::media
