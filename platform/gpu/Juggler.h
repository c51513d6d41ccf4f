#pragma once
// Objects advanced by time (movie clips and the like) and the juggler that advances them. The
// juggler holds them weakly: an object nobody else keeps is dropped.
#include <memory>
#include <vector>

namespace rt::gpu {

class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
};

class Juggler {
public:
    void add(const std::shared_ptr<Animatable>& object);
    void remove(const Animatable* object);
    bool contains(const Animatable* object) const;
    void purge() { objects_.clear(); }
    // Advances every object added before this call, in order of adding.
    void advanceTime(double seconds);
    double elapsedTime() const { return elapsed_; }
    size_t size() const;

private:
    std::vector<std::weak_ptr<Animatable>> objects_;
    double elapsed_ = 0;
};

} // namespace rt::gpu
