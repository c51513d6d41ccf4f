#pragma once
// Owns the effect layer (the top layer of the game layer, without touch input). Start-up hands it
// the effect layer and the black layer; other parts put their overlays on container. Shows the
// effects that SHOW_EFFECT asks for; each effect frees itself when it ends.
//
// Listens to (bus): SHOW_EFFECT.
#include <memory>

#include "core/Event.h"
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

private:
    void onShowEffect(rt::Event& event);
};

} // namespace com::manager
