#include "com/manager/EffectManager.h"

namespace com::manager {

std::shared_ptr<EffectManager> EffectManager::I() {
    static const std::shared_ptr<EffectManager> instance = std::make_shared<EffectManager>();
    return instance;
}

EffectManager::EffectManager() = default;
EffectManager::~EffectManager() = default;

} // namespace com::manager
