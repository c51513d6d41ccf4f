#pragma once
// Publishes the adjustment layer: overlays above the boxes (the avatar crop view lies there).
#include <memory>

#include "display/Sprite.h"

namespace com::manager {

class AdjustmentLayerManager {
public:
    // Made on first use.
    static std::shared_ptr<AdjustmentLayerManager> I();

    // Set once by start-up.
    std::shared_ptr<rt::Sprite> container;
};

} // namespace com::manager
