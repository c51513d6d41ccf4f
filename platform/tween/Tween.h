#pragma once
// Tweens on the frame clock.
//
//   Tween::to(box, 0.3, {{"scaleX", 0}, {"scaleY", 0}}, {.ease = Circ::easeOut, .onComplete = done});
//   Tween::to(screen, 0.6, rt::Record{{"x", 0}, {"ease", "Circ.easeOut"}, {"onComplete", fn}});
//
// Every tween advances in the runtime's Tweens step, at the clock time of the frame (a virtual
// clock gives exact, repeatable values). A tween reads its start values when it starts (after its
// delay), not when it is made; `from` and `fromTo` set their start values at once. At its end a
// property is set to exactly its end value. A tween whose target (or `owner`) has been released
// ends without calling back. A callback that throws is caught and logged; everything goes on.
//
// Overwriting, by default "auto" as in the classic libraries: when a tween starts, the same
// properties of other running tweens of the same target are taken from them; a tween left with
// no property is killed without completing (so a box closed while it grows never gets the grow
// tween's onComplete). Tweens that have not started yet are left alone. "all" kills every tween
// of the target when the new one is made; "none" leaves them all.
//
// Record form (the app's code): properties and options in one record, as the classic libraries
// take them, or in two. A number is an end value; a text "+=N" / "-=N" or any other numeric text
// is a change relative to the start; {scrollRect: {y: 300}} tweens scrollRect.y. Options: ease (a
// name for easeByName), delay, onStart, onUpdate, onComplete (functions) with onStartParams,
// onUpdateParams, onCompleteParams (arrays), overwrite (0/"none"/false, 1/"all"/true, 2/"auto"),
// immediateRender. Anything else that is not numeric throws rt::ArgumentError.
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "tween/Ease.h"
#include "tween/Target.h"

namespace rt::tween {

enum class Overwrite { None, All, Auto };

struct Prop {
    std::string name;
    double value = 0;
    bool relative = false; // value is a change from the start, not an end
};
using Props = std::vector<Prop>;
// A change relative to the start: by("y", -100).
inline Prop by(std::string name, double change) { return Prop{std::move(name), change, true}; }

struct Options {
    EaseFn ease = nullptr; // null: quad out
    double delay = 0;      // seconds
    Overwrite overwrite = Overwrite::Auto;
    std::function<void()> onStart = {}, onUpdate = {}, onComplete = {};
    // Set the start values at once (default: true for from and fromTo, and for a to of zero
    // duration and no delay, which then also completes at once as in the classic libraries).
    std::optional<bool> immediateRender = {};
    // Something else the callbacks rely on; its release ends the tween silently as well.
    Life owner = {};
};

class Timeline;
class Tween;
using TweenPtr = std::shared_ptr<Tween>;
using TimelinePtr = std::shared_ptr<Timeline>;

namespace detail {
struct Engine;
}

// What a timeline holds: a tween, a delayed call or another timeline.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    virtual ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Stops without completing; no further callback.
    void kill();
    // Not yet finished and not killed.
    bool isActive() const { return !dead_; }
    bool completed() const { return completed_; }
    double delay() const { return delay_; }
    // Seconds from the start (after the delay) to the end.
    virtual double duration() const = 0;
    double totalDuration() const { return delay_ + duration(); }

protected:
    Animation() = default;
    // Renders at `time` seconds since the animation was placed (its delay included).
    virtual void render(double time, bool toEnd) = 0;
    // Ends silently (a lost target or a kill).
    virtual void die() { dead_ = true; }
    // The parent's current time (the clock for the root).
    double parentTime() const;
    // After a render: start (once), update and, when done, completion, each through A::call. A
    // callback that kills the animation or releases its owner ends the round there.
    template <class A>
    static void announce(A& a, bool done);

    double startTime_ = 0; // placement in the parent's time (seconds)
    double delay_ = 0;
    double time_ = 0; // last rendered time
    bool started_ = false;
    bool dead_ = false;
    bool completed_ = false;
    Timeline* parent_ = nullptr;

    friend class Timeline;
    friend struct detail::Engine;
};

class Tween final : public Animation {
    struct Key {};

public:
    // --- making tweens ------------------------------------------------------------------------
    static TweenPtr to(Target target, double seconds, Props props, Options options = {});
    static TweenPtr from(Target target, double seconds, Props props, Options options = {});
    static TweenPtr fromTo(Target target, double seconds, Props fromProps, Props toProps, Options options = {});
    template <std::same_as<Record> R>
    static TweenPtr to(Target target, double seconds, const R& vars) { return makeFromRecord(0, target, seconds, nullptr, vars, nullptr); }
    template <std::same_as<Record> R>
    static TweenPtr to(Target target, double seconds, const R& props, const R& options) { return makeFromRecord(0, target, seconds, nullptr, props, &options); }
    template <std::same_as<Record> R>
    static TweenPtr from(Target target, double seconds, const R& vars) { return makeFromRecord(1, target, seconds, nullptr, vars, nullptr); }
    template <std::same_as<Record> R>
    static TweenPtr from(Target target, double seconds, const R& props, const R& options) { return makeFromRecord(1, target, seconds, nullptr, props, &options); }
    // Options go with the "to" record (or in `options`).
    template <std::same_as<Record> R>
    static TweenPtr fromTo(Target target, double seconds, const R& fromVars, const R& toVars) { return makeFromRecord(2, target, seconds, &fromVars, toVars, nullptr); }
    template <std::same_as<Record> R>
    static TweenPtr fromTo(Target target, double seconds, const R& fromVars, const R& toVars, const R& options) { return makeFromRecord(2, target, seconds, &fromVars, toVars, &options); }

