#pragma once
// Records the largest single operator-new request while alive, to show that an archive's lying
// sizes were refused before anything was allocated for them.
#include <cstddef>

namespace enginetest {

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;
    std::size_t largest() const;
};

} // namespace enginetest
