#pragma once
// The headless host: a virtual clock, input injection and screenshots. Every test and the CI run
// use it; the program uses it with --headless.
#include <memory>
#include <string>

#include "host/Host.h"

namespace rt::host {

class HeadlessHost {
public:
    // The real clock serves measurements of the program's own frames (pictures decoded meanwhile
    // are handed over when done, not waited for).
    explicit HeadlessHost(int width = 2048, int height = 1536, double frameRate = 60,
                          Runtime::ClockMode clock = Runtime::ClockMode::Virtual);

    Runtime& runtime() { return *runtime_; }
    Host& host() { return *host_; }

    // Steps the clock in whole frames (the real one waits for each).
    void advance(double ms) { runtime_->advance(ms); }
    void runFrames(int n);

    // Input goes to the layers at once, as if the next frame's input step had run.
    void touchDown(int id, double x, double y);
    void touchMove(int id, double x, double y);
    void touchUp(int id, double x, double y);
    // Mouse = the primary touch point (id 0).
    void mouseDown(double x, double y) { touchDown(0, x, y); }
    void mouseMove(double x, double y);
    void mouseUp(double x, double y) { touchUp(0, x, y); }
    void click(double x, double y);
    void key(unsigned keyCode, unsigned charCode = 0);
    void back() { key(KEY_BACK); }
    void menu() { key(KEY_MENU); }
    void typeText(const std::string& utf8) { host_->text(utf8); }
    void compose(const std::string& utf8) { host_->composition(utf8); }

    // Renders what changed and writes the picture as PNG.
    bool screenshot(const std::string& path, std::string* error = nullptr);

private:
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Host> host_;
};

} // namespace rt::host
