#pragma once
// Payload of the screen events: which screen, its data and how it enters.
#include "core/Class.h"
#include "core/Object.h"
#include "core/Value.h"

namespace com::event::vo {

class ShowUIEventVO : public rt::Object {
    RT_CLASS(ShowUIEventVO)
public:
    explicit ShowUIEventVO(rt::ClassRef uiClass = nullptr, rt::Value data = {}, int showType = 1);

    rt::ClassRef uiClass = nullptr;
    rt::Value data;
    // 1 slides in from the right, -1 from the left (no snapshot below), 2 fades in, else at once.
    int showType = 1;
};

} // namespace com::event::vo
