#pragma once
// Payload of SHOW_EFFECT.
#include <memory>
#include <optional>

#include "core/Class.h"
#include "core/Object.h"
#include "core/Value.h"
#include "display/DisplayObjectContainer.h"
#include "display/Point.h"

namespace com::event::vo {

class ShowEffectEventVO : public rt::Object {
    RT_CLASS(ShowEffectEventVO)
public:
    explicit ShowEffectEventVO(rt::ClassRef effectClass = nullptr, std::optional<rt::Point> point = std::nullopt,
                               bool black = false, std::shared_ptr<rt::DisplayObjectContainer> container = nullptr,
                               int effectType = 1, rt::Value data = {});

    rt::ClassRef effectClass = nullptr;
    // None means the container's current pointer position.
    std::optional<rt::Point> point;
    // An invisible cover on the black layer that blocks input.
    bool black = false;
    // None means the effect layer.
    std::shared_ptr<rt::DisplayObjectContainer> container;
    // Handed to the effect's startEffect.
    int effectType = 1;
    rt::Value data;
};

} // namespace com::event::vo
