#pragma once
// Holder of the configuration for the whole run.
#include <memory>

#include "com/vo/ConfigVO.h"

namespace com::vo {

class GlobalVO {
public:
    // Made on first use.
    static std::shared_ptr<GlobalVO> I();

    ConfigVO configVO;
};

} // namespace com::vo
