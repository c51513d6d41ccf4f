/*
 * Replaces the global operator new and delete with malloc and free, and records the requests made
 * while a probe is alive. The figures are shared by the whole process: requests from other threads
 * count too, and a new probe sets them back to 0 even if another is still armed.
 */
#include "support/AllocProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> armed{0};
std::atomic<std::size_t> largestRequest{0};
std::atomic<std::size_t> requests{0};
} // namespace

namespace {
void* probed(std::size_t size) noexcept {
    if (armed.load(std::memory_order_relaxed)) {
        requests.fetch_add(1, std::memory_order_relaxed);
        std::size_t seen = largestRequest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once this size is stored or another
        // thread has stored one at least as large.
        while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc(0) may return null, which operator new would take for a lack of memory.
    return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(std::size_t size) {
    if (void* p = probed(size)) return p;
    throw std::bad_alloc();
}
// The nothrow form too (std::stable_sort's buffer): a sanitizer's own one would be freed by ours.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return probed(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace vindrel::test {

AllocProbe::AllocProbe() {
    largestRequest = 0;
    requests = 0;
    ++armed;
}
AllocProbe::~AllocProbe() { --armed; }
std::size_t AllocProbe::largest() const { return largestRequest.load(); }
std::size_t AllocProbe::count() const { return requests.load(); }

} // namespace vindrel::test
