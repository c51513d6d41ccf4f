#pragma once
// "horizontalSwipe" of the vertical scroll container: a gesture that went sideways.
#include <memory>

#include "core/Event.h"

namespace com::util {

class SwipeEvent : public rt::Event {
public:
    static constexpr const char* HORIZONTAL_SWIPE = "horizontalSwipe";
    static constexpr int LEFT = -1;
    static constexpr int RIGHT = 1;

    explicit SwipeEvent(int direction) : rt::Event(HORIZONTAL_SWIPE), direction(direction) {}

    // LEFT or RIGHT: the way the finger moved.
    int direction;

    std::shared_ptr<rt::Event> clone() const override { return std::make_shared<SwipeEvent>(*this); }
};

} // namespace com::util
