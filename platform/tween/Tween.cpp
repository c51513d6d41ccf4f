/*
 * Runs single tweens and timelines of them, and translates the record form of their options into
 * the typed one. A new animation is handed to the Engine, which drives the root ones; a timeline
 * drives its own children, giving each its time relative to its start. Tween::render fixes start
 * and end values on its first working frame, writes the eased values and then reports through
 * announce(), which timelines use too. Death is a flag that is checked again after each step that
 * can run user code, because a callback may kill, move or create animations while a frame is under
 * way.
 */
#include "tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "core/Log.h"
#include "tween/Engine.h"

namespace rt::tween {

using detail::Engine;

namespace {

// Keeps an exception of a user callback inside the callback: it is logged, and the animation
// carries on as if the call had returned. A throwing onStart therefore does not prevent onUpdate
// or onComplete.
void guardedCall(const std::function<void()>& fn, const char* what) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::error(std::string("tween ") + what + ": " + e.what());
    } catch (...) {
        log::error(std::string("tween ") + what + ": unknown error");
    }
}

// Cleans a duration or delay: negative, NaN and infinite values all become 0, so later code can
// divide and compare without checking again.
double seconds(double s) { return std::isfinite(s) && s > 0 ? s : 0; }

} // namespace

// --- Animation ------------------------------------------------------------------------------------

Animation::~Animation() = default;

void Animation::kill() { die(); }

// The clock that startTime_ is measured on: the parent timeline's own time for a child, the
// engine's clock for a root animation.
double Animation::parentTime() const { return parent_ ? parent_->time() : Engine::clockNow(); }

// Ends a frame for both kinds of animation, in the order onStart, onUpdate, onComplete. Every
// callback may kill the animation or drop its owner, so both are checked before the next one runs.
// An animation that finishes in its very first frame still gets all three.
template <class A>
void Animation::announce(A& a, bool done) {
    const bool first = !a.started_;
    a.started_ = true;
    if (first && a.onStart_) {
        a.call(a.onStart_);
        if (a.dead_ || a.owner_.expired()) return;
    }
    if (a.onUpdate_) {
        a.call(a.onUpdate_);
        if (a.dead_ || a.owner_.expired()) return;
    }
    if (done) {
        // Marked dead before onComplete runs, so a callback that calls complete() on the same
        // tween returns at once instead of finishing it a second time.
        a.dead_ = true;
        a.completed_ = true;
        if (a.onComplete_) a.call(a.onComplete_);
    }
}

// --- Tween ----------------------------------------------------------------------------------------

Tween::Tween(Key, Target target, double secs, Options options)
    : target_(std::move(target)), owner_(std::move(options.owner)), duration_(seconds(secs)),
      ease_(options.ease ? options.ease : defaultEase), overwrite_(options.overwrite), onStart_(std::move(options.onStart)), onUpdate_(std::move(options.onUpdate)),
      onComplete_(std::move(options.onComplete)) {
    delay_ = seconds(options.delay);
}

// The engine's target and call lists hold raw pointers, so they must let go here. This also runs
// for a tween whose make() threw before it was added to any list.
Tween::~Tween() { Engine::get().forget(this); }

