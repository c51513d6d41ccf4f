#pragma once
// The gold exchange's authored symbols in the engine's skin, and their named parts.
#include <memory>
#include <string>

#include "display/DisplayObject.h"
#include "display/DisplayObjectContainer.h"
#include "display/TextField.h"

namespace engine::center {

struct ShopArt {
    // "engine:" + name; an empty sprite when the skin lacks it, so the panel still works.
    static std::shared_ptr<rt::DisplayObject> make(const std::string& symbol);
    // The named child of a container (also inside a clip), or null.
    static std::shared_ptr<rt::DisplayObject> part(const std::shared_ptr<rt::DisplayObject>& art, const std::string& name);
    static std::shared_ptr<rt::TextField> text(const std::shared_ptr<rt::DisplayObject>& art, const std::string& name = "txt_money");
    // Takes no taps, nor do its children.
    static void untappable(const std::shared_ptr<rt::DisplayObject>& d);
};

} // namespace engine::center
