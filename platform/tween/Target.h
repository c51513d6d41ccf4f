#pragma once
// What a tween animates and how it reaches a numeric property by name.
//
// A Target holds its object weakly: a shared_ptr is kept as a weak_ptr; an rt::Object given by
// reference or pointer is held through its own weak_from_this (or its life token when no
// shared_ptr owns it). Once the object is gone every tween of it ends without calling back.
//
// Property names, looked up once when a tween is made:
//   1. names registered for the target's class with Tween::registerProperty;
//   2. the GPU layer's display objects: x, y, pivotX, pivotY, scaleX, scaleY, skewX, skewY,
//      rotation (radians), alpha, width, height;
//   3. the classic display objects: x, y, scaleX, scaleY, rotation (degrees), alpha, width, height,
//      and scrollRect.x, scrollRect.y, scrollRect.width, scrollRect.height (an object without a
//      scrollRect starts from one over its own bounds, from 0, 0);
//   4. any other name on an rt::Object: a dynamic property, read as a number (unset reads 0).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/Object.h"

namespace rt::tween {

// A weak reference that tells whether something is still alive. An empty Life never expires.
class Life {
public:
    Life() = default;
    Life(const Object& object);
    Life(const Object* object);
    template <class T>
    Life(const std::shared_ptr<T>& p) : weak_(p), set_(p != nullptr) {}
    template <class T>
    Life(const std::weak_ptr<T>& p) : weak_(p), set_(true) {}

    bool empty() const { return !set_; }
    bool expired() const { return set_ && weak_.expired(); }
    // Keeps the object alive while a tween works on it (null when expired; empty Lives give a
    // dummy non-null handle).
    std::shared_ptr<const void> lock() const;

private:
    std::weak_ptr<const void> weak_;
    bool set_ = false;
};

class Target {
public:
    Target() = default;
    template <class T>
    Target(const std::shared_ptr<T>& p) : life_(p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            object_ = p.get();
            key_ = object_;
        } else {
            raw_ = const_cast<std::remove_const_t<T>*>(p.get());
            key_ = raw_;
            type_ = &typeid(T);
        }
    }
    Target(Object& object) : life_(object), object_(&object), key_(&object) {}
    Target(Object* object) : life_(object), object_(object), key_(object) {}

    bool empty() const { return key_ == nullptr; }
    bool expired() const { return life_.expired(); }
    // Identity of the object (what killTweensOf and overwriting compare).
    const void* key() const { return key_; }
    Object* object() const { return object_; }
    const Life& life() const { return life_; }

    void* raw() const { return raw_; }
    const std::type_info* type() const { return type_; }

private:
    Life life_;
    Object* object_ = nullptr;
    void* raw_ = nullptr; // non-Object targets
    const void* key_ = nullptr;
    const std::type_info* type_ = nullptr;
};

// How a tween reads and writes one numeric property of its target (found once, used every frame).
struct Accessor {
    double (*get)(void* object, const void* context) = nullptr;
    void (*set)(void* object, double value, const void* context) = nullptr;
    void* object = nullptr;
    const void* context = nullptr;

    double read() const { return get(object, context); }
    void write(double v) const { set(object, v, context); }
};

namespace detail {
using CastFn = void* (*)(Object*);
void registerProperty(const std::string& name, CastFn cast, const std::type_info* type,
                      std::function<double(void*)> get, std::function<void(void*, double)> set);
// Throws rt::ArgumentError when the target has no numeric property of that name.
Accessor resolve(const Target& target, const std::string& name);
// One stable copy of every property name, so names compare by address.
const std::string* intern(const std::string& name);
} // namespace detail

} // namespace rt::tween