// Builds, checks and registers a tween. Whatever can throw over a bad name comes before the
// killing of other tweens and before the engine learns of this one, so a failed call leaves
// running tweens untouched.
TweenPtr Tween::make(Mode mode, Target target, double secs, const Props* fromProps, const Props& props,
                     Options options) {
    if (target.empty() && (!props.empty() || (fromProps && !fromProps->empty())))
        throw ArgumentError("tween: no target for the properties");
    // Read before options is moved from. The durations pass through seconds() as in the
    // constructor, so a negative duration with no delay also counts as zero and renders at once.
    bool immediate = options.immediateRender.value_or(mode == Mode::From || mode == Mode::FromTo ||
                                                      (seconds(secs) == 0 && seconds(options.delay) == 0));
    auto tween = std::make_shared<Tween>(Key{}, target, secs, std::move(options));
    tween->mode_ = mode;
    // Names are resolved now, so a wrong one fails here and not in some later frame.
    auto addProp = [&](const Prop& p, bool isFrom) {
        const std::string* name = detail::intern(p.name);
        // A name given twice shares one entry. For fromTo with x from 10 to 50, the first pass
        // stores from = 10 and the second adds given = 50 to the same PropTween; two entries would
        // both write x in every frame.
        for (auto& existing : tween->props_)
            if (existing.name == name) {
                if (isFrom) existing.from = p.value, existing.fromRelative = p.relative, existing.hasFrom = true;
                else existing.given = p.value, existing.relative = p.relative, existing.hasTo = true;
                return;
            }
        PropTween pt{};
        pt.name = name;
        pt.access = detail::resolve(tween->target_, p.name);
        if (isFrom) pt.from = p.value, pt.fromRelative = p.relative, pt.hasFrom = true;
        else pt.given = p.value, pt.relative = p.relative, pt.hasTo = true;
        tween->props_.push_back(pt);
    };
    if (mode == Mode::From) {
        for (const Prop& p : props) addProp(p, true);
    } else {
        if (fromProps)
            for (const Prop& p : *fromProps) addProp(p, true);
        for (const Prop& p : props) addProp(p, false);
    }
    // Done before addTarget, so the new tween is not among those killed.
    if (tween->overwrite_ == Overwrite::All && !tween->target_.empty()) killTweensOf(tween->target_);
    Engine& engine = Engine::get();
    engine.addTarget(tween.get());
    engine.add(tween);
    if (immediate && mode != Mode::Call) {
        // With neither duration nor delay the tween finishes right here: the end values are
        // written and its callbacks run before the caller receives the pointer.
        if (tween->duration_ == 0 && tween->delay_ == 0) {
            tween->render(0, false);
        } else if (!tween->lost()) {
            // Only the start values are written; the tween is not yet started and no callback
            // runs. Start and end are fixed now, not after the delay, so a from() with a delay
            // shows its first position while it waits.
            tween->init();
            for (auto& p : tween->props_)
                if (!p.killed) p.access.write(p.start);
        }
    }
    return tween;
}

TweenPtr Tween::to(Target target, double secs, Props props, Options options) {
    return make(Mode::To, std::move(target), secs, nullptr, props, std::move(options));
}

TweenPtr Tween::from(Target target, double secs, Props props, Options options) {
    return make(Mode::From, std::move(target), secs, nullptr, props, std::move(options));
}

TweenPtr Tween::fromTo(Target target, double secs, Props fromProps, Props toProps, Options options) {
    return make(Mode::FromTo, std::move(target), secs, &fromProps, toProps, std::move(options));
}

// A tween without target or properties: the wait is its delay and the work is its onComplete. With
// 0 seconds the function is still not called from inside this call, since make() renders nothing
// for Mode::Call.
TweenPtr Tween::delayedCall(double secs, std::function<void()> fn, Life owner) {
    Options o;
    o.delay = secs;
    o.onComplete = std::move(fn);
    o.owner = std::move(owner);
    o.immediateRender = false;
    return make(Mode::Call, Target(), 0, nullptr, {}, std::move(o));
}

// Calls made through this form can be found by function later. Adding to the list after make() is
// early enough, because a Mode::Call tween cannot run inside make().
TweenPtr Tween::delayedCall(double secs, const Function& fn, const Args& params) {
    auto tween = delayedCall(secs, [fn, params] { fn.call(params); });
    tween->callFn_ = fn;
    Engine::get().calls.push_back(tween.get());
    return tween;
}

void Tween::killDelayedCallsTo(const Function& fn) {
    // Matches are gathered first, so the walk over the engine's list does not depend on what die()
    // does.
    std::vector<Tween*> found;
    for (Tween* t : Engine::get().calls)
        if (t->callFn_ == fn) found.push_back(t);
    for (Tween* t : found) t->die();
}

void Tween::killTweensOf(const Target& target, bool complete) {
    if (target.empty()) return;
    // tweensOf returns its own vector of shared pointers. Callbacks run by complete() may
    // therefore drop or create tweens of the same target without upsetting this loop.
    for (auto& t : Engine::get().tweensOf(target.key())) {
        if (complete) t->complete();
        else t->die();
    }
}

// A tween still waiting out its delay does not count, whereas getTweensOf does include it.
bool Tween::isTweening(const Target& target) {
    if (target.empty() || target.expired()) return false;
    for (auto& t : Engine::get().tweensOf(target.key()))
        if (!t->dead_ && !t->lost() && (t->started_ || t->parentTime() - t->startTime_ >= t->delay_)) return true;
    return false;
}

std::vector<TweenPtr> Tween::getTweensOf(const Target& target) {
    std::vector<TweenPtr> out;
    if (target.empty() || target.expired()) return out;
    for (auto& t : Engine::get().tweensOf(target.key()))
        if (!t->dead_ && !t->lost()) out.push_back(t);
    return out;
}

