#pragma once
// What a host shows: layers drawn bottom to top into one picture, each hearing input on its own.
// The GPU-style layer, the classic display list and the native alert overlay are each wrapped in
// a Layer, so the host knows nothing of their insides.
#include <cstdint>
#include <optional>
#include <string>

#include "render/DirtyRegion.h"
#include "render/Surface.h"

namespace rt::host {

enum class TouchPhase { Down, Move, Up };

class Layer {
public:
    virtual ~Layer() = default;
    // The stage was resized to the window's client area (or the headless picture's size).
    virtual void resize(int width, int height) {}
    // Adds what changed since the last render (stage coordinates).
    virtual void collectDirty(render::DirtyRegion& region) = 0;
    // Paints this layer over `target` inside `region` (already cleared or painted by lower layers).
    virtual void render(render::Surface& target, const render::DirtyRegion& region) = 0;
    // The colour behind everything (straight ARGB), if this layer decides it. The lowest layer
    // that answers wins.
    virtual std::optional<std::uint32_t> background() const { return std::nullopt; }
    // A modal layer takes all input while active; layers below it hear nothing.
    virtual bool modal() const { return false; }
    // Input. The primary touch point is the mouse.
    virtual void touch(int id, TouchPhase phase, double x, double y, bool primary) {}
    virtual void mouseWheel(double x, double y, int delta) {}
    virtual void key(bool down, unsigned keyCode, unsigned charCode) {}
    virtual void text(const std::string& utf8) {}
    virtual void composition(const std::string& utf8) {}
    virtual void activate(bool active) {}
};

} // namespace rt::host
