#pragma once
// A grid that places children by index in a fixed number of columns, the pitch being each child's
// own size plus the gap, and can re-place them after their neighbours by their real sizes.
#include <memory>

#include "engine/common/ViewSprite.h"

namespace engine::display {

class GridBox : public common::ViewSprite {
    RT_CLASS(GridBox)
public:
    explicit GridBox(int num = 1, double spacex = 174, double spacey = 73);

    // Places d by its index and inserts it as child number index (indices come in order from 0).
    // With no columns nothing happens.
    void placeAt(const std::shared_ptr<rt::DisplayObject>& d, int index);
    // Each child after its left and upper neighbours; hidden children take part like shown ones.
    void relayoutBySize();

    int num;
    double spacex;
    double spacey;
};

} // namespace engine::display
