/*
 * Cuts a rectangle out of a container with an opaque bitmap in erase mode. The erasing works
 * within the container's LAYER blend, so punch sets that mode and unpunch puts NORMAL back. One
 * hole and one weakly held target exist at a time.
 */
#include "engine/common/PunchHoleLayer.h"

#include "display/BitmapData.h"
#include "display/BlendMode.h"

namespace engine::common {

RT_DEFINE_CLASS(PunchHoleLayer, "engine::common::PunchHoleLayer", ViewSprite)

PunchHoleLayer::PunchHoleLayer() { setBlendMode(rt::BlendMode::ERASE); }

PunchHoleLayer::~PunchHoleLayer() = default;

void PunchHoleLayer::dropHole() {
    if (!hole_) return;
    // Leaves the bitmap alone if it has moved to another parent.
    if (hole_->parentPtr() == this) removeChild(hole_);
    if (auto data = hole_->bitmapData(); data && !data->disposed()) data->dispose();
    hole_.reset();
}

void PunchHoleLayer::punch(const std::shared_ptr<rt::DisplayObjectContainer>& container, int w, int h) {
    // Resetting the old target first lets the same container be punched twice and still end as
    // LAYER.
    if (auto old = target_.lock()) old->setBlendMode(rt::BlendMode::NORMAL);
    target_ = container;
    if (container) container->setBlendMode(rt::BlendMode::LAYER);
    dropHole();
    if (w <= 0 || h <= 0) return;
    // Only the alpha matters: the erase blend clears where the bitmap is opaque.
    hole_ = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(w, h, true, 0xFF0000FFu));
    addChild(hole_);
}

void PunchHoleLayer::unpunch() {
    dropHole();
    if (auto t = target_.lock()) t->setBlendMode(rt::BlendMode::NORMAL);
    target_.reset();
}

void PunchHoleLayer::release() {
    unpunch();
    ViewSprite::release();
}

} // namespace engine::common