void Tween::killAll(bool complete) { Engine::get().killAll(complete); }

// Skips what is left of the delay and duration. All callbacks not yet run still run, onStart
// included, and a tween that never had a frame reads its start values first.
void Tween::complete() {
    if (dead_) return;
    render(totalDuration(), true);
}

bool Tween::animates(const std::string& name) const {
    for (const auto& p : props_)
        if (!p.killed && *p.name == name) return true;
    return false;
}

void Tween::call(const std::function<void()>& fn) { guardedCall(fn, "callback"); }

// Relative values are settled here against the target's state at this moment. With x at 100, a
// to() of +=20 runs from 100 to 120, and a from() of +=20 runs from 120 back to 100. If both ends
// are given, a relative end counts from the start: from 10 with +=5 ends at 15.
void Tween::init() {
    inited_ = true;
    for (auto& p : props_) {
        double current = p.access.read();
        p.start = p.hasFrom ? (p.fromRelative ? current + p.from : p.from) : current;
        p.end = p.hasTo ? (p.relative ? p.start + p.given : p.given) : current;
        p.change = p.end - p.start;
    }
    if (overwrite_ == Overwrite::Auto) overwriteOthers();
}

// Takes this tween's live properties away from other tweens of the same target that have already
// started. If this one animates x and an older one x and y, the older keeps y; had it only x, it
// dies. Tweens still waiting are left alone.
void Tween::overwriteOthers() {
    if (props_.empty() || target_.empty()) return;
    auto& engine = Engine::get();
    auto it = engine.byTarget.find(target_.key());
    if (it == engine.byTarget.end()) return;
    // Copy: killing never changes the list, but be safe against callbacks in setters.
    std::vector<Tween*> others = it->second;
    for (Tween* o : others) {
        if (o == this || o->dead_ || !o->started_ || o->props_.empty()) continue;
        bool any = false;
        for (auto& p : props_)
            if (!p.killed) o->killProp(p.name), any = true;
        if (!any) continue;
        if (std::all_of(o->props_.begin(), o->props_.end(), [](const PropTween& p) { return p.killed; })) o->die();
    }
}

// Sets a flag instead of erasing, because a setter or callback can lead here while render() is
// walking props_. Names are interned, so comparing addresses is enough.
void Tween::killProp(const std::string* name) {
    for (auto& p : props_)
        if (p.name == name) p.killed = true;
}

// Brings the tween to a time counted from its start, delay included. With delay 0.5 and duration
// 2, time 1.5 gives u = 0.5, and a linear ease from 100 to 300 writes 200. With toEnd the time no
// longer matters and u is 1.
void Tween::render(double time, bool toEnd) {
    if (dead_) return;
    // Held while the tween works, so a callback that drops the last owner cannot free it under us.
    auto keepTarget = target_.life().lock();
    if (!keepTarget || owner_.expired()) {
        die();
        return;
    }
    time_ = time;
    // A tween with a duration starts once time has passed its delay, as a frame after it.
    if (!toEnd && (time < delay_ || (time == delay_ && duration_ > 0))) return;
    if (!inited_) init();
    double u = toEnd || duration_ <= 0 ? 1 : (time - delay_) / duration_;
    bool done = u >= 1;
    if (!props_.empty()) {
        double ratio = done ? 1 : ease_(u);
        // The last frame writes the stored end value itself, so neither rounding nor an ease that
        // does not finish at exactly 1 can leave the property slightly off.
        for (const auto& p : props_)
            if (!p.killed) p.access.write(done ? p.end : p.start + p.change * ratio);
    }
    announce(*this, done);
}

// --- Record form ----------------------------------------------------------------------------------

namespace {

// Functions and their parameters arrive as separate keys in any order, so they are collected here
// and joined only when the whole record has been read.
struct Callbacks {
    Function start, update, complete;
    Args startParams, updateParams, completeParams;

