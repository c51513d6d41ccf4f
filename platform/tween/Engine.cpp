#include "tween/Engine.h"

#include <algorithm>

#include "core/Log.h"
#include "time/Clock.h"

namespace rt::tween::detail {

namespace {
// Lives inside the runtime's hook: its destruction tells that the hook (and so the runtime) is gone.
struct HookGuard {
    explicit HookGuard(unsigned g) : generation(g) {}
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;
    unsigned generation;
    ~HookGuard() { Engine::get().hookGone(generation); }
};
} // namespace

Engine& Engine::get() {
    // Never destroyed: a runtime destroyed late in the program may still drop its hook here.
    static auto* engine = new Engine();
    return *engine;
}

double Engine::clockNow() { return rt::clock().elapsedMs() / 1000.0; }

void Engine::attach() {
    Runtime* current = Runtime::current();
    if (!current) return;
    if (current == runtime_ && !guard_.expired()) return;
    if (!guard_.expired() && runtime_) runtime_->removeHook(hook_); // drops our state through the guard
    dropAll();
    runtime_ = current;
    auto guard = std::make_shared<HookGuard>(++generation_);
    guard_ = guard;
    hook_ = current->addHook(Runtime::Step::Tweens, [guard] { Engine::get().tick(); });
}

void Engine::hookGone(unsigned generation) {
    if (generation != generation_) return;
    runtime_ = nullptr;
    dropAll();
}

void Engine::dropAll() {
    if (root.empty()) return;
    std::vector<std::shared_ptr<Animation>> old;
    old.swap(root);
    for (auto& a : old) a->die();
    old.clear(); // closures may run destructors that call back in here; root is empty by then
}

void Engine::add(const std::shared_ptr<Animation>& animation) {
    attach();
    animation->startTime_ = clockNow();
    root.push_back(animation);
}

void Engine::addTarget(Tween* tween) {
    if (tween->target().key()) byTarget[tween->target().key()].push_back(tween);
}

void Engine::forget(Tween* tween) {
    if (const void* key = tween->target().key()) {
        auto it = byTarget.find(key);
        if (it != byTarget.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), tween), v.end());
            if (v.empty()) byTarget.erase(it);
        }
    }
    calls.erase(std::remove(calls.begin(), calls.end(), tween), calls.end());
}

std::vector<TweenPtr> Engine::tweensOf(const void* key) {
    std::vector<TweenPtr> out;
    auto it = byTarget.find(key);
    if (it == byTarget.end()) return out;
    for (Tween* t : it->second)
        if (auto p = t->weak_from_this().lock()) out.push_back(std::static_pointer_cast<Tween>(p));
    return out;
}

void Engine::tick() {
    if (ticking_) return;
    ticking_ = true;
    double now = clockNow();
    // Animations made during this pass start with the next frame.
    std::size_t n = root.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animation* a = root[i].get();
        if (a->dead_ || a->parent_) continue;
        double t = now - a->startTime_;
        if (!a->started_ && t <= 0) continue;
        try {
            a->render(t, false);
        } catch (const std::exception& e) {
            log::error(std::string("tween: ") + e.what());
            a->die();
        }
    }
    // Compact in place; the dropped ones are released after the list is consistent again.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < root.size(); ++i) {
        if (root[i]->dead_ || root[i]->parent_) graveyard_.push_back(std::move(root[i]));
        else if (keep != i) root[keep++] = std::move(root[i]);
        else ++keep;
    }
    root.resize(keep);
    ticking_ = false;
    for (auto& a : graveyard_) a.reset();
    graveyard_.clear();
}

void Engine::killAll(bool complete) {
    std::vector<std::shared_ptr<Animation>> all = root;
    for (auto& a : all) {
        if (a->dead_ || a->parent_) continue;
        if (complete) a->render(a->totalDuration(), true);
        else a->die();
    }
}

std::size_t Engine::running() const {
    return static_cast<std::size_t>(
        std::count_if(root.begin(), root.end(), [](const auto& a) { return !a->dead_ && !a->parent_; }));
}

} // namespace rt::tween::detail
