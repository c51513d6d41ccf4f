/*
 * Answers what is visible, what can be touched and where to press on two display trees, and writes
 * both trees out as text. Classic and Gpu offer the same static calls for their own layer, and the
 * templates for walking, finding, collecting and dumping are built on those. StageQuery runs them
 * on the classic stage first and then on the GPU stage if there is one. findTouchable judges by
 * flags and bounds alone, so its Found goes on to pressPoint, which asks the stage's own hit test
 * for a point that really reaches the object.
 */
#include "StageQuery.h"

#include <cmath>
#include <sstream>

#include "core/Class.h"
#include "core/Utf.h"
#include "device/NativeAlert.h"
#include "display/DisplayObjectContainer.h"
#include "display/InteractiveObject.h"
#include "display/TextField.h"
#include "gpu/DisplayObjectContainer.h"
#include "gpu/TextField.h"

namespace app {

namespace {

// The two layers' trees differ in a few calls; the walks below are written once over these.
struct Classic {
    using Object = rt::DisplayObject;
    using Container = rt::DisplayObjectContainer;
    // Null means the object cannot have children. Otherwise the pointer leads into the container's
    // own list, so it must not be kept while the tree changes.
    static const std::vector<std::shared_ptr<Object>>* children(const Object& o) {
        auto* c = dynamic_cast<const Container*>(&o);
        return c ? &c->children() : nullptr;
    }
    // A mask is not drawn and takes no input.
    static bool skipped(const Object& o) { return o.maskOwner() != nullptr; }
    // The object needs its own mouseEnabled, and each ancestor needs mouseChildren. The loop
    // starts at the parent because an object's own mouseChildren concerns only what lies below it.
    static bool touchable(const Object& o) {
        auto* io = dynamic_cast<const rt::InteractiveObject*>(&o);
        if (!io || !io->mouseEnabled()) return false;
        for (auto* p = o.parentPtr(); p; p = p->parentPtr())
            if (!p->mouseChildren()) return false;
        return true;
    }
    static rt::render::RectF bounds(const Object& o, const Object& stage) {
        auto r = o.getBounds(&stage);
        return {r.x, r.y, r.width, r.height};
    }
    // No value means "not a text field", which callers must keep apart from a field whose text is
    // empty.
    static std::optional<std::string> text(const Object& o) {
        auto* t = dynamic_cast<const rt::TextField*>(&o);
        if (!t) return std::nullopt;
        std::string s = t->text();
        // One star for each UTF-16 unit, not each byte: "né" is three bytes in UTF-8 but shows two
        // stars.
        if (t->displayAsPassword()) s = std::string(rt::utf::length16(s), '*');
        return s;
    }
    static double rotation(const Object& o) { return o.rotation(); }
};

struct Gpu {
    using Object = rt::gpu::DisplayObject;
    using Container = rt::gpu::DisplayObjectContainer;
    static const std::vector<std::shared_ptr<Object>>* children(const Object& o) {
        auto* c = dynamic_cast<const Container*>(&o);
        return c ? &c->children() : nullptr;
    }
    static bool skipped(const Object&) { return false; }
    // One flag serves for the object and everything below it, so the walk starts at the object
    // itself and a single false on the way up blocks it.
    static bool touchable(const Object& o) {
        for (const Object* p = &o; p; p = p->parentPtr())
            if (!p->touchable()) return false;
        return true;
    }
    static rt::render::RectF bounds(const Object& o, const Object& stage) { return o.getBounds(&stage); }
    static std::optional<std::string> text(const Object& o) {
        auto* t = dynamic_cast<const rt::gpu::TextField*>(&o);
        if (!t) return std::nullopt;
        return t->text();
    }
    // Converted from radians so that dump gives degrees for both layers: a quarter turn, pi / 2,
    // becomes 90.
    static double rotation(const Object& o) { return o.rotation() * 180 / M_PI; }
};

// Looks at the object alone. Hidden ancestors are covered by walkTopmost, which does not go below
// an object that fails this test.
template <class L>
bool shown(const typename L::Object& o) {
    return o.visible() && o.alpha() > 0 && !L::skipped(o);
}

// Names are gathered from the object upwards and joined in reverse. The loop stops at the object
// without a parent, so the stage is not named: an "ok" inside an unnamed Sprite inside "home"
// gives "home/<Sprite>/ok", and the stage itself gives "".
template <class L>
std::string pathFrom(const typename L::Object& o) {
    std::vector<std::string> parts;
    for (const typename L::Object* p = &o; p && p->parentPtr(); p = p->parentPtr())
        parts.push_back(p->name().empty() ? "<" + rt::classOf(*p)->shortName() + ">" : p->name());
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    return out;
}

// The comparisons are strict, so a rectangle that only touches the edge is outside: on a screen
// 100 wide, one that starts at x = 100 does not count.
bool onScreen(const rt::render::RectF& r, const rt::render::RectF& screen) {
    return r.x < screen.right() && r.right() > screen.x && r.y < screen.bottom() && r.bottom() > screen.y;
}

// Topmost first: later children before earlier ones, children before their parent. Only shown
// objects are entered.
template <class L, class F>
bool walkTopmost(const std::shared_ptr<typename L::Object>& o, F& f) {
    if (!shown<L>(*o)) return false;
    if (auto* kids = L::children(*o)) {
        auto copy = *kids; // a visitor must not see the list change under it
        for (auto it = copy.rbegin(); it != copy.rend(); ++it)
            if (walkTopmost<L>(*it, f)) return true;
    }
    // The object comes after its children. A true from the visitor passes up through all the calls
    // and ends the walk; false lets it go on.
    return f(o);
}

template <class L>
std::optional<Found> findIn(const std::shared_ptr<typename L::Object>& stage, const std::string& name,
                            const rt::render::RectF& screen) {
    std::optional<Found> found;
    auto visit = [&](const std::shared_ptr<typename L::Object>& o) {
        // The stage is passed over even if it bears the name. The cheap tests come before the
        // bounds are worked out.
        if (o == stage || o->name() != name || !L::touchable(*o)) return false;
        auto b = L::bounds(*o, *stage);
        // An empty or off-screen match does not end the search, so another object of the same name
        // further down can still be found.
        if (b.empty() || !onScreen(b, screen)) return false;
        found = Found{};
        // This has to be decided at compile time: o has a different pointer type for each layer,
        // and the branch for the other layer would not compile.
        if constexpr (std::is_same_v<L, Classic>) found->classic = o;
        else found->gpu = o;
        found->bounds = b;
        found->path = pathFrom<L>(*o);
        return true;
    };
    walkTopmost<L>(stage, visit);
    return found;
}

template <class L>
void textsIn(const std::shared_ptr<typename L::Object>& stage, const rt::render::RectF& screen,
             std::vector<std::string>& out) {
    auto visit = [&](const std::shared_ptr<typename L::Object>& o) {
        if (auto t = L::text(*o)) {
            if (!t->empty() && onScreen(L::bounds(*o, *stage), screen)) out.push_back(*t);
        }
        // Never stops the walk, since all texts are wanted.
        return false;
    };
    walkTopmost<L>(stage, visit);
}

std::string number(double v) {
    double r = std::round(v * 100) / 100;
    std::ostringstream s;
    // Rounding -0.001 gives a negative zero, which would print as "-0"; the test turns it into a
    // plain 0.
    s << (r == 0 ? 0.0 : r);
    return s.str();
}

// Unlike walkTopmost, this goes into hidden objects and masks as well, and it lists children in
// their stored order, so the lowest one comes first.
template <class L>
void dumpIn(const typename L::Object& o, int depth, std::string& out) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + rt::classOf(o)->shortName();
    if (!o.name().empty()) out += " " + o.name();
    out += " (" + number(o.x()) + ", " + number(o.y()) + ")";
    // The small limit keeps rounding noise, such as that from the radian conversion, from showing
    // as a rotation.
    if (double r = L::rotation(o); std::abs(r) > 1e-9) out += " rot " + number(r);
    // Marks only the object's own state; the children of a hidden object are listed without the
    // word unless they are hidden themselves.
    if (!o.visible() || o.alpha() <= 0) out += " hidden";
    if (L::skipped(o)) out += " mask";
    if (auto t = L::text(o)) {
        std::string oneLine;
        // Line breaks become spaces because the dump gives each object exactly one line.
        for (char c : *t) oneLine += (c == '\n' || c == '\r') ? ' ' : c;
        out += " \"" + oneLine + "\"";
    }
    out += "\n";
    if (auto* kids = L::children(o))
        for (const auto& k : *kids) dumpIn<L>(*k, depth + 1, out);
}

} // namespace

