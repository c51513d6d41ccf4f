/*
 * Lays children out row by row, the child index serving as the grid index.
 */
#include "engine/display/GridBox.h"

#include <algorithm>

namespace engine::display {

RT_DEFINE_CLASS(GridBox, "engine::display::GridBox", common::ViewSprite)

GridBox::GridBox(int num, double spacex, double spacey) : num(num), spacex(spacex), spacey(spacey) {}

void GridBox::placeAt(const std::shared_ptr<rt::DisplayObject>& d, int index) {
    if (num <= 0 || !d || index < 0) return;
    // Index 4 in 3 columns is column 1, row 1: a child 100 wide with a gap of 174 gets x 274.
    // Columns line up only for children of equal width.
    d->setX((index % num) * (spacex + d->width()));
    d->setY((index / num) * (spacey + d->height()));
    addChildAt(d, std::min(index, numChildren()));
}

void GridBox::relayoutBySize() {
    if (num <= 0) return;
    const int n = numChildren();
    // Ascending order matters: both neighbours have lower indices and are already placed.
    for (int k = 0; k < n; ++k) {
        auto child = getChildAt(k);
        if (k % num > 0) {
            auto left = getChildAt(k - 1);
            child->setX(left->x() + left->width() + spacex);
        }
        if (k / num > 0) {
            auto up = getChildAt(k - num);
            child->setY(up->y() + up->height() + spacey);
        }
    }
}

} // namespace engine::display
