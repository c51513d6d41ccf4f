#pragma once
// Asynchronous file work runs in the IO step of a frame later than the one that asked for it, so
// completion events never come from inside the call that started the work.
#include <cstdint>
#include <functional>

namespace rt::fs::detail {

using JobId = std::uint64_t;

// Runs fn once, in the IO step of a later frame. Needs a running rt::Runtime.
JobId post(std::function<void()> fn);
void cancel(JobId id);
std::size_t pendingJobs();

} // namespace rt::fs::detail
