/*
 * Keeps one shared holder in a function-local static, whose initialisation C++ makes thread-safe.
 */
#include "com/vo/GlobalVO.h"

namespace com::vo {

std::shared_ptr<GlobalVO> GlobalVO::I() {
    static const std::shared_ptr<GlobalVO> instance = std::make_shared<GlobalVO>();
    return instance;
}

} // namespace com::vo
