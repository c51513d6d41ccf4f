#pragma once
// An object that a pool keeps under a key and that can tear itself down.
#include <string>

namespace olbrek::framework::animotion {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    // The key the object is pooled under.
    virtual const std::string& gcId() const = 0;
    // gc also asks for the pixels to be freed.
    virtual void dispose(bool gc = false) = 0;
};

} // namespace olbrek::framework::animotion
