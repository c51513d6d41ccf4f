/*
 * Turns queued touch reports into events on the display tree, and finds and repaints the screen
 * areas that changed. Reports go from queue_ through processOne into current_, and each pass sends
 * one event along the chains of the objects concerned. For drawing, flatten turns the tree into a
 * list of items, collectDirty compares it with the list of the last render, and render paints the
 * given region and keeps a list for the next comparison. Both kept lists hold values only, so they
 * can outlive the objects they came from.
 */
#include "gpu/Stage.h"

#include <algorithm>
#include <unordered_map>

#include "gpu/Texture.h"
#include "runtime/Runtime.h"

namespace rt::gpu {

RT_DEFINE_CLASS(Stage, "rt.gpu::Stage", DisplayObjectContainer)

using render::IRect;

namespace {

// Held weakly, so being the current stage does not keep a stage alive.
std::weak_ptr<Stage>& currentStage() {
    static std::weak_ptr<Stage> s;
    return s;
}

constexpr double MULTITAP_DISTANCE = 25;

// Compares all that decides an item's pixels except storageVersion. collectDirty checks that
// separately, because a changed texture may need only a part of the item redrawn.
bool sameDrawing(const DrawItem& a, const DrawItem& b) {
    return a.bounds == b.bounds && a.state.matrix == b.state.matrix && a.state.alpha == b.state.alpha &&
           a.state.blend == b.state.blend && a.state.clip == b.state.clip && a.content == b.content &&
           a.storageId == b.storageId && a.texels == b.texels && a.texelMatrix == b.texelMatrix;
}

// Serial 3 with part 2 gives 768 ^ 2 = 770, so the parts of one object are matched separately
// between frames.
std::uint64_t keyOf(const DrawItem& item) { return (item.serial << 8) ^ item.part; }

} // namespace

Stage::Stage(int width, int height, uint32_t color)
    : width_(std::max(0, width)), height_(std::max(0, height)), color_(color & 0xFFFFFF) {}

Stage::~Stage() {
    // The raw pointer cannot tell whether the runtime still exists, so it is followed only when it
    // equals the current one.
    if (runtime_ && runtime_ == Runtime::current()) runtime_->removeHook(hook_);
}

std::shared_ptr<Stage> Stage::current() { return currentStage().lock(); }

void Stage::setStageSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

void Stage::setColor(uint32_t rgb) { color_ = rgb & 0xFFFFFF; }

void Stage::setViewPort(double x, double y, double w, double h) {
    // Anything but two positive sizes, NaN included, is stored as the same all-zero rectangle,
    // which hasViewPort reads as none.
    viewPort_ = w > 0 && h > 0 ? render::RectF{x, y, w, h} : render::RectF{0, 0, 0, 0};
}

render::Affine Stage::screenMatrix() const {
    if (!hasViewPort() || width_ <= 0 || height_ <= 0) return {};
    // Scaling comes first, then the shift. A 1000 x 500 stage in the viewport (100, 50, 500, 250)
    // puts stage point (400, 200) at screen point (300, 150), and screenToStage turns that back.
    return render::Affine::translation(viewPort_.x, viewPort_.y) *
           render::Affine::scaling(viewPort_.w / width_, viewPort_.h / height_);
}

Point Stage::screenToStage(double x, double y) const {
    if (!hasViewPort() || width_ <= 0 || height_ <= 0) return {x, y};
    return {(x - viewPort_.x) * width_ / viewPort_.w, (y - viewPort_.y) * height_ / viewPort_.h};
}

void Stage::setRoot(const DisplayObjectPtr& root) {
    currentStage() = sharedAs<Stage>();
    // The old root may be gone or have moved to another parent since, so it is removed only while
    // it is still a child of this stage.
    if (auto old = root_.lock(); old && old != root && old->parentPtr() == this) removeChild(old);
    root_ = root;
    if (root) addChildAt(root, 0);
    // Sent last, so listeners find the new root in place and current() already returns this stage.
    dispatchEventWith(GpuEvent::ROOT_CREATED);
}

DisplayObjectPtr Stage::hitTest(Point p, bool forTouch) {
    if (forTouch && (!visible() || !touchable())) return nullptr;
    if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) return nullptr;
    if (auto hit = DisplayObjectContainer::hitTest(p, forTouch)) return hit;
    // A point on the bare background hits the stage itself, so a touch there still has a target.
    return sharedAs<DisplayObject>();
}

