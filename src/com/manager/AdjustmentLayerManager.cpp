/*
 * Hands out one shared holder that stays for the rest of the process.
 */
#include "com/manager/AdjustmentLayerManager.h"

namespace com::manager {

std::shared_ptr<AdjustmentLayerManager> AdjustmentLayerManager::I() {
    static const std::shared_ptr<AdjustmentLayerManager> instance = std::make_shared<AdjustmentLayerManager>();
    return instance;
}

} // namespace com::manager