// gpu_ is tested before it is used, but the queries use stage_ without a test, so stage must not
// be null.
StageQuery::StageQuery(std::shared_ptr<rt::Stage> stage, std::shared_ptr<rt::gpu::Stage> gpu)
    : stage_(std::move(stage)), gpu_(std::move(gpu)) {}

std::optional<Found> StageQuery::findTouchable(const std::string& name) const {
    rt::render::RectF screen{0, 0, double(stage_->stageWidth()), double(stage_->stageHeight())};
    // A match on the classic stage wins even when the GPU layer has an object of the same name.
    // Each layer is measured against its own stage size.
    if (auto f = findIn<Classic>(std::static_pointer_cast<rt::DisplayObject>(stage_), name, screen)) return f;
    if (gpu_) {
        rt::render::RectF gpuScreen{0, 0, double(gpu_->stageWidth()), double(gpu_->stageHeight())};
        return findIn<Gpu>(std::static_pointer_cast<rt::gpu::DisplayObject>(gpu_), name, gpuScreen);
    }
    return std::nullopt;
}

std::vector<std::string> StageQuery::visibleTexts() const {
    std::vector<std::string> out;
    // The native alert lies above both layers.
    if (auto* layer = rt::NativeAlert::layer()) {
        // The order is title, message, buttons, and then the texts of the layers, to keep the
        // topmost first.
        if (auto* a = layer->current()) {
            for (const auto* s : {&a->title, &a->message})
                if (!s->empty()) out.push_back(*s);
            for (const auto& b : a->buttons) out.push_back(b);
        }
    }
    textsIn<Classic>(std::static_pointer_cast<rt::DisplayObject>(stage_),
                     {0, 0, double(stage_->stageWidth()), double(stage_->stageHeight())}, out);
    if (gpu_)
        textsIn<Gpu>(std::static_pointer_cast<rt::gpu::DisplayObject>(gpu_),
                     {0, 0, double(gpu_->stageWidth()), double(gpu_->stageHeight())}, out);
    return out;
}