// --- touches ---

TouchPtr Stage::currentTouch(int id) const {
    for (auto& t : current_)
        if (t->id() == id) return t;
    return nullptr;
}

void Stage::queueTouch(int id, TouchPhase phase, double x, double y, double pressure) {
    queue_.push_back({id, phase, x, y, pressure});
}

void Stage::touch(int id, TouchPhase phase, double x, double y, double pressure) {
    queueTouch(id, phase, x, y, pressure);
    processTouches();
}

void Stage::processOne(const QueuedTouch& q) {
    TouchPtr t = currentTouch(q.id);
    if (!t) {
        t = std::make_shared<Touch>(q.id, q.x, q.y, q.phase);
        current_.push_back(t);
    }
    // Position and time must be set before processTap, which measures the distance and stores a
    // clone that later expires by its timestamp.
    t->setPosition(q.x, q.y);
    t->setPhase(q.phase);
    t->setTimestamp(elapsed_);
    t->setPressure(q.pressure);
    // Moved and ended touches keep their target, so a drag goes on reporting to the object it
    // began on even after leaving it.
    if (q.phase == TouchPhase::Hover || q.phase == TouchPhase::Began) t->setTarget(hitTest({q.x, q.y}, true));
    if (q.phase == TouchPhase::Began) processTap(t);
}

void Stage::processTap(const TouchPtr& touch) {
    auto near = std::find_if(lastTaps_.begin(), lastTaps_.end(), [&](const TouchPtr& tap) {
        double dx = tap->globalX() - touch->globalX(), dy = tap->globalY() - touch->globalY();
        // Squares are compared to save the root, and the limit itself counts: dx = 15, dy = 20
        // gives 625, which equals 25 * 25.
        return dx * dx + dy * dy <= MULTITAP_DISTANCE * MULTITAP_DISTANCE;
    });
    if (near != lastTaps_.end()) {
        touch->setTapCount((*near)->tapCount() + 1);
        // The earlier tap is replaced by the new one, so a third tap nearby counts 3 and its
        // distance is measured from the second.
        lastTaps_.erase(near);
    } else {
        touch->setTapCount(1);
    }
    // A clone is kept because the live touch goes on changing position and phase in later reports.
    lastTaps_.push_back(touch->clone());
}

void Stage::processTouches() {
    auto self = sharedAs<Stage>(); // listeners may drop the last outside reference
    while (!queue_.empty()) {
        // Touches that began or moved in the previous pass now stand still.
        for (auto& t : current_)
            if (t->phase() == TouchPhase::Began || t->phase() == TouchPhase::Moved) t->setPhase(TouchPhase::Stationary);
        // What a hovering touch pointed at before its report was processed. The chain is saved
        // then, since the touch can give only its new one afterwards.
        struct Hovering {
            TouchPtr touch;
            DisplayObjectPtr target;
            std::vector<std::weak_ptr<DisplayObject>> chain;
        };
        std::vector<Hovering> hovering;
        std::vector<int> processed;
        // Reports for ids 1, 2, 1 make two passes, the first with 1 and 2. A touch that begins and
        // ends within one frame thus sends both phases.
        while (!queue_.empty() &&
               std::find(processed.begin(), processed.end(), queue_.front().id) == processed.end()) {
            QueuedTouch q = queue_.front();
            queue_.pop_front();
            TouchPtr t = currentTouch(q.id);
            // Must run before processOne, which replaces the target of a hovering touch.
            if (t && t->phase() == TouchPhase::Hover && t->target())
                hovering.push_back({t, t->target(), t->bubbleChain()});
            processOne(q);
            processed.push_back(q.id);
        }
        TouchEvent event(TouchEvent::TOUCH, current_, shift_, ctrl_);
        // An object that a hovering touch left hears about it once more.
        for (auto& h : hovering)
            if (h.touch->target() != h.target) event.dispatchAlong(h.chain);
        for (int id : processed)
            if (auto t = currentTouch(id)) event.dispatchAlong(t->bubbleChain());
        // Ended touches leave only after the dispatch, so listeners see the Ended phase once.
        current_.erase(std::remove_if(current_.begin(), current_.end(),
                                      [](const TouchPtr& t) { return t->phase() == TouchPhase::Ended; }),
                       current_.end());
    }
}

