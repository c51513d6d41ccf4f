#pragma once
// "ScrollMove" of the split scroll bar: where its thumb stands, 0..1.
#include <memory>
#include <string>

#include "core/Event.h"

namespace engine::view::board {

class ScrollBarEvent : public rt::Event {
public:
    static constexpr const char* SCROLL_MOVE = "ScrollMove";

    explicit ScrollBarEvent(std::string type, double parame = 0) : rt::Event(std::move(type)), parame(parame) {}
    std::shared_ptr<rt::Event> clone() const override { return std::make_shared<ScrollBarEvent>(*this); }

    double parame;
};

} // namespace engine::view::board
