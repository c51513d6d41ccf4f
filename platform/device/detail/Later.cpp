#include "device/detail/Later.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "runtime/Runtime.h"

namespace rt::device::detail {

namespace {

struct Work {
    std::uint64_t frame; // the frame during which it was asked for
    std::function<void()> fn;
};

struct Queue {
    std::vector<Work> work;
    // Expires with the runtime that holds our hook (the hook's function owns the token).
    std::weak_ptr<int> hookToken;
    Runtime* runtime = nullptr;

    void ensureHook() {
        if (!hookToken.expired() && runtime == Runtime::current()) return;
        Runtime* rt = Runtime::current();
        if (!rt) return;
        // Work left by an earlier runtime runs on this one's next frame.
        for (auto& w : work) w.frame = 0;
        auto token = std::make_shared<int>(0);
        hookToken = token;
        runtime = rt;
        rt->addHook(Runtime::Step::IO, [this, rt, token] {
            if (runtime == rt) run(rt->frameCount());
        });
    }

    void run(std::uint64_t frame) {
        std::vector<Work> due;
        std::vector<Work> keep;
        for (auto& w : work) (w.frame < frame ? due : keep).push_back(std::move(w));
        work = std::move(keep);
        for (auto& w : due) {
            try {
                w.fn();
            } catch (const std::exception& ex) {
                log::error(std::string("device: uncaught error in a callback: ") + ex.what());
            }
        }
    }
};

Queue& queue() {
    static Queue q;
    return q;
}

} // namespace

void runOnLaterFrame(std::function<void()> fn) {
    Queue& q = queue();
    q.ensureHook();
    Runtime* rt = Runtime::current();
    q.work.push_back(Work{rt ? rt->frameCount() : 0, std::move(fn)});
}

std::size_t pendingLaterWork() { return queue().work.size(); }

} // namespace rt::device::detail
