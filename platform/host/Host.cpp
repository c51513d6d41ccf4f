/*
 * Keeps a stack of layers, bottom first, draws them into one picture and passes input to them from
 * the top down. The runtime's render step calls renderFrame, which gathers the changed areas,
 * fills them with the background, lets the layers draw over them and hands the result to present_.
 * layers_ holds plain pointers in drawing order, while owned_ keeps alive only the layers given
 * through adoptLayerBelow. Changes to the stack, size or background set fullRedraw_ for the next
 * frame.
 */
#include "host/Host.h"

#include <algorithm>
#include <stdexcept>

#include "core/Log.h"
#include "render/Png.h"

namespace rt::host {

namespace {
std::vector<Host*>& liveHosts() {
    static std::vector<Host*> hosts;
    return hosts;
}
} // namespace

const std::vector<Host*>& Host::all() { return liveHosts(); }

// The picture is checked before the hook and the list entry are made, so a failed construction
// leaves neither behind.
Host::Host(Runtime& runtime, int width, int height) : runtime_(runtime), width_(width), height_(height) {
    frame_ = render::Surface::create(width, height);
    if (!frame_) throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                                         " picture");
    region_.setBounds({0, 0, width, height});
    renderHook_ = runtime_.addHook(Runtime::Step::Render, [this] { renderFrame(); });
    liveHosts().push_back(this);
}

Host::~Host() {
    auto& hosts = liveHosts();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
    // The hook captures this, so it must be gone before the host is.
    runtime_.removeHook(renderHook_);
    layers_.clear();
    owned_.clear();
}

void Host::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    // The new picture is made before any member changes, so on failure the host keeps its old size
    // and picture.
    auto next = render::Surface::create(width, height);
    if (!next) {
        log::error("host: cannot resize the picture to " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
    frame_ = next;
    region_.setBounds({0, 0, width, height});
    fullRedraw_ = true;
    for (auto* l : layers_) l->resize(width, height);
}

void Host::setBackground(std::uint32_t argb) {
    background_ = argb;
    fullRedraw_ = true;
}

void Host::addLayer(Layer* layer) {
    if (std::find(layers_.begin(), layers_.end(), layer) != layers_.end()) return;
    layers_.push_back(layer);
    layer->resize(width_, height_);
    fullRedraw_ = true;
}

void Host::addLayerBelow(Layer* layer, const Layer* above) {
    if (std::find(layers_.begin(), layers_.end(), layer) != layers_.end()) return;
    auto at = std::find(layers_.begin(), layers_.end(), above);
    // With layers A, B and above = B the result is A, new, B. When above is null or not in the
    // list, the layer goes to the very bottom.
    layers_.insert(at == layers_.end() ? layers_.begin() : at, layer);
    layer->resize(width_, height_);
    fullRedraw_ = true;
}

Layer* Host::adoptLayerBelow(std::unique_ptr<Layer> layer, const Layer* above) {
    Layer* raw = layer.get();
    if (!raw) return nullptr;
    owned_.push_back(std::move(layer));
    addLayerBelow(raw, above);
    return raw;
}

// The plain pointer leaves layers_ before the owner destroys the layer. A layer the host does not
// own is only taken off the stack.
void Host::dropLayer(Layer* layer) {
    removeLayer(layer);
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [&](const auto& l) { return l.get() == layer; }),
                 owned_.end());
}

void Host::removeLayer(Layer* layer) {
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
    fullRedraw_ = true;
}

const render::DirtyRegion& Host::renderFrame() {
    // The region is reused, so the reference returned by one call shows different content after
    // the next.
    region_.clear();
    for (auto* l : layers_) l->collectDirty(region_);
    if (fullRedraw_) {
        region_.addAll();
        fullRedraw_ = false;
    }
    // The lowest layer that offers a background decides the colour; background_ counts only when
    // none does.
    std::uint32_t colour = background_;
    for (auto* l : layers_) {
        if (auto c = l->background()) {
            colour = *c;
            break;
        }
    }
    // Only dirty rectangles are filled below, so a new colour needs the whole picture redrawn or
    // the old one would remain elsewhere.
    if (colour != lastBackground_) {
        lastBackground_ = colour;
        region_.addAll();
    }
    if (region_.empty()) return region_;
    for (auto& r : region_.rects()) frame_.fillRect(r, colour);
    for (auto* l : layers_) l->render(frame_, region_);
    frame_.flush();
    if (present_) present_(region_);
    return region_;
}

bool Host::screenshot(const std::string& path, std::string* error) { return render::writePng(frame_, path, error); }

// Without a modal layer every layer receives the input, topmost first; none can consume it. With
// several modal layers only the topmost hears it.
template <class F>
void Host::deliver(F&& f) {
    // A modal layer (the native alert) alone hears input while it is up.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        if ((*it)->modal()) {
            f(**it);
            return;
        }
    }
    // A copy is walked because a handler may add or remove layers, which would invalidate
    // iterators into layers_.
    auto snapshot = layers_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) f(**it);
}

void Host::touch(int id, TouchPhase phase, double x, double y, bool primary) {
    bool modalUp = std::any_of(layers_.begin(), layers_.end(), [](Layer* l) { return l->modal(); });
    if (!modalUp) {
        if (phase == TouchPhase::Down) openTouches_.insert(id);
        if (phase == TouchPhase::Up) openTouches_.erase(id);
        deliver([&](Layer& l) { l.touch(id, phase, x, y, primary); });
        return;
    }
    // A finger that went down before a modal layer came up still ends where it began, so no layer
    // is left holding a press that never lifts.
    if (phase == TouchPhase::Up && openTouches_.erase(id)) {
        // Finger 3 goes down, an alert opens, finger 3 lifts: the layers below get the release
        // here and the alert gets it from deliver. A finger first pressed during the alert is not
        // in openTouches_, so its release reaches the alert alone.
        auto snapshot = layers_;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            if (!(*it)->modal()) (*it)->touch(id, phase, x, y, primary);
    }
    deliver([&](Layer& l) { l.touch(id, phase, x, y, primary); });
}
void Host::mouseWheel(double x, double y, int delta) {
    deliver([&](Layer& l) { l.mouseWheel(x, y, delta); });
}
void Host::key(bool down, unsigned keyCode, unsigned charCode) {
    deliver([&](Layer& l) { l.key(down, keyCode, charCode); });
}
void Host::text(const std::string& utf8) {
    deliver([&](Layer& l) { l.text(utf8); });
}
void Host::composition(const std::string& utf8) {
    deliver([&](Layer& l) { l.composition(utf8); });
}
void Host::activate(bool active) {
    // Activation is not input: every layer hears it, modal or not.
    for (auto* l : layers_) l->activate(active);
}

} // namespace rt::host
