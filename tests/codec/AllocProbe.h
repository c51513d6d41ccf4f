#pragma once
// Records the largest single operator-new request while alive, to show that a decoder refused a
// lying header before allocating for it.
#include <cstddef>

namespace codectest {

class AllocProbe {
public:
    AllocProbe();
    ~AllocProbe();
    AllocProbe(const AllocProbe&) = delete;
    AllocProbe& operator=(const AllocProbe&) = delete;
    std::size_t largest() const;
};

} // namespace codectest
