#pragma once
// Owns the effect layer (the top layer of the game layer, without touch input). Start-up hands it
// the effect layer and the black layer; other parts put their overlays on container.
#include <memory>

#include "core/Object.h"
#include "display/Sprite.h"

namespace com::manager {

class EffectManager : public rt::Object {
public:
    // Made on first use.
    static std::shared_ptr<EffectManager> I();

    EffectManager();
    ~EffectManager() override;

    // The effect layer.
    std::shared_ptr<rt::Sprite> container;
    // The black layer, shared with the box manager.
    std::shared_ptr<rt::Sprite> blackLayer;
};

} // namespace com::manager
