/*
 * Fills a screen request; by default it has no class or data and slides in from the right.
 */
#include "com/event/vo/ShowUIEventVO.h"

namespace com::event::vo {

RT_DEFINE_CLASS(ShowUIEventVO, "com.event.vo::ShowUIEventVO", rt::Object)

ShowUIEventVO::ShowUIEventVO(rt::ClassRef uiClass, rt::Value data, int showType)
    : uiClass(uiClass), data(std::move(data)), showType(showType) {}

} // namespace com::event::vo
