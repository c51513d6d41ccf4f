#pragma once
// The single-channel player of the feedback view's gold sound.
#include <memory>
#include <string>

#include "engine/media/SingleSoundPlayer.h"

namespace engine::media {

class SoundPlayer : public SingleSoundPlayer, public SingleInstance<SoundPlayer> {
public:
    // The file at the address, once.
    void anplay(const std::string& address);
    // The same without a repeat count.
    void lnplay(const std::string& address);
    void anplayformOut(const std::shared_ptr<rt::Sound>& sound);
    void lnplayformOut(const std::shared_ptr<rt::Sound>& sound);
};

} // namespace engine::media
