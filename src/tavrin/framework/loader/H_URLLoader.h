#pragma once
// The runtime's URL loader with a few free tags for its caller. Nothing in the loader reads them.
#include "core/Value.h"
#include "net/URLLoader.h"
#include "net/URLVariables.h"

namespace tavrin::framework::loader {

class H_URLLoader : public rt::URLLoader {
    RT_CLASS(H_URLLoader)
public:
    H_URLLoader() = default;

    int n_index = 0;
    int n_id = 0;
    rt::Value o_loader;

    const rt::URLVariables& urlVars() const { return _setUrlVars; }
    void setUrlVars(rt::URLVariables vars) { _setUrlVars = std::move(vars); }

private:
    rt::URLVariables _setUrlVars;
};

} // namespace tavrin::framework::loader
