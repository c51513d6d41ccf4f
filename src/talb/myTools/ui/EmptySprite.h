#pragma once
// A blank sprite laid under boxes and effects as a cover; it resets itself and goes back into the
// object pool when disposed.
#include "display/Sprite.h"

namespace talb::myTools::ui {

class EmptySprite : public rt::Sprite {
    RT_CLASS(EmptySprite)
public:
    EmptySprite();
    ~EmptySprite() override;

    // Empties and resets the sprite (children, drawing, mask, visibility, position, scale, rotation,
    // input), takes it off the display list and gives it back to the pool. Opacity, filters and
    // name are left as they are.
    void dispose();
};

} // namespace talb::myTools::ui
