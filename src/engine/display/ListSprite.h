#pragma once
// A list of `rows` rows filled downwards first, then across; cells are `pitch` + `gap` apart
// both ways, and every child is shifted by offsetx and offsety (set them before appending).
#include "engine/display/LayoutSprite.h"

namespace engine::display {

class ListSprite : public LayoutSprite {
    RT_CLASS(ListSprite)
public:
    explicit ListSprite(int rows = 1, double pitch = 0, double gap = 0);
    ~ListSprite() override;

    double offsetx = 0;
    double offsety = 0;

protected:
    void place(rt::gpu::DisplayObject& child, int index) override;

private:
    int rows_;
    double pitch_, gap_;
};

} // namespace engine::display
