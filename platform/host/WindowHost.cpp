/*
 * Runs the window loop and links SDL to the host in both directions. Each frame first polls SDL
 * events into a queue, then the runtime's Input step drains that queue through handle into the
 * host. When the host has repainted, its callback copies the changed rectangles to the window
 * surface. SDL, window, runtime and host are built in that order, and the destructor takes the
 * host and runtime down before the window.
 */
#include "host/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/Log.h"

namespace rt::host {

// Kept here so that the header needs only a forward declaration of SDL_Event.
struct WindowHost::Queue {
    std::vector<SDL_Event> events;
};

WindowHost::WindowHost(const std::string& title, int width, int height, double frameRate)
    : queue_(std::make_unique<Queue>()) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // With both hints off, SDL makes no mouse events from fingers and no finger events from the
    // mouse, so one contact is not heard twice under two ids.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // The text is copied before SDL_Quit, which may reset it. The destructor does not run when
        // a constructor throws, so SDL is shut down here.
        std::string why = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open a window: " + why);
    }
    int w = width, h = height;
    // The window may not get the size asked for, so the host starts with the size SDL reports.
    SDL_GetWindowSize(window_, &w, &h);
    runtime_ = std::make_unique<Runtime>(Runtime::ClockMode::Real, frameRate);
    host_ = std::make_unique<Host>(*runtime_, w, h);
    host_->onPresent([this](const render::DirtyRegion& r) { present(r); });
    inputHook_ = runtime_->addHook(Runtime::Step::Input, [this] {
        // The batch is taken out first, so an event queued while a handler runs waits for the next
        // Input step instead of growing the vector being walked.
        auto events = std::move(queue_->events);
        queue_->events.clear();
        for (auto& e : events) handle(e);
    });
    SDL_StartTextInput();
}

WindowHost::~WindowHost() {
    // The hook uses the host and the queue, so it goes first. The host holds a reference to the
    // runtime and must end before it.
    if (runtime_) runtime_->removeHook(inputHook_);
    host_.reset();
    runtime_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_StopTextInput();
    SDL_Quit();
}

long WindowHost::run(long maxFrames) {
    long frames = 0;
    // quit_ is looked at only between frames, so the frame that sets it still runs to its end. A
    // maxFrames of 0 runs nothing.
    while (!quit_ && (maxFrames < 0 || frames < maxFrames)) {
        pollEvents();
        runtime_->runFrame();
        ++frames;
        runtime_->waitForNextFrame();
    }
    return frames;
}

void WindowHost::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Noted at once, so run stops after this frame; the queued copy has no effect in handle.
        if (e.type == SDL_QUIT) quit_ = true;
        queue_->events.push_back(e);
    }
}

// Letters and digits are consecutive in SDL, so an offset is enough: SDLK_c gives 2 + 65 = 67, and
// F5 gives 3 + 113 = 116. Escape and F1 are taken out first for the device keys.
unsigned WindowHost::keyCodeFor(int k) {
    if (k == SDLK_ESCAPE) return KEY_BACK;
    if (k == SDLK_F1) return KEY_MENU;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<unsigned>(k - SDLK_a + 65);
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<unsigned>(k - SDLK_0 + 48);
    if (k >= SDLK_F2 && k <= SDLK_F12) return static_cast<unsigned>(k - SDLK_F2 + 113);
    switch (k) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    default: return 0;
    }
}

int WindowHost::fingerId(long long sdlFinger, bool create) {
    for (auto& [f, id] : fingers_)
        if (f == sdlFinger) return id;
    // A motion or release of a finger whose press was not seen gets no id, and handle drops it.
    if (!create) return -1;
    // Touch ids 1, 2, ...; id 0 is the mouse.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& p) { return p.second == id; })) ++id;
    fingers_.emplace_back(sdlFinger, id);
    return id;
}

