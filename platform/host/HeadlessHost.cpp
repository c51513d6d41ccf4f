/*
 * Drives a Host and its Runtime from code, passing input straight to the host and stepping time by
 * frames.
 */
#include "host/HeadlessHost.h"

namespace rt::host {

// The host registers a hook on the runtime and removes it when destroyed, so the runtime must be
// created first and destroyed last.
HeadlessHost::HeadlessHost(int width, int height, double frameRate, Runtime::ClockMode clock)
    : runtime_(std::make_unique<Runtime>(clock, frameRate)),
      host_(std::make_unique<Host>(*runtime_, width, height)) {}

void HeadlessHost::runFrames(int n) {
    for (int i = 0; i < n; ++i) runtime_->advance(runtime_->frameIntervalMs());
}

void HeadlessHost::touchDown(int id, double x, double y) { host_->touch(id, TouchPhase::Down, x, y, id == 0); }
void HeadlessHost::touchMove(int id, double x, double y) { host_->touch(id, TouchPhase::Move, x, y, id == 0); }
void HeadlessHost::touchUp(int id, double x, double y) { host_->touch(id, TouchPhase::Up, x, y, id == 0); }
void HeadlessHost::mouseMove(double x, double y) { host_->touch(0, TouchPhase::Move, x, y, true); }

void HeadlessHost::click(double x, double y) {
    touchDown(0, x, y);
    touchUp(0, x, y);
}

void HeadlessHost::key(unsigned keyCode, unsigned charCode) {
    host_->key(true, keyCode, charCode);
    host_->key(false, keyCode, charCode);
}

bool HeadlessHost::screenshot(const std::string& path, std::string* error) {
    // Host::screenshot writes the frame as it stands, so pending changes have to be drawn first.
    host_->renderFrame();
    return host_->screenshot(path, error);
}

} // namespace rt::host
