/*
 * Turns a property name on a target into a pair of plain functions, one reading and one writing a
 * double, plus the pointers they need, so a running tween does no lookup by name. resolve() tries
 * the registered properties first, then one of two built-in tables picked by the kind of display
 * object, and at last a dynamic property of the Object. The name pool and the registry are shared
 * by the whole program and are never destroyed, since accessors keep raw pointers into them. Life
 * supplies the weak references that tell when a target or an owner is gone.
 */
#include "tween/Target.h"

#include <deque>
#include <unordered_set>

#include "core/Error.h"
#include "display/DisplayObject.h"
#include "gpu/DisplayObject.h"

namespace rt::tween {

Life::Life(const Object& object) : set_(true) {
    // A shared_ptr owner, when there is one, lets a tween keep the object alive while it works.
    if (auto w = object.weak_from_this(); !w.expired()) weak_ = w;
    else weak_ = object.lifeToken();
}

// A null pointer leaves the Life empty, and an empty Life never counts as expired: "no object
// given" and "object gone" stay two different states.
Life::Life(const Object* object) {
    if (object) *this = Life(*object);
}

std::shared_ptr<const void> Life::lock() const {
    // The aliasing constructor makes a handle that owns nothing but compares as non-null. Callers
    // can thus test one thing: null means the object existed and has died.
    if (!set_) return std::shared_ptr<const void>(std::shared_ptr<const void>(), this);
    return weak_.lock();
}

namespace detail {

namespace {

// One registered property. An Object target is matched through cast, any other target through
// type, so an entry serves only the kind of target whose field is set.
struct Registered {
    const std::string* name;
    CastFn cast;                // Object classes: dynamic_cast to the class, null when not one
    const std::type_info* type; // other classes: the exact static type
    std::function<double(void*)> get;
    std::function<void(void*, double)> set;
};

// Entries are never removed: live tweens point at them. A later registration of a name wins.
std::deque<Registered>& registry() {
    static auto* r = new std::deque<Registered>();
    return *r;
}

// The context is the Registered entry itself. These two wrappers fit its std::functions to the
// plain function pointers an Accessor holds.
double registeredGet(void* o, const void* c) { return static_cast<const Registered*>(c)->get(o); }
void registeredSet(void* o, double v, const void* c) { static_cast<const Registered*>(c)->set(o, v); }

// Adapts a getter and setter pair to the Accessor signature. The void pointer must have been made
// from a T*, not from a pointer to a base or derived class, because static_cast from void* adjusts
// nothing; resolve() keeps to this by storing the result of its dynamic_cast.
template <class T, double (T::*Get)() const, void (T::*Set)(double)>
struct Member {
    static double get(void* o, const void*) { return (static_cast<T*>(o)->*Get)(); }
    static void set(void* o, double v, const void*) { (static_cast<T*>(o)->*Set)(v); }
};

struct Builtin {
    const char* name;
    double (*get)(void*, const void*);
    void (*set)(void*, double, const void*);
};

using G = gpu::DisplayObject;
constexpr Builtin GPU[] = {
    {"x", Member<G, &G::x, &G::setX>::get, Member<G, &G::x, &G::setX>::set},
    {"y", Member<G, &G::y, &G::setY>::get, Member<G, &G::y, &G::setY>::set},
    {"pivotX", Member<G, &G::pivotX, &G::setPivotX>::get, Member<G, &G::pivotX, &G::setPivotX>::set},
    {"pivotY", Member<G, &G::pivotY, &G::setPivotY>::get, Member<G, &G::pivotY, &G::setPivotY>::set},
    {"scaleX", Member<G, &G::scaleX, &G::setScaleX>::get, Member<G, &G::scaleX, &G::setScaleX>::set},
    {"scaleY", Member<G, &G::scaleY, &G::setScaleY>::get, Member<G, &G::scaleY, &G::setScaleY>::set},
    {"skewX", Member<G, &G::skewX, &G::setSkewX>::get, Member<G, &G::skewX, &G::setSkewX>::set},
    {"skewY", Member<G, &G::skewY, &G::setSkewY>::get, Member<G, &G::skewY, &G::setSkewY>::set},
    {"rotation", Member<G, &G::rotation, &G::setRotation>::get, Member<G, &G::rotation, &G::setRotation>::set},
    {"alpha", Member<G, &G::alpha, &G::setAlpha>::get, Member<G, &G::alpha, &G::setAlpha>::set},
    {"width", Member<G, &G::width, &G::setWidth>::get, Member<G, &G::width, &G::setWidth>::set},
    {"height", Member<G, &G::height, &G::setHeight>::get, Member<G, &G::height, &G::setHeight>::set},
};

using D = rt::DisplayObject;

// A classic object without a scrollRect starts from one over its own content, from 0, 0.
Rectangle scrollRectOf(const D& d) {
    if (auto r = d.scrollRect()) return *r;
    Rectangle b = d.getBounds(&d);
    return Rectangle(0, 0, b.right(), b.bottom());
}

// Tweens one field of a rectangle that can only be replaced whole. Each write reads the current
// rectangle, changes its own field and sets it back, so tweens of x and width on one object do not
// undo each other. With content bounds from -10 to 100 across and no scrollRect yet, the first
// write starts from x 0 and width 100.
template <double Rectangle::*Field>
struct ScrollRect {
    static double get(void* o, const void*) { return scrollRectOf(*static_cast<D*>(o)).*Field; }
    static void set(void* o, double v, const void*) {
        auto* d = static_cast<D*>(o);
        Rectangle r = scrollRectOf(*d);
        r.*Field = v;
        d->setScrollRect(r);
    }
};

constexpr Builtin CLASSIC[] = {
    {"x", Member<D, &D::x, &D::setX>::get, Member<D, &D::x, &D::setX>::set},
    {"y", Member<D, &D::y, &D::setY>::get, Member<D, &D::y, &D::setY>::set},
    {"scaleX", Member<D, &D::scaleX, &D::setScaleX>::get, Member<D, &D::scaleX, &D::setScaleX>::set},
    {"scaleY", Member<D, &D::scaleY, &D::setScaleY>::get, Member<D, &D::scaleY, &D::setScaleY>::set},
    {"rotation", Member<D, &D::rotation, &D::setRotation>::get, Member<D, &D::rotation, &D::setRotation>::set},
    {"alpha", Member<D, &D::alpha, &D::setAlpha>::get, Member<D, &D::alpha, &D::setAlpha>::set},
    {"width", Member<D, &D::width, &D::setWidth>::get, Member<D, &D::width, &D::setWidth>::set},
    {"height", Member<D, &D::height, &D::setHeight>::get, Member<D, &D::height, &D::setHeight>::set},
    {"scrollRect.x", ScrollRect<&Rectangle::x>::get, ScrollRect<&Rectangle::x>::set},
    {"scrollRect.y", ScrollRect<&Rectangle::y>::get, ScrollRect<&Rectangle::y>::set},
    {"scrollRect.width", ScrollRect<&Rectangle::width>::get, ScrollRect<&Rectangle::width>::set},
    {"scrollRect.height", ScrollRect<&Rectangle::height>::get, ScrollRect<&Rectangle::height>::set},
};

template <std::size_t N>
const Builtin* find(const Builtin (&table)[N], const std::string& name) {
    for (const Builtin& b : table)
        if (name == b.name) return &b;
    return nullptr;
}

// Context: the interned name.
double dynamicGet(void* o, const void* c) {
    Value v = static_cast<Object*>(o)->getProp(*static_cast<const std::string*>(c));
    return v.isUndefined() ? 0 : v.toNumber();
}
void dynamicSet(void* o, double v, const void* c) {
    static_cast<Object*>(o)->setProp(*static_cast<const std::string*>(c), Value(v));
}

} // namespace

// References to the elements of an unordered_set survive rehashing, so the returned address stays
// valid and equal names give equal pointers.
const std::string* intern(const std::string& name) {
    static auto* names = new std::unordered_set<std::string>();
    return &*names->insert(name).first;
}

void registerProperty(const std::string& name, CastFn cast, const std::type_info* type,
                      std::function<double(void*)> get, std::function<void(void*, double)> set) {
    if (!get || !set) throw ArgumentError("registerProperty: \"" + name + "\" needs a getter and a setter");
    registry().push_back(Registered{intern(name), cast, type, std::move(get), std::move(set)});
}

// Fixes the access path for good: an accessor made here keeps its entry even if the same name is
// registered again later. The object pointer in it is raw, so the caller has to check the target's
// Life before each use.
Accessor resolve(const Target& target, const std::string& name) {
    const std::string* key = intern(name);
    auto& reg = registry();
    // Walks from newest to oldest, which is what lets a later registration win. An entry whose
    // class does not fit is passed over, so one name may be registered for several classes.
    for (auto it = reg.rbegin(); it != reg.rend(); ++it) {
        if (it->name != key) continue;
        void* object = nullptr;
        if (target.object() && it->cast) object = it->cast(target.object());
        else if (!target.object() && it->type && target.type() && *it->type == *target.type()) object = target.raw();
        if (object) return Accessor{registeredGet, registeredSet, object, &*it};
    }
    if (Object* o = target.object()) {
        // The two tables exclude each other: a GPU object is never looked up in the classic one. A
        // name missing from the chosen table falls through to the dynamic property below, so for
        // an Object target an unknown name does not throw.
        if (auto* g = dynamic_cast<gpu::DisplayObject*>(o)) {
            if (const Builtin* b = find(GPU, name)) return Accessor{b->get, b->set, g, nullptr};
        } else if (auto* d = dynamic_cast<rt::DisplayObject*>(o)) {
            if (const Builtin* b = find(CLASSIC, name)) return Accessor{b->get, b->set, d, nullptr};
        }
        return Accessor{dynamicGet, dynamicSet, o, key};
    }
    throw ArgumentError("tween: the target has no numeric property \"" + name + "\"");
}

} // namespace detail

} // namespace rt::tween
