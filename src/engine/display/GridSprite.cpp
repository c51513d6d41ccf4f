/*
 * Places children in a grid by index: with 3 columns, index 4 lands in column 1, row 1.
 */
#include "engine/display/GridSprite.h"

#include <algorithm>

namespace engine::display {

RT_DEFINE_CLASS(GridSprite, "engine::display::GridSprite", LayoutSprite)

GridSprite::GridSprite(int cols, double gapX, double gapY) : cols_(std::max(1, cols)), gapX_(gapX), gapY_(gapY) {}
GridSprite::~GridSprite() = default;

void GridSprite::place(rt::gpu::DisplayObject& child, int index) {
    // cols_ is at least 1, so neither division can hit zero.
    child.setX((index % cols_) * (child.width() + gapX_));
    child.setY((index / cols_) * (child.height() + gapY_));
}

} // namespace engine::display
