/*
 * Fills a box request; by default it names no class, is centred, and has a cover but no animation.
 */
#include "com/event/vo/ShowBoxEventVO.h"

namespace com::event::vo {

RT_DEFINE_CLASS(ShowBoxEventVO, "com.event.vo::ShowBoxEventVO", rt::Object)

ShowBoxEventVO::ShowBoxEventVO(rt::ClassRef boxClass, rt::Value data, std::optional<rt::Point> point, bool black,
                               bool tween)
    : boxClass(boxClass), data(std::move(data)), point(point), black(black), tween(tween) {}

} // namespace com::event::vo
