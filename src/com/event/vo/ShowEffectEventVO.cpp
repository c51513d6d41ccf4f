/*
 * Fills an effect request. The container is a shared pointer, so the request keeps it alive until
 * the request itself is released.
 */
#include "com/event/vo/ShowEffectEventVO.h"

namespace com::event::vo {

RT_DEFINE_CLASS(ShowEffectEventVO, "com.event.vo::ShowEffectEventVO", rt::Object)

ShowEffectEventVO::ShowEffectEventVO(rt::ClassRef effectClass, std::optional<rt::Point> point, bool black,
                                     std::shared_ptr<rt::DisplayObjectContainer> container, int effectType,
                                     rt::Value data)
    : effectClass(effectClass), point(point), black(black), container(std::move(container)), effectType(effectType),
      data(std::move(data)) {}

} // namespace com::event::vo