void WindowHost::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        host_->touch(0, TouchPhase::Down, e.button.x, e.button.y, true);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = false;
        host_->touch(0, TouchPhase::Up, e.button.x, e.button.y, true);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        host_->touch(0, TouchPhase::Move, e.motion.x, e.motion.y, true);
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The pointer position is asked for separately, because e.wheel.x and e.wheel.y are scroll
        // amounts.
        SDL_GetMouseState(&x, &y);
        host_->mouseWheel(x, y, e.wheel.y);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int id = fingerId(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        // SDL gives finger positions as fractions of the window, so 0.5 on a host 800 wide becomes
        // 400.
        double x = e.tfinger.x * host_->width(), y = e.tfinger.y * host_->height();
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Down
                           : e.type == SDL_FINGERUP ? TouchPhase::Up
                                                    : TouchPhase::Move;
        host_->touch(id, phase, x, y, false);
        // The id is freed only after the host has heard the Up, so a later finger can take it
        // without mixing two contacts.
        if (phase == TouchPhase::Up)
            fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [&](auto& p) { return p.second == id; }),
                           fingers_.end());
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        unsigned code = keyCodeFor(e.key.keysym.sym);
        // The character code is 0 because typed text comes separately, through SDL_TEXTINPUT.
        if (code) host_->key(e.type == SDL_KEYDOWN, code, 0);
        break;
    }
    case SDL_TEXTINPUT: host_->text(e.text.text); break;
    case SDL_TEXTEDITING: host_->composition(e.edit.text); break;
    case SDL_WINDOWEVENT:
        // An exposed window may have lost its contents, so that case asks for the whole picture
        // again.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) host_->resize(e.window.data1, e.window.data2);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) host_->activate(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) host_->activate(false);
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) host_->invalidateAll();
        break;
    default: break;
    }
}

std::vector<render::IRect> WindowHost::copyRegion(const render::Surface& frame, const render::DirtyRegion& region,
                                                  SDL_Surface* target) {
    std::vector<render::IRect> copied;
    if (!target || !frame) return copied;
    // Some surfaces expose valid pixels only between lock and unlock; a failed lock copies
    // nothing.
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return copied;
    const int bytes = target->format->BytesPerPixel;
    for (auto& r : region.rects()) {
        // Clips to both pictures: a rectangle at x = -10 and 50 wide, on a target 30 wide, runs
        // from 0 to 30.
        int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        int x1 = std::min({r.right(), target->w, frame.width()});
        int y1 = std::min({r.bottom(), target->h, frame.height()});
        if (x1 <= x0 || y1 <= y0) continue;
        const unsigned char* src = frame.data() + static_cast<std::size_t>(y0) * frame.stride() + x0 * 4;
        unsigned char* dst = static_cast<unsigned char*>(target->pixels) + static_cast<std::size_t>(y0) * target->pitch +
                             x0 * bytes;
        // These two formats have the frame's 32-bit layout, so rows are copied unchanged, one at a
        // time because the strides may differ. Other formats are converted.
        if (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888) {
            for (int y = y0; y < y1; ++y, src += frame.stride(), dst += target->pitch)
                std::memcpy(dst, src, static_cast<std::size_t>(x1 - x0) * 4);
        } else {
            SDL_ConvertPixels(x1 - x0, y1 - y0, SDL_PIXELFORMAT_ARGB8888, src, frame.stride(), target->format->format,
                              dst, target->pitch);
        }
        copied.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return copied;
}

void WindowHost::present(const render::DirtyRegion& region) {
    // Fetched for each present, because SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* win = SDL_GetWindowSurface(window_);
    if (!win) return;
    std::vector<SDL_Rect> rects;
    long long area = 0;
    for (auto& r : copyRegion(host_->frame(), region, win)) {
        rects.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
        area += static_cast<long long>(r.w) * r.h;
    }
    // When clipping leaves nothing, the counters keep the values of the last frame that reached
    // the window.
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        ++presented_;
        lastArea_ = area;
    }
}

} // namespace rt::host
