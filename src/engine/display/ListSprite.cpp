/*
 * Places children column by column: with 3 rows, pitch 50 and gap 10, index 5 lands at x 60, y
 * 120, plus the offsets.
 */
#include "engine/display/ListSprite.h"

#include <algorithm>

namespace engine::display {

RT_DEFINE_CLASS(ListSprite, "engine::display::ListSprite", LayoutSprite)

ListSprite::ListSprite(int rows, double pitch, double gap) : rows_(std::max(1, rows)), pitch_(pitch), gap_(gap) {}
ListSprite::~ListSprite() = default;

void ListSprite::place(rt::gpu::DisplayObject& child, int index) {
    child.setX(offsetx + (index / rows_) * (pitch_ + gap_));
    child.setY(offsety + (index % rows_) * (pitch_ + gap_));
}

} // namespace engine::display
