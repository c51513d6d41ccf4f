/*
 * Places children at a fixed pitch whatever their width: with start 10 and pitch 50, index 2 lands
 * at x 110.
 */
#include "engine/display/RowSprite.h"

namespace engine::display {

RT_DEFINE_CLASS(RowSprite, "engine::display::RowSprite", LayoutSprite)

RowSprite::RowSprite(double start, double pitch, double height) : start_(start), pitch_(pitch), height_(height) {}
RowSprite::~RowSprite() = default;

void RowSprite::place(rt::gpu::DisplayObject& child, int index) {
    child.setX(start_ + index * pitch_);
    child.setY(0);
}

} // namespace engine::display
