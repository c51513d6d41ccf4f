#pragma once
// Classes as values: a registry entry with name, base class and factory. Used as keys of pools and
// screen registries, for "instance of this class or a subclass", and for class-by-name lookups.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Object;
class ClassInfo;
using ClassRef = const ClassInfo*;

class ClassInfo {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;
    ClassInfo(std::string name, ClassRef base, Factory factory)
        : name_(std::move(name)), base_(base), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    // The last segment of the qualified name ("a.b::C" -> "C").
    std::string shortName() const;
    ClassRef base() const { return base_; }
    bool hasFactory() const { return static_cast<bool>(factory_); }
    // A new instance, or null when the class has no factory.
    std::shared_ptr<Object> create() const { return factory_ ? factory_() : nullptr; }
    // True for this class and each of its subclasses.
    bool isSubclassOf(ClassRef other) const;

private:
    std::string name_;
    ClassRef base_;
    Factory factory_;
};

namespace classes {
// Registers a class once; a second call with the same name returns the first entry.
ClassRef define(const std::string& name, ClassRef base, ClassInfo::Factory factory);
// Null when no class of that name is registered.
ClassRef find(const std::string& name);
std::vector<ClassRef> all();
} // namespace classes

// The class of an object (its most derived registered class).
ClassRef classOf(const Object& object);
bool isInstanceOf(const Object* object, ClassRef cls);

namespace detail {
template <class T>
ClassInfo::Factory factoryFor() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        return [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
    } else {
        return {};
    }
}
} // namespace detail

} // namespace rt

// In a class body: declares the class's registry entry and overrides classRef().
#define RT_CLASS(T)                                                                                        \
public:                                                                                                    \
    static ::rt::ClassRef staticClass();                                                                   \
    ::rt::ClassRef classRef() const override { return staticClass(); }                                     \
                                                                                                           \
private:

// In one .cpp: defines the entry under a qualified name with its base class, and registers it at start.
#define RT_DEFINE_CLASS(T, NAME, BASE)                                                                     \
    ::rt::ClassRef T::staticClass() {                                                                      \
        static ::rt::ClassRef c = ::rt::classes::define(NAME, BASE::staticClass(), ::rt::detail::factoryFor<T>()); \
        return c;                                                                                          \
    }                                                                                                      \
    RT_CLASS_REGISTER_AT_START(T, __COUNTER__)

#define RT_CLASS_CONCAT_(a, b) a##b
#define RT_CLASS_CONCAT(a, b) RT_CLASS_CONCAT_(a, b)
#define RT_CLASS_REGISTER_AT_START(T, N)                                                                   \
    namespace {                                                                                            \
    [[maybe_unused]] const ::rt::ClassRef RT_CLASS_CONCAT(rtClassRegistration_, N) = T::staticClass();     \
    }
