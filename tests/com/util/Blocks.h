#pragma once
// A grey filled rectangle: scrolled content of a known size for the scroller tests.
#include <memory>

#include "display/Sprite.h"

namespace scrolltest {

inline std::shared_ptr<rt::Sprite> block(double w, double h) {
    auto s = std::make_shared<rt::Sprite>();
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

} // namespace scrolltest