std::string StageQuery::dump() const {
    std::string out;
    dumpIn<Classic>(*stage_, 0, out);
    if (gpu_) {
        out += "gpu:\n";
        dumpIn<Gpu>(*gpu_, 0, out);
    }
    return out;
}

std::string StageQuery::pressPath(double x, double y) const {
    // An open alert takes the press before either layer, so neither is asked.
    if (auto* layer = rt::NativeAlert::layer(); layer && layer->isOpen()) return "alert";
    std::string out = "stage";
    auto target = stage_->hitTarget(x, y);
    // No hit and a hit on the stage itself both leave "stage". The GPU layer is asked in either
    // case, so a result can read "home/ok + gpu list/row".
    if (target && target.get() != stage_.get()) out = pathOf(*target);
    if (gpu_) {
        auto hit = gpu_->hitTest({x, y}, true);
        if (hit && hit.get() != gpu_.get()) out += " + gpu " + pathOf(*hit);
    }
    return out;
}

std::pair<double, double> StageQuery::pressPoint(const Found& found) const {
    auto reaches = [&](double x, double y) {
        if (found.classic) {
            auto hit = stage_->hitTarget(x, y);
            // The hit test may return something inside the wanted object, such as its label, so
            // the parents are followed up until the object is met.
            for (const rt::DisplayObject* p = hit.get(); p; p = p->parentPtr())
                if (p == found.classic.get()) return true;
            return false;
        }
        if (!gpu_) return false;
        auto hit = gpu_->hitTest({x, y}, true);
        for (const rt::gpu::DisplayObject* p = hit.get(); p; p = p->parentPtr())
            if (p == found.gpu.get()) return true;
        return false;
    };
    const auto& b = found.bounds;
    double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    // The centre is tried first and settles most plain buttons with a single hit test.
    if (reaches(cx, cy)) return {cx, cy};
    constexpr int kGrid = 16;
    std::optional<std::pair<double, double>> best;
    double bestDistance = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            // The 0.5 puts each sample in the middle of its cell and so off the edges: for a width
            // of 160 starting at 0, x runs 5, 15 and so on up to 155.
            double x = b.x + b.w * (i + 0.5) / kGrid, y = b.y + b.h * (j + 0.5) / kGrid;
            double d = std::hypot(x - cx, y - cy);
            // The distance is compared first, so the hit test runs only for points that would
            // improve the result. On equal distance the earlier point stays.
            if ((!best || d < bestDistance) && reaches(x, y)) {
                best = {x, y};
                bestDistance = d;
            }
        }
    // If no sample reaches the object, the centre is returned all the same, so the result alone
    // does not prove that a press will arrive.
    return best.value_or(std::pair{cx, cy});
}

std::string StageQuery::pathOf(const rt::DisplayObject& object) { return pathFrom<Classic>(object); }
std::string StageQuery::pathOf(const rt::gpu::DisplayObject& object) { return pathFrom<Gpu>(object); }

} // namespace app