// --- frames ---

void Stage::advanceTime(double seconds) {
    // The touch clock never runs backwards, even if the caller passes a negative step.
    if (seconds > 0) elapsed_ += seconds;
    // Old taps go before the queue is processed, so a new tap cannot join one that has timed out.
    // With the default 0.3 s, a tap made at 1.0 is dropped once the clock passes 1.3.
    lastTaps_.erase(std::remove_if(lastTaps_.begin(), lastTaps_.end(),
                                   [&](const TouchPtr& t) { return elapsed_ - t->timestamp() > multitapTime_; }),
                    lastTaps_.end());
    processTouches();
    juggler_.advanceTime(seconds);
}

void Stage::attach(Runtime& runtime) {
    // Removes an earlier hook, so the stage is not advanced twice per frame.
    detach();
    runtime_ = &runtime;
    // The first step then counts from this call, not from the start of the clock.
    lastFrameMs_ = runtime.clock().elapsedMs();
    // The hook holds the stage weakly, so the runtime does not own it; the lock inside keeps it
    // alive for the length of one step.
    std::weak_ptr<Stage> weak = sharedAs<Stage>();
    Stage* raw = this;
    hook_ = runtime.addHook(Runtime::Step::Input, [weak, raw] {
        // Without a shared owner the stage lives on the caller's stack: use it directly.
        auto keep = weak.lock();
        Stage* s = keep ? keep.get() : raw;
        if (!s->runtime_) return;
        double now = s->runtime_->clock().elapsedMs();
        double dt = (now - s->lastFrameMs_) / 1000.0;
        // Stored before advancing, so time spent in listeners counts toward the next step. From
        // 1000 to 1016 ms, dt is 0.016.
        s->lastFrameMs_ = now;
        s->advanceTime(dt);
    });
}

void Stage::detach() {
    if (runtime_) runtime_->removeHook(hook_);
    runtime_ = nullptr;
    hook_ = 0;
}

// --- rendering ---

void Stage::flatten(DrawList& list) const {
    RenderState state;
    state.clip = {0, 0, width_, height_};
    if (hasViewPort()) {
        state.matrix = screenMatrix();
        state.clip = viewPort_.covering();
    }
    // The walk begins at the children, so the stage's own alpha has to enter through the state
    // here.
    state.alpha = alpha();
    if (!visible() || alpha() <= 0) return;
    for (auto& c : children()) c->collect(list, state);
}

