#pragma once
// Configuration and login state.
#include "core/Value.h"

namespace com::vo {

class ConfigVO {
public:
    // Build-time switch: start-up builds the debug layer when set.
    bool debug = false;
    // The stored login code, or "不存在code" when there is none; none before the account service looks.
    rt::Value code;
    // Update stamp of the emoji package.
    double update = 0;
    // True while a login is established.
    bool isLoingSussces = false;
};

} // namespace com::vo
