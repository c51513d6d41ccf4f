#pragma once
// Cells in rows of `cols`, filled left to right and then downwards; the pitch is the child's own
// size plus the gap.
#include "engine/display/LayoutSprite.h"

namespace engine::display {

class GridSprite : public LayoutSprite {
    RT_CLASS(GridSprite)
public:
    explicit GridSprite(int cols = 1, double gapX = 0, double gapY = 0);
    ~GridSprite() override;

    int cols() const { return cols_; }

protected:
    void place(rt::gpu::DisplayObject& child, int index) override;

private:
    int cols_;
    double gapX_, gapY_;
};

} // namespace engine::display