void Stage::collectDirty(render::DirtyRegion& region) {
    DrawList list;
    flatten(list);
    const IRect all{0, 0, width_, height_};
    // The kept list describes the screen only for the same size, colour and viewport. If one of
    // them differs, comparing items is pointless and the whole area is redrawn.
    if (!hasPrevious_ || previousWidth_ != width_ || previousHeight_ != height_ || previousColor_ != color_ ||
        previousViewPort_ != viewPort_) {
        // With a viewport the stage colour fills the screen around it too.
        if (hasViewPort() || (hasPrevious_ && previousViewPort_.w > 0)) region.addAll();
        else region.add(all);
    } else {
        std::unordered_map<std::uint64_t, size_t> index;
        index.reserve(previous_.size());
        for (size_t i = 0; i < previous_.size(); ++i) index.emplace(keyOf(previous_[i]), i);
        std::vector<bool> matched(previous_.size(), false);
        // Highest previous index matched so far; a later match below it has changed its place in
        // the order. If A, B, C becomes C, A, B, then C sets it to 2 and A and B count as
        // reordered, which redraws every spot where they overlap C.
        size_t highest = 0;
        bool anyMatched = false;
        for (const DrawItem& cur : list.items) {
            auto it = index.find(keyOf(cur));
            if (it == index.end() || matched[it->second]) {
                region.add(cur.bounds);
                continue;
            }
            const size_t pi = it->second;
            matched[pi] = true;
            const DrawItem& old = previous_[pi];
            const bool reordered = anyMatched && pi < highest;
            if (!anyMatched || pi > highest) highest = pi;
            anyMatched = true;
            if (!sameDrawing(old, cur)) {
                // The old place must be repainted to erase the item, the new one to show it.
                region.add(old.bounds);
                region.add(cur.bounds);
                continue;
            }
            if (reordered) region.add(cur.bounds);
            if (cur.storageVersion != old.storageVersion) {
                // The texture's pixels changed but the item did not move, so the changed texels
                // are mapped to the screen and only that part is added. If they lie outside the
                // texels this item shows, nothing is redrawn for it. When the storage gives no
                // changed area, the whole item is added.
                IRect changed;
                if (cur.storage && cur.storage->changedSince(old.storageVersion, changed)) {
                    // Smoothing reaches one texel further.
                    changed = changed.inflated(1, 1).intersected(cur.texels);
                    if (!changed.empty())
                        region.add(raster::quadBounds(changed.w, changed.h,
                                                      cur.texelMatrix * render::Affine::translation(changed.x, changed.y),
                                                      cur.bounds));
                } else {
                    region.add(cur.bounds);
                }
            }
        }
        // Items left unmatched have vanished, and what lay beneath them must show again.
        for (size_t i = 0; i < previous_.size(); ++i)
            if (!matched[i]) region.add(previous_[i].bounds);
    }
    pending_ = std::move(list.items);
    // Objects and storages may be destroyed before the next frame, and the comparison needs only
    // ids, versions and values.
    for (auto& item : pending_) item.object = nullptr, item.storage = nullptr;
    hasPending_ = true;
}

void Stage::commit(std::vector<DrawItem> items) {
    previous_ = std::move(items);
    for (auto& item : previous_) item.object = nullptr, item.storage = nullptr;
    hasPrevious_ = true;
    previousWidth_ = width_;
    previousHeight_ = height_;
    previousColor_ = color_;
    previousViewPort_ = viewPort_;
}

void Stage::render(const render::Surface& target) {
    render::DirtyRegion region(target.rect(), 1);
    region.addAll();
    hasPending_ = false; // a full redraw covers whatever was pending
    render(target, region);
}

void Stage::render(const render::Surface& target, const render::DirtyRegion& region) {
    lastPixels_ = 0;
    // Leaves the kept lists untouched, so the changes remain to be drawn by a later render.
    if (!target) return;
    DrawList list;
    flatten(list);
    const raster::Target t = raster::Target::of(target);
    // Finishes cairo's outstanding drawing before pixels are written directly; markDirty below
    // tells cairo that they changed.
    target.flush();
    const uint32_t bg = 0xFF000000u | color_;
    for (const IRect& r0 : region.rects()) {
        const IRect r = r0.intersected(t.rect());
        if (r.empty()) continue;
        // Each rectangle starts again from the opaque background, so where two overlap,
        // translucent items are not blended twice.
        for (int y = r.y; y < r.bottom(); ++y) std::fill(t.row(y) + r.x, t.row(y) + r.right(), bg);
        executeDrawList(list, t, r);
        lastPixels_ += r.area();
    }
    target.markDirty();
    // Commit what collectDirty saw, so a change made between the two calls is found next time.
    if (hasPending_)
        commit(std::move(pending_));
    else
        commit(std::move(list.items));
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pending_.clear();
    hasPending_ = false;
}

} // namespace rt::gpu