    // Calls fn once after `seconds` on the frame clock (never inside this call). With an owner,
    // nothing is called once the owner has been released.
    static TweenPtr delayedCall(double seconds, std::function<void()> fn, Life owner = {});
    // The runtime's form: fn(params...); killDelayedCallsTo(fn) finds it again.
    static TweenPtr delayedCall(double seconds, const Function& fn, const Args& params = {});
    static void killDelayedCallsTo(const Function& fn);

    // Kills every tween of the target, in timelines too. With complete, each jumps to its end
    // values (starting first when it had not yet) and runs its onComplete once.
    static void killTweensOf(const Target& target, bool complete = false);
    // Whether a tween of the target is running now (a delayed one that has not started is not).
    static bool isTweening(const Target& target);
    static std::vector<TweenPtr> getTweensOf(const Target& target);
    // Kills every tween, delayed call and timeline; with complete, tweens jump to their ends.
    static void killAll(bool complete = false);

    // A named numeric property for every target of class T (subclasses included when T is an
    // rt::Object class; the exact type of a shared_ptr<T> otherwise).
    template <class T>
    static void registerProperty(const std::string& name, std::function<double(const T&)> get,
                                 std::function<void(T&, double)> set) {
        detail::CastFn cast = nullptr;
        const std::type_info* type = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) cast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        else type = &typeid(T);
        detail::registerProperty(
            name, cast, type, [get = std::move(get)](void* o) { return get(*static_cast<const T*>(o)); },
            [set = std::move(set)](void* o, double v) { set(*static_cast<T*>(o), v); });
    }

    // --- one tween --------------------------------------------------------------------------
    // Jumps to the end values and runs onComplete once (nothing when already finished).
    void complete();
    double duration() const override { return duration_; }
    const Target& target() const { return target_; }
    // Whether the tween animates the property (one not yet overwritten).
    bool animates(const std::string& name) const;

    Tween(Key, Target target, double seconds, Options options);
    ~Tween() override;

private:
    struct PropTween {
        const std::string* name;
        Accessor access;
        double given = 0; // end value, or change when relative
        double from = 0; // fromTo: start value (relative: change from the current value)
        bool relative = false;
        bool fromRelative = false;
        bool hasFrom = false, hasTo = false;
        bool killed = false;
        double start = 0, change = 0, end = 0;
    };
    enum class Mode { To, From, FromTo, Call };

    static TweenPtr make(Mode mode, Target target, double seconds, const Props* fromProps, const Props& props,
                         Options options);
    static TweenPtr makeFromRecord(int mode, const Target& target, double seconds, const Record* fromVars,
                                   const Record& vars, const Record* options);
    void render(double time, bool toEnd) override;
    void init();
    void overwriteOthers();
    bool lost() const { return target_.expired() || owner_.expired(); }
    void call(const std::function<void()>& fn);
    void killProp(const std::string* name);

    Target target_;
    Life owner_;
    double duration_;
    EaseFn ease_;
    Mode mode_ = Mode::To;
    Overwrite overwrite_;
    bool inited_ = false;
    std::vector<PropTween> props_;
    std::function<void()> onStart_, onUpdate_, onComplete_;
    Function callFn_; // delayed calls of the runtime's form

    friend class Animation;
    friend struct detail::Engine;
    friend class Timeline;
};

struct TimelineOptions {
    double delay = 0;
    bool paused = false;
    std::function<void()> onStart = {}, onUpdate = {}, onComplete = {};
    Life owner = {};
};

// Animations placed on one time line: `append` puts one (or a segment of several side by side)
// after everything already there, `insert` at a given time. A timeline starts playing when it is
// made (unless paused) and completes when its last animation has ended. An animation put into a
// timeline leaves wherever it ran before and is timed by the timeline from then on. A timeline
// whose tweens' targets have all been released, or whose owner has been, ends silently.
class Timeline final : public Animation {
    struct Key {};

public:
    static TimelinePtr create(TimelineOptions options = {});
    // delay, paused, onStart, onUpdate, onComplete with their Params.
    static TimelinePtr create(const Record& vars);

    Timeline& append(const std::shared_ptr<Animation>& animation, double offset = 0);
    Timeline& append(const std::vector<std::shared_ptr<Animation>>& segment, double offset = 0);
    Timeline& insert(const std::shared_ptr<Animation>& animation, double time = 0);
    void play();
    void stop();
    bool paused() const { return paused_; }
    double duration() const override { return duration_; }
    // Seconds since the timeline's start (after its delay), as last rendered.
    double time() const { return time_ - delay_; }
    std::size_t size() const { return children_.size(); }

    Timeline(Key, TimelineOptions options);
    ~Timeline() override;

private:
    void render(double time, bool toEnd) override;
    void die() override;
    void place(const std::shared_ptr<Animation>& animation, double at);
    void detach(Animation* child);
    bool allTargetsLost() const;
    void call(const std::function<void()>& fn);

    std::vector<std::shared_ptr<Animation>> children_; // by start time
    std::vector<std::shared_ptr<Animation>> pending_;  // added while rendering
    double duration_ = 0;
    bool paused_ = false;
    double pausedAt_ = 0;
    bool rendering_ = false;
    bool resort_ = false;
    Life owner_;
    std::function<void()> onStart_, onUpdate_, onComplete_;

    friend class Animation;
    friend class Tween;
    friend struct detail::Engine;
};

// Renders every animation at the runtime clock's present time: what the Tweens step of each frame
// runs (benchmarks call it directly).
void tick();
// The number of animations the frame clock drives (those not inside a timeline), for tests.
std::size_t runningCount();

} // namespace rt::tween
