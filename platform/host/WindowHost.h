#pragma once
// The window host (SDL2): the stage is the window's client area in pixels; the mouse is the
// primary touch point; SDL touch events are further touch points; Escape is the back key and F1
// the menu key; text input with IME composition. Only changed regions are presented.
#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace rt::host {

class WindowHost {
public:
    // Opens the window. Throws std::runtime_error when there is no display.
    WindowHost(const std::string& title, int width, int height, double frameRate = 60);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    Runtime& runtime() { return *runtime_; }
    Host& host() { return *host_; }

    // Runs frames until the window closes, exit() is called, or maxFrames frames have run (-1: no limit).
    // Returns the number of frames run.
    long run(long maxFrames = -1);
    void exit() { quit_ = true; }
    // Frames presented so far, and the pixels presented by the last one.
    long presentedFrames() const { return presented_; }
    long long lastPresentedArea() const { return lastArea_; }

    // The runtime's key code for an SDL key, 0 when it has none.
    static unsigned keyCodeFor(int sdlKeycode);
    // Copies the region of the picture into an SDL surface of any pixel format (the window's, which
    // need not be 32 bits); returns the rectangles copied, clipped to both.
    static std::vector<render::IRect> copyRegion(const render::Surface& frame, const render::DirtyRegion& region,
                                                 SDL_Surface* target);

private:
    void pollEvents();
    void handle(const SDL_Event& e);
    void present(const render::DirtyRegion& region);
    int fingerId(long long sdlFinger, bool create);

    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Host> host_;
    SDL_Window* window_ = nullptr;
    struct Queue;
    std::unique_ptr<Queue> queue_;
    std::vector<std::pair<long long, int>> fingers_;
    Runtime::HookId inputHook_ = 0;
    bool quit_ = false;
    bool mouseDown_ = false;
    long presented_ = 0;
    long long lastArea_ = 0;
};

} // namespace rt::host
