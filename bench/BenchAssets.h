#pragma once
// Where the benchmarks find the shipped assets: VINDREL_ASSETS, else the source tree's folder.
#include <cstdlib>
#include <string>

#include "ui/Skins.h"

namespace bench {

inline std::string assetsRoot() {
    const char* env = std::getenv("VINDREL_ASSETS");
    return env && *env ? env : VINDREL_BENCH_ASSETS;
}

// The test components' skins, loaded once; without them nothing would be measured.
inline void loadComponentSkins() {
    static const bool loaded = rt::ui::Skins::load(assetsRoot() + "/test/comp.skin.json").ok();
    if (!loaded) std::abort();
}

} // namespace bench