    static std::function<void()> bind(const Function& fn, const Args& params) {
        if (!fn) return {};
        return [fn, params] { fn.call(params); };
    }
};

double numberOf(const std::string& key, const Value& v) {
    if (!v.isNumber()) throw ArgumentError("tween: \"" + key + "\" must be a number");
    return v.asNumber();
}

Args paramsOf(const std::string& key, const Value& v) {
    if (v.isNullish()) return {};
    if (!v.isArray()) throw ArgumentError("tween: \"" + key + "\" must be an array");
    return v.asArray().items();
}

Function functionOf(const std::string& key, const Value& v) {
    if (v.isNullish()) return {};
    if (!v.isFunction()) throw ArgumentError("tween: \"" + key + "\" must be a function");
    return v.asFunction();
}

// A number is an end value; a text is a change ("+=N", "-=N" or a plain numeric text).
Prop propOf(const std::string& name, const Value& v) {
    if (v.isNumber()) return Prop{name, v.asNumber(), false};
    if (v.isString()) {
        std::string_view s = v.asString();
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        double n;
        if (s.size() >= 2 && (s[0] == '+' || s[0] == '-') && s[1] == '=')
            n = (s[0] == '-' ? -1 : 1) * stringToNumber(s.substr(2));
        else
            n = stringToNumber(s);
        if (!std::isfinite(n)) throw ArgumentError("tween: \"" + name + "\" has no number in \"" + v.asString() + "\"");
        return Prop{name, n, true};
    }
    throw ArgumentError("tween: \"" + name + "\" is not a numeric property value");
}

// Options, and properties unless propsOut is null.
void parseVars(const Record& r, Props* propsOut, Options& o, Callbacks& cb) {
    for (const auto& [key, v] : r.entries()) {
        if (key == "ease") {
            if (v.isString()) o.ease = easeByName(v.asString());
            else if (!v.isNullish()) throw ArgumentError("tween: \"ease\" must be an ease name");
        } else if (key == "delay") {
            o.delay = numberOf(key, v);
        } else if (key == "overwrite") {
            if (v.isBool()) o.overwrite = v.asBool() ? Overwrite::All : Overwrite::None;
            else if (v.isNumber() && v.asNumber() == 0) o.overwrite = Overwrite::None;
            else if (v.isNumber() && v.asNumber() == 1) o.overwrite = Overwrite::All;
            else if (v.isNumber() && v.asNumber() == 2) o.overwrite = Overwrite::Auto;
            else if (v.isString() && v.asString() == "none") o.overwrite = Overwrite::None;
            else if (v.isString() && v.asString() == "all") o.overwrite = Overwrite::All;
            else if (v.isString() && v.asString() == "auto") o.overwrite = Overwrite::Auto;
            else throw ArgumentError("tween: unsupported overwrite mode \"" + v.toString() + "\"");
        } else if (key == "immediateRender") {
            o.immediateRender = v.toBoolean();
        } else if (key == "onStart") {
            cb.start = functionOf(key, v);
        } else if (key == "onStartParams") {
            cb.startParams = paramsOf(key, v);
        } else if (key == "onUpdate") {
            cb.update = functionOf(key, v);
        } else if (key == "onUpdateParams") {
            cb.updateParams = paramsOf(key, v);
        } else if (key == "onComplete") {
            cb.complete = functionOf(key, v);
        } else if (key == "onCompleteParams") {
            cb.completeParams = paramsOf(key, v);
        } else if (!propsOut) {
            throw ArgumentError("tween: unknown option \"" + key + "\"");
        } else if (v.isRecord() && key == "scrollRect") {
            // A nested record is flattened: scrollRect with x and width becomes the two names
            // scrollRect.x and scrollRect.width, the form the classic property table knows.
            for (const auto& [sub, sv] : v.asRecord().entries()) propsOut->push_back(propOf(key + "." + sub, sv));
        } else {
            propsOut->push_back(propOf(key, v));
        }
    }
}

void applyCallbacks(const Callbacks& cb, Options& o) {
    if (cb.start) o.onStart = Callbacks::bind(cb.start, cb.startParams);
    if (cb.update) o.onUpdate = Callbacks::bind(cb.update, cb.updateParams);
    if (cb.complete) o.onComplete = Callbacks::bind(cb.complete, cb.completeParams);
}

} // namespace

// Options in the separate record are parsed second and override those mixed into vars. Callbacks
// are bound after both, so a function from one record can take its parameters from the other.
// Options inside fromVars are still checked for errors but have no effect.
TweenPtr Tween::makeFromRecord(int mode, const Target& target, double secs, const Record* fromVars,
                               const Record& vars, const Record* options) {
    Props props, fromProps;
    Options o;
    Callbacks cb;
    if (fromVars) {
        Options ignored;
        Callbacks ignoredCb;
        parseVars(*fromVars, &fromProps, ignored, ignoredCb);
    }
    parseVars(vars, &props, o, cb);
    if (options) parseVars(*options, nullptr, o, cb);
    applyCallbacks(cb, o);
    Mode m = mode == 0 ? Mode::To : mode == 1 ? Mode::From : Mode::FromTo;
    return make(m, target, secs, fromVars ? &fromProps : nullptr, props, std::move(o));
}

