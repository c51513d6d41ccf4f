#include "fs/detail/FrameWork.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "runtime/Runtime.h"

namespace rt::fs::detail {

namespace {

struct Job {
    JobId id;
    std::uint64_t frame; // the frame during which it was posted
    std::function<void()> fn;
};

struct Queue {
    std::vector<Job> jobs;
    JobId next = 1;
    // Expires with the runtime that holds our hook.
    std::weak_ptr<int> hookToken;

    void ensureHook() {
        if (!hookToken.expired()) return;
        Runtime* runtime = Runtime::current();
        if (!runtime) {
            log::warn("fs: no runtime is running; asynchronous file work waits for one");
            return;
        }
        // Jobs left by an earlier runtime run on this one's next frame.
        for (auto& j : jobs) j.frame = 0;
        auto token = std::make_shared<int>(0);
        hookToken = token;
        runtime->addHook(Runtime::Step::IO, [this, runtime, token] { run(runtime->frameCount()); });
    }

    void run(std::uint64_t frame) {
        // Jobs posted by the jobs themselves wait for the next frame.
        std::vector<JobId> due;
        for (auto& j : jobs)
            if (j.frame < frame) due.push_back(j.id);
        for (JobId id : due) {
            auto it = std::find_if(jobs.begin(), jobs.end(), [id](const Job& j) { return j.id == id; });
            if (it == jobs.end()) continue;
            auto fn = std::move(it->fn);
            jobs.erase(it);
            try {
                fn();
            } catch (const std::exception& ex) {
                log::error(std::string("fs: uncaught error in file work: ") + ex.what());
            }
        }
    }
};

Queue& queue() {
    static Queue q;
    return q;
}

} // namespace

JobId post(std::function<void()> fn) {
    Queue& q = queue();
    q.ensureHook();
    Runtime* runtime = Runtime::current();
    JobId id = q.next++;
    q.jobs.push_back(Job{id, runtime ? runtime->frameCount() : 0, std::move(fn)});
    return id;
}

void cancel(JobId id) {
    auto& jobs = queue().jobs;
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [id](const Job& j) { return j.id == id; }), jobs.end());
}

std::size_t pendingJobs() { return queue().jobs.size(); }

} // namespace rt::fs::detail
