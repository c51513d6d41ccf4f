#pragma once
// Records the largest single operator-new request while alive, to show that a decoder refused a
// lying header before allocating for it, and the number of requests, to show that a hot path
// allocates nothing. Its .cpp replaces the global operator new; the linker
// takes it from the support library only into the test programs that use the probe.
#include <cstddef>

namespace vindrel::test {

class AllocProbe {
public:
    AllocProbe();
    ~AllocProbe();
    AllocProbe(const AllocProbe&) = delete;
    AllocProbe& operator=(const AllocProbe&) = delete;
    std::size_t largest() const;
    std::size_t count() const;
};

} // namespace vindrel::test
