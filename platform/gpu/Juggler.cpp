/*
 * Advances a list of weakly held objects and tolerates changes made to that list while they run.
 */
#include "gpu/Juggler.h"

#include <algorithm>

namespace rt::gpu {

void Juggler::add(const std::shared_ptr<Animatable>& object) {
    if (!object || contains(object.get())) return;
    objects_.push_back(object);
}

void Juggler::remove(const Animatable* object) {
    // The slot is emptied, not erased, so indices stay put when an object is removed during
    // advanceTime, which sweeps empty slots at its end.
    for (auto& w : objects_)
        if (auto o = w.lock(); o.get() == object) w.reset();
}

bool Juggler::contains(const Animatable* object) const {
    for (auto& w : objects_)
        if (auto o = w.lock(); o && o.get() == object) return true;
    return false;
}

size_t Juggler::size() const {
    return size_t(std::count_if(objects_.begin(), objects_.end(), [](auto& w) { return !w.expired(); }));
}

void Juggler::advanceTime(double seconds) {
    elapsed_ += seconds;
    // Objects added meanwhile wait for the next call; removed ones are skipped.
    const size_t n = objects_.size();
    // The lock keeps the object alive during its own call; the size is tested again because
    // purge() may empty the list meanwhile.
    for (size_t i = 0; i < n && i < objects_.size(); ++i)
        if (auto o = objects_[i].lock()) o->advanceTime(seconds);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& w) { return w.expired(); }),
                   objects_.end());
}

} // namespace rt::gpu
