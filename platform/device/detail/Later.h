#pragma once
// Answers of the device stand-ins (share results, album picks, camera results) arrive in the IO step
// of a frame later than the one that asked, never inside the call, as a device's would.
#include <cstddef>
#include <functional>

namespace rt::device::detail {

// Runs fn once in the IO step of a later frame of the current runtime. Without a runtime, fn waits
// for one.
void runOnLaterFrame(std::function<void()> fn);
std::size_t pendingLaterWork();

} // namespace rt::device::detail
