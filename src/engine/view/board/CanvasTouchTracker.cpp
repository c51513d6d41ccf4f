/*
 * Listens for touch events on one display object and sorts them into per-finger tracks. An event
 * is handled in three passes: samples are added first, then the move callback sees all tracks, and
 * only then are lifted fingers removed and the end callback run. The finger ids and the tracks are
 * parallel vectors, so both must be changed together and keep the same order.
 */
#include "engine/view/board/CanvasTouchTracker.h"

#include <algorithm>

#include "gpu/Touch.h"

namespace engine::view::board {

using rt::gpu::TouchPhase;

CanvasTouchTracker::CanvasTouchTracker(const rt::gpu::DisplayObjectPtr& target, MoveCallback onMove,
                                       EndCallback onEnd)
    : target_(target), onMove_(std::move(onMove)), onEnd_(std::move(onEnd)) {
    listener_ = rt::Listener(this, [this](rt::Event& e) { onTouch(e); });
    if (target) target->addEventListener(rt::gpu::TouchEvent::TOUCH, listener_);
}

CanvasTouchTracker::~CanvasTouchTracker() { dispose(); }

// The listener is removed only while the target still exists. Dropping target_ makes a repeated
// call harmless, which matters because the destructor calls this again.
void CanvasTouchTracker::dispose() {
    if (auto target = target_.lock()) target->removeEventListener(rt::gpu::TouchEvent::TOUCH, listener_);
    target_.reset();
    onMove_ = nullptr;
    onEnd_ = nullptr;
    ids_.clear();
    tracks_.clear();
}

void CanvasTouchTracker::onTouch(rt::Event& e) {
    auto* te = dynamic_cast<rt::gpu::TouchEvent*>(&e);
    auto target = target_.lock();
    if (!te || !target) return;
    bool sampled = false, ended = false;
    std::vector<int> lifted;
    for (const auto& t : te->getTouches(target.get())) {
        // Neither phase brings a new position; a resting finger simply keeps its track.
        if (t->phase() == TouchPhase::Hover || t->phase() == TouchPhase::Stationary) continue;
        const auto p = t->getLocation(target.get());
        auto it = std::find(ids_.begin(), ids_.end(), t->id());
        if (it == ids_.end()) {
            if (t->phase() == TouchPhase::Ended) continue; // began before we listened
            ids_.push_back(t->id());
            tracks_.emplace_back();
            it = ids_.end() - 1;
        }
        auto& track = tracks_[std::size_t(it - ids_.begin())];
        // A finger lifted away from its last sample still moved there.
        if (t->phase() != TouchPhase::Ended || track.points().empty() || !(track.currentPoint() == p)) {
            track.addPoint(p);
            sampled = true;
        }
        // Removal waits until after the move callback, so the last sample of a lifted finger is
        // still reported.
        if (t->phase() == TouchPhase::Ended) lifted.push_back(t->id());
    }
    if (sampled && onMove_) {
        auto move = onMove_; // the callback may dispose the tracker
        move(tracks_);
    }
    // If the move callback disposed the tracker, ids_ is empty and no id is found. When two
    // fingers lift in one event, the first erase leaves ended false and the second sets it true,
    // so the end comes once.
    for (int id : lifted) {
        auto it = std::find(ids_.begin(), ids_.end(), id);
        if (it == ids_.end()) continue;
        tracks_.erase(tracks_.begin() + (it - ids_.begin()));
        ids_.erase(it);
        ended = ids_.empty();
    }
    if (ended && onEnd_) {
        auto end = onEnd_;
        end();
    }
}

} // namespace engine::view::board
