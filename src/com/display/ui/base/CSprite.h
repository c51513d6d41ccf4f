#pragma once
// A container that carries an id and a pair of reals (an emoji cell of the comment box).
#include <cstdint>

#include "display/Sprite.h"

namespace com::display::ui::base {

class CSprite : public rt::Sprite {
    RT_CLASS(CSprite)
public:
    CSprite();
    ~CSprite() override;

    std::int32_t Id = 0;
    double sceX = 0;
    double sceY = 0;
};

} // namespace com::display::ui::base
