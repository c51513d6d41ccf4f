/*
 * Sets both input flags of a container together and ignores a null one. Calls are not counted: one
 * open() undoes several close() calls.
 */
#include "talb/myTools/util/UIUtil.h"

namespace talb::myTools::util {

void UIUtil::open(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (!container) return;
    container->setMouseEnabled(true);
    container->setMouseChildren(true);
}

void UIUtil::close(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (!container) return;
    container->setMouseEnabled(false);
    container->setMouseChildren(false);
}

} // namespace talb::myTools::util
