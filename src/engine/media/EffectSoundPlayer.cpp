#include "engine/media/EffectSoundPlayer.h"

namespace engine::media {

void EffectSoundPlayer::play(const std::string& address) { start(soundAt(address), true); }
void EffectSoundPlayer::playLoop(const std::string& address) { start(soundAt(address), false); }
void EffectSoundPlayer::playSound(const std::shared_ptr<rt::Sound>& sound) { start(sound, true); }
void EffectSoundPlayer::playSoundLoop(const std::shared_ptr<rt::Sound>& sound) { start(sound, false); }

} // namespace engine::media
