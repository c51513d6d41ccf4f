/*
 * Hands its callers the same pair of stacks, so one screen can pop what another pushed.
 */
#include "com/vo/PageStackVO.h"

namespace com::vo {

std::shared_ptr<PageStackVO> PageStackVO::I() {
    static const std::shared_ptr<PageStackVO> instance = std::make_shared<PageStackVO>();
    return instance;
}

} // namespace com::vo
