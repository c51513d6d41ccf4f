#pragma once
// The driver of every animation not inside a timeline: hooked into the Tweens step of the current
// runtime, attached again when a new runtime takes over (tweens of a runtime that is gone are
// dropped silently; so are any made while no runtime existed). Internal to the module.
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/Runtime.h"
#include "tween/Tween.h"

namespace rt::tween::detail {

struct Engine {
    static Engine& get();

    // Seconds on the clock in use.
    static double clockNow();
    // Starts driving an animation from now.
    void add(const std::shared_ptr<Animation>& animation);
    void addTarget(Tween* tween);
    void forget(Tween* tween);
    std::vector<TweenPtr> tweensOf(const void* key);
    void tick();
    void killAll(bool complete);
    std::size_t running() const;
    // The hook of runtime generation `generation` was dropped (its runtime is gone).
    void hookGone(unsigned generation);

    std::vector<std::shared_ptr<Animation>> root;
    std::unordered_map<const void*, std::vector<Tween*>> byTarget;
    std::vector<Tween*> calls; // delayed calls of the runtime's form

private:
    void attach();
    void dropAll();

    std::vector<std::shared_ptr<Animation>> graveyard_;
    Runtime* runtime_ = nullptr;
    Runtime::HookId hook_ = 0;
    std::weak_ptr<void> guard_;
    unsigned generation_ = 0;
    bool ticking_ = false;
};

} // namespace rt::tween::detail
