/*
 * Turns the touch events of one display object into a single gesture reported through three
 * callbacks. Each event first settles where the known fingers are and adds new ones, then reports
 * the sample, and drops the lifted fingers last. ids_ and tracks_ run in parallel, so an index
 * found in one is valid in the other and both must change together. A callback may dispose the
 * tracker or switch it off, and the rest of the event is then abandoned.
 */
#include "engine/view/board/ObjectTouchTracker.h"

#include <algorithm>

namespace engine::view::board {

using rt::gpu::TouchPhase;

ObjectTouchTracker::ObjectTouchTracker(const rt::gpu::DisplayObjectPtr& target, TouchCallback onBegin,
                                       MoveCallback onMove, TouchCallback onEnd)
    : target_(target), onBegin_(std::move(onBegin)), onEnd_(std::move(onEnd)), onMove_(std::move(onMove)) {
    listener_ = rt::Listener(this, [this](rt::Event& e) { onTouch(e); });
    if (target) target->addEventListener(rt::gpu::TouchEvent::TOUCH, listener_);
}

ObjectTouchTracker::~ObjectTouchTracker() { dispose(); }

void ObjectTouchTracker::reset() {
    ids_.clear();
    tracks_.clear();
    first_.reset();
}

void ObjectTouchTracker::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) reset();
}

void ObjectTouchTracker::dispose() {
    if (auto target = target_.lock()) target->removeEventListener(rt::gpu::TouchEvent::TOUCH, listener_);
    target_.reset();
    onBegin_ = onEnd_ = nullptr;
    onMove_ = nullptr;
    reset();
}

void ObjectTouchTracker::onTouch(rt::Event& e) {
    auto* te = dynamic_cast<rt::gpu::TouchEvent*>(&e);
    auto target = target_.lock();
    if (!te || !target || !enabled_) return;
    // Fingers that did not report keep their place: their previous sample is where they are.
    for (auto& track : tracks_) track.previous = track.current;
    bool sampled = false;
    std::vector<int> lifted;
    for (const auto& t : te->getTouches(target.get())) {
        if (t->phase() == TouchPhase::Hover || t->phase() == TouchPhase::Stationary) continue;
        const auto p = t->getLocation(target.get());
        auto it = std::find(ids_.begin(), ids_.end(), t->id());
        if (it == ids_.end()) {
            // A finger first seen as it lifts, for example after reset() in mid-gesture, must not
            // start a gesture.
            if (t->phase() == TouchPhase::Ended) continue;
            const bool firstFinger = ids_.empty();
            ids_.push_back(t->id());
            tracks_.push_back({p, std::nullopt});
            sampled = true;
            if (firstFinger) {
                first_ = t;
                if (onBegin_) {
                    // The copy keeps the function alive while it runs, since dispose() called from
                    // inside it clears onBegin_.
                    auto begin = onBegin_;
                    begin(*te, *t);
                }
                if (!target_.lock() || !enabled_) return; // disposed or switched off meanwhile
            }
            continue;
        }
        auto& track = tracks_[std::size_t(it - ids_.begin())];
        if (!(track.current == p)) {
            track.current = p;
            sampled = true;
        }
        if (t->phase() == TouchPhase::Ended) lifted.push_back(t->id());
    }
    if (sampled && onMove_ && first_) {
        auto move = onMove_;
        auto first = first_;
        move(tracks_, *te, *first);
        if (!target_.lock() || !enabled_) return;
    }
    // Lifted fingers go after the move callback, which can so still report their last position.
    // With ids 4 and 7 down and 4 lifted, 7 moves to index 0 and the gesture goes on.
    for (int id : lifted) {
        auto it = std::find(ids_.begin(), ids_.end(), id);
        if (it == ids_.end()) continue;
        tracks_.erase(tracks_.begin() + (it - ids_.begin()));
        ids_.erase(it);
    }
    if (!lifted.empty() && ids_.empty()) {
        // first_ is cleared before the call, so the tracker is already idle when the end callback
        // runs.
        auto first = first_;
        first_.reset();
        if (onEnd_ && first) {
            auto end = onEnd_;
            end(*te, *first);
        }
    }
}

} // namespace engine::view::board
