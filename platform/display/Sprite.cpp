/*
 * Gives a container its own drawing and forwards drag requests to the stage it is on; off the
 * stage they do nothing.
 */
#include "display/Sprite.h"

#include "display/Stage.h"

namespace rt {

RT_DEFINE_CLASS(Sprite, "flash.display::Sprite", DisplayObjectContainer)

Sprite::Sprite() : graphics_(this) {}
Sprite::~Sprite() = default;

void Sprite::paintContent(render::Painter& painter, const PaintContext& context) const {
    graphics_.paint(painter, context.maskPass);
}

void Sprite::startDrag(bool lockCenter, const std::optional<Rectangle>& bounds) {
    // Touch id -1 is the slot of the mouse drag, so it can run beside drags keyed by real touch
    // ids.
    if (Stage* s = stagePtr()) s->beginDrag(sharedAs<Sprite>(), -1, lockCenter, bounds);
}

void Sprite::stopDrag() {
    // Passing itself lets the stage leave a drag alone that belongs to another sprite.
    if (Stage* s = stagePtr()) s->endDrag(this, -1);
}

void Sprite::startTouchDrag(int touchPointID, bool lockCenter, const std::optional<Rectangle>& bounds) {
    if (Stage* s = stagePtr()) s->beginDrag(sharedAs<Sprite>(), touchPointID, lockCenter, bounds);
}

void Sprite::stopTouchDrag(int touchPointID) {
    if (Stage* s = stagePtr()) s->endDrag(this, touchPointID);
}

} // namespace rt
