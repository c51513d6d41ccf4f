/*
 * Keeps the one factory in a function-local static, built on first call.
 */
#include "engine/asset/LangAssetFactory.h"

namespace engine::asset {

LangAssetFactory& LangAssetFactory::instance() {
    static LangAssetFactory factory;
    return factory;
}

} // namespace engine::asset
