#pragma once
// Payload of SHOW_BOX.
#include <optional>

#include "core/Class.h"
#include "core/Object.h"
#include "core/Value.h"
#include "display/Point.h"

namespace com::event::vo {

class ShowBoxEventVO : public rt::Object {
    RT_CLASS(ShowBoxEventVO)
public:
    explicit ShowBoxEventVO(rt::ClassRef boxClass = nullptr, rt::Value data = {},
                            std::optional<rt::Point> point = std::nullopt, bool black = true, bool tween = false);

    rt::ClassRef boxClass = nullptr;
    rt::Value data;
    // Where the box's origin goes on the box layer; none means the centre (1024, 768).
    std::optional<rt::Point> point;
    // A cover behind the box.
    bool black = true;
    // Pop up with the scale animation.
    bool tween = false;
};

} // namespace com::event::vo
