/*
 * Each method picks the source, a file read through soundAt or a ready sound, and whether start
 * passes a repeat count of one.
 */
#include "engine/media/SoundPlayer.h"

namespace engine::media {

void SoundPlayer::anplay(const std::string& address) { start(soundAt(address), true); }
void SoundPlayer::lnplay(const std::string& address) { start(soundAt(address), false); }
void SoundPlayer::anplayformOut(const std::shared_ptr<rt::Sound>& sound) { start(sound, true); }
void SoundPlayer::lnplayformOut(const std::shared_ptr<rt::Sound>& sound) { start(sound, false); }

} // namespace engine::media
