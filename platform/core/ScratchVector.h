#pragma once
// A vector lent from a per-thread pool and given back, cleared, when the lease ends. Work done on
// every input event or frame (dispatch paths, ancestor chains) keeps the capacity it grew once
// instead of allocating each time; leases nest, as a listener may dispatch again.
#include <utility>
#include <vector>

namespace rt {

template <class T>
class ScratchVector {
public:
    ScratchVector() {
        auto& p = pool();
        if (!p.empty()) {
            items_ = std::move(p.back());
            p.pop_back();
        }
    }
    ~ScratchVector() {
        items_.clear();
        pool().push_back(std::move(items_));
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return items_; }
    std::vector<T>* operator->() { return &items_; }

private:
    // Never freed: leases may end during static teardown, after a pool object would be gone.
    static std::vector<std::vector<T>>& pool() {
        thread_local auto* p = new std::vector<std::vector<T>>();
        return *p;
    }
    std::vector<T> items_;
};

} // namespace rt
