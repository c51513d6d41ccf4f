#include "display/MovieClip.h"

#include <algorithm>
#include <cctype>

#include "core/Error.h"
#include "core/Log.h"
#include "core/ScratchVector.h"
#include "runtime/Runtime.h"

namespace rt {

RT_DEFINE_CLASS(MovieClip, "flash.display::MovieClip", Sprite)

namespace {

// Every playing clip, by creation order. Never destroyed: the runtime's hook may outlive statics.
struct ClipRegistry {
    std::map<std::uint64_t, MovieClip*> playing;
    std::vector<std::pair<std::uint64_t, MovieClip*>> spare; // the last pass's snapshot, reused
    std::uint64_t nextSeq = 1;
    Runtime* hooked = nullptr;
    Runtime* queuedFor = nullptr; // an install waits in that runtime's callLater queue
};

ClipRegistry& registry() {
    static auto* r = new ClipRegistry;
    return *r;
}

// Clear the registry's notes of a runtime when that runtime drops its hooks or queued calls.
struct HookGuard {
    Runtime* runtime;
    ~HookGuard() {
        if (registry().hooked == runtime) registry().hooked = nullptr;
    }
};
struct QueueGuard {
    Runtime* runtime;
    ~QueueGuard() {
        if (registry().queuedFor == runtime) registry().queuedFor = nullptr;
    }
};

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

MovieClip::MovieClip() : MovieClip(std::vector<Frame>{}) {}

MovieClip::MovieClip(std::vector<Frame> frames, const std::string& sceneName) : sceneName_(sceneName) {
    seq_ = registry().nextSeq++;
    frames_ = std::move(frames);
    if (frames_.empty()) frames_.emplace_back();
    enterFrame(1, false);
    playing_ = true;
    updatePlaying();
}

MovieClip::~MovieClip() { registry().playing.erase(seq_); }

void MovieClip::setFrames(std::vector<Frame> frames) {
    frames_ = std::move(frames);
    if (frames_.empty()) frames_.emplace_back();
    int f = std::clamp(current_, 1, totalFrames());
    enterFrame(f, false);
    updatePlaying();
}

void MovieClip::addFrameLabel(int frame, const std::string& label) {
    if (frame < 1 || frame > totalFrames() || label.empty()) return;
    if (frames_[size_t(frame - 1)].label.empty()) frames_[size_t(frame - 1)].label = label;
    else extraLabels_.push_back({label, frame});
}

// --- labels --------------------------------------------------------------------------------------

std::vector<FrameLabel> MovieClip::currentLabels() const {
    std::vector<FrameLabel> out;
    for (size_t i = 0; i < frames_.size(); ++i)
        if (!frames_[i].label.empty()) out.push_back({frames_[i].label, int(i) + 1});
    for (auto& l : extraLabels_) out.push_back(l);
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return out;
}

std::string MovieClip::currentFrameLabel() const {
    for (auto& l : currentLabels())
        if (l.frame == current_) return l.name;
    return "";
}

std::string MovieClip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    for (auto& l : currentLabels()) {
        if (l.frame > current_) break;
        if (l.frame > bestFrame) best = l.name, bestFrame = l.frame; // the first label of a frame wins
    }
    return best;
}

Scene MovieClip::currentScene() const { return {sceneName_, totalFrames(), currentLabels()}; }

namespace {
[[noreturn]] void labelNotFound(const std::string& label, const std::string& scene) {
    throw ArgumentError("Error #2109: Frame label " + label + " not found in scene " + scene + ".", 2109);
}
} // namespace

int MovieClip::frameOf(const std::string& label) const {
    for (auto& l : currentLabels())
        if (l.name == label) return l.frame;
    // A frame number written as text.
    if (!allDigits(label)) labelNotFound(label, sceneName_);
    return std::stoi(label.size() > 9 ? "999999999" : label);
}

// --- playhead ------------------------------------------------------------------------------------

void MovieClip::play() {
    playing_ = true;
    updatePlaying();
}

void MovieClip::stop() {
    playing_ = false;
    updatePlaying();
}

void MovieClip::goTo(int frame, bool play) {
    if (frame < 1) labelNotFound(std::to_string(frame), sceneName_);
    playing_ = play;
    updatePlaying();
    enterFrame(std::min(frame, totalFrames()), true);
}

void MovieClip::gotoAndPlay(int frame) { goTo(frame, true); }
void MovieClip::gotoAndStop(int frame) { goTo(frame, false); }
void MovieClip::gotoAndPlay(const std::string& label) { goTo(frameOf(label), true); }
void MovieClip::gotoAndStop(const std::string& label) { goTo(frameOf(label), false); }

void MovieClip::nextFrame() {
    playing_ = false;
    updatePlaying();
    if (current_ < totalFrames()) enterFrame(current_ + 1, true);
}

void MovieClip::prevFrame() {
    playing_ = false;
    updatePlaying();
    if (current_ > 1) enterFrame(current_ - 1, true);
}

void MovieClip::addFrameScript(int frameIndex0, std::function<void()> script) {
    if (frameIndex0 < 0) return;
    if (script) scripts_[frameIndex0] = std::move(script);
    else scripts_.erase(frameIndex0);
}

void MovieClip::advance() {
    if (!playing_ || totalFrames() <= 1) return;
    enterFrame(current_ >= totalFrames() ? 1 : current_ + 1, true);
}

void MovieClip::enterFrame(int frame, bool runScript) {
    auto keep = weak_from_this().lock();
    current_ = frame;
    const Frame& f = frames_[size_t(frame - 1)];

    // Scratch lists: a clip playing through its frames allocates nothing once they have grown.
    ScratchVector<std::shared_ptr<DisplayObject>> wantedLease, oldLease;
    auto& wanted = *wantedLease;
    std::map<std::string, std::shared_ptr<DisplayObject>> keyed;
    for (const FrameChild& fc : f.children) {
        std::shared_ptr<DisplayObject> inst = fc.object;
        if (!inst && fc.factory) {
            if (!fc.key.empty()) {
                auto it = keyed_.find(fc.key);
                if (it != keyed_.end()) inst = it->second;
            }
            if (!inst) inst = fc.factory();
            if (inst && !fc.key.empty()) keyed[fc.key] = inst;
        }
        if (!inst || std::find(wanted.begin(), wanted.end(), inst) != wanted.end()) continue;
        if (!fc.name.empty()) inst->setName(fc.name);
        wanted.push_back(inst);
    }
    // A listener of the children added or removed below may move the playhead (a nested entry).
    // Until this frame is in place, its children and the old ones all count as shown, so that such
    // an entry clears them all away; this one then stops where it is.
    const std::uint64_t entry = ++entries_;
    auto& old = *oldLease;
    old.assign(timeline_.begin(), timeline_.end());
    for (auto& inst : wanted)
        if (std::find(timeline_.begin(), timeline_.end(), inst) == timeline_.end()) timeline_.push_back(inst);
    for (auto& [key, inst] : keyed) keyed_[key] = inst;

    // Timeline children that this frame does not show go; children added by code stay.
    for (auto& o : old) {
        if (std::find(wanted.begin(), wanted.end(), o) != wanted.end() || o->parentPtr() != this) continue;
        removeChildInternal(getChildIndex(o.get()));
        if (entries_ != entry) return;
    }
    int insertAt = 0;
    for (auto& inst : wanted) {
        if (inst->parentPtr() == this) {
            insertAt = getChildIndex(inst.get()) + 1;
            continue;
        }
        addChildInternal(inst, std::min(insertAt, numChildren()));
        if (entries_ != entry) return;
        if (inst->parentPtr() == this) insertAt = getChildIndex(inst.get()) + 1;
    }
    timeline_.swap(wanted); // the old list's storage goes back to the pool
    if (!keyed.empty() || !keyed_.empty()) keyed_ = std::move(keyed);

    if (runScript) {
        auto it = scripts_.find(frame - 1);
        if (it != scripts_.end()) {
            auto script = it->second; // the script may replace itself
            script();
        }
    }
}

// --- the runtime's EnterFrame step ---------------------------------------------------------------

void MovieClip::updatePlaying() {
    auto& r = registry();
    if (playing_ && totalFrames() > 1) {
        r.playing[seq_] = this;
        ensureHook();
    } else {
        r.playing.erase(seq_);
    }
}

void MovieClip::ensureHook() {
    auto& r = registry();
    Runtime* rt = Runtime::current();
    if (!rt || r.hooked == rt || r.queuedFor == rt) return;
    // Installed between steps: the runtime may be walking its hooks right now.
    r.queuedFor = rt;
    auto queued = std::make_shared<QueueGuard>(QueueGuard{rt});
    rt->callLater([rt, queued] {
        auto& reg = registry();
        reg.queuedFor = nullptr;
        if (Runtime::current() != rt || reg.hooked == rt) return;
        auto guard = std::make_shared<HookGuard>(HookGuard{rt});
        rt->addHook(Runtime::Step::EnterFrame, [guard] { tickAll(); });
        reg.hooked = rt;
    });
}

void MovieClip::tickAll() {
    auto& r = registry();
    if (r.playing.empty()) return;
    // Clips that start playing during this pass wait for the next frame. A pass inside a frame script
    // finds no spare and makes its own.
    auto snapshot = std::move(r.spare);
    snapshot.assign(r.playing.begin(), r.playing.end());
    for (auto& [seq, clip] : snapshot) {
        auto it = r.playing.find(seq);
        if (it == r.playing.end() || it->second != clip) continue;
        auto keep = clip->weak_from_this().lock();
        if (!keep) continue;
        try {
            clip->advance();
        } catch (const std::exception& e) {
            log::error(std::string("uncaught error in a frame script: ") + e.what());
        } catch (...) {
            log::error("uncaught error in a frame script");
        }
    }
    snapshot.clear();
    r.spare = std::move(snapshot);
}

} // namespace rt
