/*
 * Returns a used sprite to its starting state and hands it to the object pool, so that the next
 * user meets no leftover children, drawing or transform.
 */
#include "talb/myTools/ui/EmptySprite.h"

#include "talb/myTools/pools/ObjectPool.h"

namespace talb::myTools::ui {

RT_DEFINE_CLASS(EmptySprite, "talb.myTools.ui::EmptySprite", rt::Sprite)

EmptySprite::EmptySprite() = default;
EmptySprite::~EmptySprite() = default;

void EmptySprite::dispose() {
    // Hold ourselves: the parent may own the last reference.
    std::shared_ptr<EmptySprite> self = sharedAs<EmptySprite>();
    while (numChildren() > 0) removeChildAt(0);
    graphics().clear();
    setMask(nullptr);
    setVisible(true);
    setX(0);
    setY(0);
    setScaleX(1);
    setScaleY(1);
    setRotation(0);
    setMouseEnabled(true);
    setMouseChildren(true);
    // Detached before pooling, so that a pooled sprite is not still shown by its old parent.
    if (auto p = parent()) p->removeChild(self);
    pools::ObjectPool::disposeObject(self);
}

} // namespace talb::myTools::ui