// --- Timeline -------------------------------------------------------------------------------------

Timeline::Timeline(Key, TimelineOptions options)
    : paused_(options.paused), owner_(std::move(options.owner)), onStart_(std::move(options.onStart)),
      onUpdate_(std::move(options.onUpdate)), onComplete_(std::move(options.onComplete)) {
    delay_ = seconds(options.delay);
}

Timeline::~Timeline() {
    // Children somebody still holds must not look up to a freed parent.
    for (auto* list : {&children_, &pending_})
        for (auto& c : *list) c->parent_ = nullptr, c->dead_ = true;
}

TimelinePtr Timeline::create(TimelineOptions options) {
    auto tl = std::make_shared<Timeline>(Key{}, std::move(options));
    Engine::get().add(tl);
    return tl;
}

TimelinePtr Timeline::create(const Record& vars) {
    TimelineOptions o;
    Callbacks cb;
    for (const auto& [key, v] : vars.entries()) {
        if (key == "delay") o.delay = numberOf(key, v);
        else if (key == "paused") o.paused = v.toBoolean();
        else if (key == "onStart") cb.start = functionOf(key, v);
        else if (key == "onStartParams") cb.startParams = paramsOf(key, v);
        else if (key == "onUpdate") cb.update = functionOf(key, v);
        else if (key == "onUpdateParams") cb.updateParams = paramsOf(key, v);
        else if (key == "onComplete") cb.complete = functionOf(key, v);
        else if (key == "onCompleteParams") cb.completeParams = paramsOf(key, v);
        else throw ArgumentError("timeline: unknown option \"" + key + "\"");
    }
    o.onStart = Callbacks::bind(cb.start, cb.startParams);
    o.onUpdate = Callbacks::bind(cb.update, cb.updateParams);
    o.onComplete = Callbacks::bind(cb.complete, cb.completeParams);
    return create(std::move(o));
}

// Puts an animation at a time on this timeline, taking it away from a former parent. A negative
// time becomes 0. The duration grows to cover the new end and does not shrink: moving a child from
// 4 back to 1 leaves it as it was.
void Timeline::place(const std::shared_ptr<Animation>& a, double at) {
    if (!a) throw ArgumentError("timeline: no animation to place");
    // Checks this timeline and all its ancestors, since a cycle would make render() recurse
    // without end.
    for (const Timeline* p = this; p; p = p->parent_)
        if (p == a.get()) throw ArgumentError("timeline: an animation cannot contain itself");
    auto byStart = [](const std::shared_ptr<Animation>& x, const std::shared_ptr<Animation>& y) {
        return x->startTime_ < y->startTime_;
    };
    if (a->parent_ == this) { // moved within this timeline
        a->startTime_ = std::max(0.0, at);
        duration_ = std::max(duration_, a->startTime_ + a->totalDuration());
        // During a render the child list must keep its order, because the loop goes by index; the
        // sort is put off until the loop is over.
        if (!rendering_) std::stable_sort(children_.begin(), children_.end(), byStart);
        else resort_ = true;
        return;
    }
    auto keep = a; // detaching may drop the last other reference
    if (a->parent_) a->parent_->detach(a.get());
    a->parent_ = this; // the engine drops it from the root list at its next pass
    a->startTime_ = std::max(0.0, at);
    duration_ = std::max(duration_, a->startTime_ + a->totalDuration());
    // The same holds for new children: they wait in pending_ and join after the loop, so their
    // first frame comes with a later render.
    if (rendering_) {
        pending_.push_back(a);
        return;
    }
    // upper_bound inserts behind children with the same start time, so of two tweens writing one
    // property at the same time the one placed later writes last.
    auto pos = std::upper_bound(children_.begin(), children_.end(), a->startTime_,
                                [](double t, const std::shared_ptr<Animation>& c) { return t < c->startTime_; });
    children_.insert(pos, a);
}

void Timeline::detach(Animation* child) {
    if (rendering_) {
        // The render loop walks children_ by index: leave the slot, it is pruned after the loop.
        child->parent_ = nullptr;
        return;
    }
    for (auto* list : {&children_, &pending_}) {
        auto it = std::find_if(list->begin(), list->end(), [child](const auto& c) { return c.get() == child; });
        if (it != list->end()) {
            (*it)->parent_ = nullptr;
            list->erase(it);
            return;
        }
    }
}

