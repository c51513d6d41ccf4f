#pragma once
// Counts operator-new calls while a counter is alive, to show that a hot path allocates nothing.
#include <cstddef>

namespace gputest {

class AllocCounter {
public:
    AllocCounter();
    ~AllocCounter();
    AllocCounter(const AllocCounter&) = delete;
    AllocCounter& operator=(const AllocCounter&) = delete;
    std::size_t count() const;
};

} // namespace gputest
