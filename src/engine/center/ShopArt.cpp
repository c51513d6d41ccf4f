/*
 * Builds art from the "engine:" skins, finds named children in it and switches off its mouse
 * input.
 */
#include "engine/center/ShopArt.h"

#include "display/InteractiveObject.h"
#include "display/Sprite.h"
#include "ui/Skins.h"

namespace engine::center {

std::shared_ptr<rt::DisplayObject> ShopArt::make(const std::string& symbol) {
    auto d = rt::ui::Skins::create("engine:" + symbol);
    // When no skin is created an empty sprite takes its place, so the result is not null.
    return d ? d : std::make_shared<rt::Sprite>();
}

std::shared_ptr<rt::DisplayObject> ShopArt::part(const std::shared_ptr<rt::DisplayObject>& art, const std::string& name) {
    // Null art, or art that is no container, casts to null and gives null, which text() passes on.
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art);
    return box ? box->getChildByName(name) : nullptr;
}

std::shared_ptr<rt::TextField> ShopArt::text(const std::shared_ptr<rt::DisplayObject>& art, const std::string& name) {
    return std::dynamic_pointer_cast<rt::TextField>(part(art, name));
}

// A container needs both flags, since its children take input separately. Null fails both casts
// and nothing happens.
void ShopArt::untappable(const std::shared_ptr<rt::DisplayObject>& d) {
    if (auto i = std::dynamic_pointer_cast<rt::InteractiveObject>(d)) i->setMouseEnabled(false);
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(d)) c->setMouseChildren(false);
}

} // namespace engine::center