Timeline& Timeline::append(const std::shared_ptr<Animation>& a, double offset) {
    place(a, duration_ + offset);
    return *this;
}

Timeline& Timeline::append(const std::vector<std::shared_ptr<Animation>>& segment, double offset) {
    // Computed once because place() extends duration_. With duration 4 and offset 1 the whole
    // segment starts at 5, side by side instead of one after another.
    double at = duration_ + offset;
    for (const auto& a : segment) place(a, at);
    return *this;
}

Timeline& Timeline::insert(const std::shared_ptr<Animation>& a, double time) {
    place(a, time);
    return *this;
}

void Timeline::play() {
    if (!paused_) return;
    paused_ = false;
    // Shifts the start so the pause leaves no gap. Started at 10 and stopped at 13, pausedAt_ is
    // 3; resumed at 20, the start becomes 17 and the timeline goes on from 3.
    startTime_ = parentTime() - pausedAt_;
}

void Timeline::stop() {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = std::max(0.0, parentTime() - startTime_);
}

void Timeline::die() {
    dead_ = true;
    for (auto* list : {&children_, &pending_})
        for (auto& c : *list) c->die();
}

// True only if at least one direct child tween has a target and all such targets are gone. Delayed
// calls and nested timelines do not count, so they neither end a timeline nor keep it alive when
// the rest is lost.
bool Timeline::allTargetsLost() const {
    std::size_t targeted = 0, lost = 0;
    for (const auto& c : children_) {
        if (auto* t = dynamic_cast<const Tween*>(c.get())) {
            if (t->target().empty()) continue;
            ++targeted;
            if (t->target().expired()) ++lost;
        }
    }
    return targeted > 0 && lost == targeted;
}

void Timeline::call(const std::function<void()>& fn) { guardedCall(fn, "timeline callback"); }

// Renders the children at this timeline's local time, then applies the changes they asked for,
// then reports. Completing to the end works on a paused timeline too and ignores the delay.
void Timeline::render(double time, bool toEnd) {
    if (dead_) return;
    if (owner_.expired() || allTargetsLost()) {
        die();
        return;
    }
    if (paused_ && !toEnd) return;
    time_ = time;
    if (!toEnd && time < delay_) return;
    double local = toEnd ? duration_ : time - delay_;
    rendering_ = true;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Animation* c = children_[i].get();
        // A child killed or detached by an earlier child's callback is still in its slot and has
        // to be passed over.
        if (c->dead_ || c->parent_ != this) continue;
        double t = local - c->startTime_;
        // A child that has not begun is skipped until its start has passed: with start 2 and local
        // time 1.5, t is -0.5. When completing, t is raised to at least the child's full length.
        if (toEnd) t = std::max(t, c->totalDuration());
        else if (!c->started_ && t <= 0) continue;
        try {
            c->render(t, toEnd);
        } catch (const std::exception& e) {
            log::error(std::string("tween: ") + e.what());
            // A throwing property setter costs only this child; its siblings and the timeline go
            // on.
            c->die();
        }
    }
    rendering_ = false;
    std::erase_if(children_, [this](const auto& c) { return c->parent_ != this; });
    std::erase_if(pending_, [this](const auto& c) { return c->parent_ != this; });
    // Sorting must come before pending children are merged in, because upper_bound needs an
    // ordered list.
    if (resort_) {
        resort_ = false;
        std::stable_sort(children_.begin(), children_.end(),
                         [](const auto& x, const auto& y) { return x->startTime_ < y->startTime_; });
    }
    for (auto& a : pending_) {
        auto pos = std::upper_bound(children_.begin(), children_.end(), a->startTime_,
                                    [](double t, const std::shared_ptr<Animation>& c) { return t < c->startTime_; });
        children_.insert(pos, std::move(a));
    }
    pending_.clear();
    // Checked only after the lists are in order again, so a timeline killed by a child's callback
    // is left consistent but calls nothing more.
    if (dead_) return;
    // duration_ is read after the children ran. If the timeline is 2 long and, at local time 2.01,
    // a child's onComplete appends one more second, the duration is now 3 and the timeline keeps
    // running. An empty one completes in its first frame after the delay.
    announce(*this, local >= duration_);
}

// --- module functions -----------------------------------------------------------------------------

void tick() { Engine::get().tick(); }

std::size_t runningCount() { return Engine::get().running(); }

} // namespace rt::tween
