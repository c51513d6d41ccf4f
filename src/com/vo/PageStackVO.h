#pragma once
// Going back hands no data to the screen shown again, so screens keep their data here: the keys
// of other users' pages and the data of the handscroll viewers in the history, each as a stack.
#include <memory>

#include "core/Value.h"

namespace com::vo {

class PageStackVO {
public:
    // Made on first use.
    static std::shared_ptr<PageStackVO> I();

    rt::Array keyArray;
    rt::Array drawDataArray;
};

} // namespace com::vo
