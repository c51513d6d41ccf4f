#pragma once
// The stage of the GPU-style layer: the top of its display tree, its touch processing and its
// rendering into a pixel buffer.
//
// The layer lies under the classic display list. The host owns the screen buffer and, each
// frame, composes both layers into it:
//
//     render::DirtyRegion region(screenRect);
//     gpuStage->collectDirty(region);      // what changed on this layer since the last render
//     /* add the classic layer's changes to region */
//     gpuStage->render(screen, region);    // redraws exactly those areas (background first)
//     /* the classic stage then renders the same region over it */
//
// render(screen) without a region redraws everything. The stage's own x, y, scale and rotation
// are not applied: its space is the screen's, unless a viewport is set (setViewPort): then the
// stage's width x height are drawn scaled into that screen rectangle, with the stage colour
// around it, and screenToStage() maps a screen point back (the host's layer does so for touches).
//
// Touches: the host reports every touch to this stage itself, whatever the classic display
// list above shows at that point (the classic list does not shield this layer):
//
//     gpuStage->queueTouch(id, TouchPhase::Began, x, y);   // stage coordinates
//     ... queued reports are processed by advanceTime() (or processTouches()) ...
//     gpuStage->touch(id, TouchPhase::Moved, x, y);        // queue and process at once
//
// Each processing pass takes queued reports in order until an id repeats, so simultaneous
// moves of several fingers arrive in one TouchEvent, while the touches that did not change
// read "stationary". A mouse reports Hover while no button is down.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "gpu/DisplayObjectContainer.h"
#include "gpu/Juggler.h"
#include "gpu/Touch.h"
#include "render/DirtyRegion.h"
#include "render/Surface.h"

namespace rt {
class Runtime;
}

namespace rt::gpu {

class Stage : public DisplayObjectContainer {
    RT_CLASS(Stage)
public:
    Stage() : Stage(2048, 1536) {}
    Stage(int width, int height, uint32_t color = 0);
    ~Stage() override;

    // The stage that most recently got a root (setRoot) and is still alive; null when none.
    static std::shared_ptr<Stage> current();

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void setStageSize(int width, int height);
    // Draws the stage's area scaled into the screen rectangle (x, y, w, h); a non-positive size
    // takes the viewport away (stage space is screen space again).
    void setViewPort(double x, double y, double w, double h);
    bool hasViewPort() const { return viewPort_.w > 0 && viewPort_.h > 0; }
    const render::RectF& viewPort() const { return viewPort_; }
    // Stage space -> screen pixels (the identity without a viewport), and back.
    render::Affine screenMatrix() const;
    Point screenToStage(double x, double y) const;
    // RGB of the background (opaque).
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb);

    // The layer's root object: put at index 0 of the stage (replacing an earlier root), then
    // GpuEvent::ROOT_CREATED is sent on the stage.
    void setRoot(const DisplayObjectPtr& root);
    DisplayObjectPtr rootObject() const { return root_.lock(); }

    // --- touches ---
    void queueTouch(int id, TouchPhase phase, double x, double y, double pressure = 1.0);
    // Processes everything queued (touch time stays where advanceTime left it).
    void processTouches();
    // queueTouch + processTouches.
    void touch(int id, TouchPhase phase, double x, double y, double pressure = 1.0);
    void setModifierKeys(bool shift, bool ctrl) { shift_ = shift, ctrl_ = ctrl; }
    // Touches that have not ended.
    const std::vector<TouchPtr>& currentTouches() const { return current_; }
    // Two taps within this time (seconds) and 25 pixels make a double tap.
    double multitapTime() const { return multitapTime_; }
    void setMultitapTime(double seconds) { multitapTime_ = seconds; }

    // --- frames ---
    // Moves the touch clock, processes queued touches, then advances the juggler.
    void advanceTime(double seconds);
    Juggler& juggler() { return juggler_; }
    // Calls advanceTime in the runtime's input step, with the time since the last frame.
    void attach(Runtime& runtime);
    void detach();

    // --- rendering ---
    // Adds the screen areas that changed since the last render (everything before the first).
    void collectDirty(render::DirtyRegion& region);
    // Redraws everything / the region's rectangles of `target` (clipped to it).
    void render(const render::Surface& target);
    void render(const render::Surface& target, const render::DirtyRegion& region);
    // Pixels redrawn by the last render (for statistics and tests).
    long long lastRenderedPixels() const { return lastPixels_; }
    // The items of the last render, bottom first (for tests).
    size_t lastItemCount() const { return previous_.size(); }

    render::Affine transformationMatrix() const override { return {}; }
    DisplayObjectPtr hitTest(Point local, bool forTouch = false) override;

private:
    struct QueuedTouch {
        int id;
        TouchPhase phase;
        double x, y, pressure;
    };
    TouchPtr currentTouch(int id) const;
    void processOne(const QueuedTouch& q);
    void processTap(const TouchPtr& touch);
    void flatten(DrawList& list) const;
    void commit(std::vector<DrawItem> items);

    int width_, height_;
    uint32_t color_;
    render::RectF viewPort_{0, 0, 0, 0};
    std::weak_ptr<DisplayObject> root_;

    std::deque<QueuedTouch> queue_;
    std::vector<TouchPtr> current_;
    std::vector<TouchPtr> lastTaps_;
    double elapsed_ = 0;
    double multitapTime_ = 0.3;
    bool shift_ = false, ctrl_ = false;
    Juggler juggler_;

    Runtime* runtime_ = nullptr;
    std::uint64_t hook_ = 0;
    double lastFrameMs_ = 0;

    // Last rendered items (object pointers cleared) and the state they were drawn with.
    std::vector<DrawItem> previous_;
    bool hasPrevious_ = false;
    int previousWidth_ = 0, previousHeight_ = 0;
    render::RectF previousViewPort_{0, 0, 0, 0};
    uint32_t previousColor_ = 0;
    // Items gathered by collectDirty, committed by the following render.
    std::vector<DrawItem> pending_;
    bool hasPending_ = false;
    long long lastPixels_ = 0;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace rt::gpu
