#pragma once
// One row: child i at x = start + i * pitch, y 0. The height is the row's own, which a scroll
// view without a height of its own takes.
#include "engine/display/LayoutSprite.h"

namespace engine::display {

class RowSprite : public LayoutSprite {
    RT_CLASS(RowSprite)
public:
    explicit RowSprite(double start = 0, double pitch = 0, double height = 0);
    ~RowSprite() override;

    double rowHeight() const { return height_; }
    double naturalHeight() const override { return height_ > 0 ? height_ : LayoutSprite::naturalHeight(); }

protected:
    void place(rt::gpu::DisplayObject& child, int index) override;

private:
    double start_, pitch_, height_;
};

} // namespace engine::display
