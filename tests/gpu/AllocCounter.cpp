#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> armed{0};
std::atomic<std::size_t> calls{0};
} // namespace

// Replacement allocation functions; GCC takes free() of what new returned for a mismatch here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (armed.load(std::memory_order_relaxed)) calls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace gputest {

AllocCounter::AllocCounter() {
    calls = 0;
    ++armed;
}
AllocCounter::~AllocCounter() { --armed; }
std::size_t AllocCounter::count() const { return calls.load(); }

} // namespace gputest
