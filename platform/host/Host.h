#pragma once
// The host: one picture the size of the stage, layers painted into it bottom to top, and input
// handed to every layer (or only to a modal one). Only changed regions are repainted.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/Layer.h"
#include "runtime/Runtime.h"

namespace rt::host {

// Key codes the runtime uses for the device keys.
constexpr unsigned KEY_BACK = 16777238;
constexpr unsigned KEY_MENU = 16777234;

class Host {
public:
    Host(Runtime& runtime, int width, int height);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Runtime& runtime() { return runtime_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void resize(int width, int height);
    // Straight ARGB colour behind every layer, unless a layer decides it.
    void setBackground(std::uint32_t argb);

    // Layers in paint order, the lowest first. The host does not own them.
    void addLayer(Layer* layer);
    // Puts the layer right below `above` (at the bottom when `above` is not one of the layers).
    void addLayerBelow(Layer* layer, const Layer* above);
    void removeLayer(Layer* layer);
    const std::vector<Layer*>& layers() const { return layers_; }
    // A layer the host keeps until it is dropped (dropLayer) or the host ends.
    Layer* adoptLayerBelow(std::unique_ptr<Layer> layer, const Layer* above);
    void dropLayer(Layer* layer);

    // The hosts alive now, oldest first.
    static const std::vector<Host*>& all();

    // Repaints what the layers report as changed (everything after a resize). Runs in the
    // runtime's Render step; returns the region that was repainted.
    const render::DirtyRegion& renderFrame();
    // Marks the whole picture for the next renderFrame.
    void invalidateAll() { fullRedraw_ = true; }
    const render::Surface& frame() const { return frame_; }
    // Writes the present picture to a PNG file (temporary file, then rename).
    bool screenshot(const std::string& path, std::string* error = nullptr);
    // Called after each repaint with the region, e.g. to present it in a window.
    void onPresent(std::function<void(const render::DirtyRegion&)> fn) { present_ = std::move(fn); }

    // Input, delivered at once to the layers from the top down (all of them hear it, unless a modal
    // layer is active, which alone hears it).
    void touch(int id, TouchPhase phase, double x, double y, bool primary);
    void mouseWheel(double x, double y, int delta);
    void key(bool down, unsigned keyCode, unsigned charCode);
    void text(const std::string& utf8);
    void composition(const std::string& utf8);
    void activate(bool active);

private:
    template <class F>
    void deliver(F&& f);

    Runtime& runtime_;
    int width_;
    int height_;
    std::uint32_t background_ = 0xFFFFFFFF;
    std::uint32_t lastBackground_ = 0xFFFFFFFF;
    std::vector<Layer*> layers_;
    std::vector<std::unique_ptr<Layer>> owned_;
    std::set<int> openTouches_; // touch ids down on the non-modal layers
    render::Surface frame_;
    render::DirtyRegion region_;
    bool fullRedraw_ = true;
    Runtime::HookId renderHook_ = 0;
    std::function<void(const render::DirtyRegion&)> present_;
};

} // namespace rt::host
