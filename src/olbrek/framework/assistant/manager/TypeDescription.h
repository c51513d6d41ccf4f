#pragma once
// What AssetUtil knows of an object's type: its declared variables and its accessor properties,
// each with a name, a declared type and a way to read and write it on an instance. C++ has no
// reflection, so a class lists its members once (TypeDescription::of<C>()...) and returns the
// description from IDescribable::describeType().
//
// Declared types use the runtime's names: "Number", "int", "uint", "Boolean", "String", "*"
// (untyped), "Array", "Object", or a registered class's qualified name ("flash.display::MovieClip").
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Object.h"
#include "core/Value.h"

namespace olbrek::framework::assistant::manager {

struct MemberInfo {
    std::string name;
    std::string type;
    bool readable = true;
    bool writable = true;
    std::function<rt::Value(rt::Object&)> get;
    std::function<void(rt::Object&, const rt::Value&)> set;
};

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};

template <class T>
std::string typeName() {
    if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, unsigned>) return "uint";
    else if constexpr (std::is_arithmetic_v<T>) return "Number";
    else if constexpr (std::is_same_v<T, std::string>) return "String";
    else if constexpr (std::is_same_v<T, rt::Array>) return "Array";
    else if constexpr (std::is_same_v<T, rt::Record>) return "Object";
    else if constexpr (std::is_same_v<T, rt::Value>) return "*";
    else if constexpr (IsSharedPtr<T>::value) return IsSharedPtr<T>::element::staticClass()->name();
    else static_assert(sizeof(T) == 0, "unsupported member type");
}

template <class T>
rt::Value toValue(const T& v) {
    if constexpr (IsSharedPtr<T>::value) return v ? rt::Value(v) : rt::Value::null();
    else return rt::Value(v);
}

template <class T>
T fromValue(const rt::Value& v) {
    if constexpr (std::is_same_v<T, bool>) return v.toBoolean();
    else if constexpr (std::is_same_v<T, int>) return v.toInt();
    else if constexpr (std::is_same_v<T, unsigned>) return v.toUint();
    else if constexpr (std::is_arithmetic_v<T>) return static_cast<T>(v.toNumber());
    else if constexpr (std::is_same_v<T, std::string>) return v.isNullish() ? std::string() : v.toString();
    else if constexpr (std::is_same_v<T, rt::Array>) return v.isArray() ? v.asArray() : rt::Array();
    else if constexpr (std::is_same_v<T, rt::Record>) return v.isRecord() ? v.asRecord() : rt::Record();
    else if constexpr (std::is_same_v<T, rt::Value>) return v;
    else if constexpr (IsSharedPtr<T>::value) return v.as<typename IsSharedPtr<T>::element>();
}
} // namespace detail

template <class C>
class TypeDescriptionBuilder;

struct TypeDescription {
    std::vector<MemberInfo> variables;
    std::vector<MemberInfo> accessors;

    const MemberInfo* variable(const std::string& name) const {
        for (const auto& m : variables)
            if (m.name == name) return &m;
        return nullptr;
    }
    const MemberInfo* accessor(const std::string& name) const {
        for (const auto& m : accessors)
            if (m.name == name) return &m;
        return nullptr;
    }

    // Lists the members of class C:
    //   static const auto d = TypeDescription::of<View>().var("title_txt", &View::title_txt)
    //                             .property<int>("count", &View::count, &View::setCount).done();
    template <class C>
    static TypeDescriptionBuilder<C> of();
};

template <class C>
class TypeDescriptionBuilder {
public:
    // A field; its declared type comes from its C++ type unless one is given.
    template <class T>
    TypeDescriptionBuilder& var(std::string name, T C::*field, std::string declaredType = "") {
        MemberInfo m;
        m.name = std::move(name);
        m.type = declaredType.empty() ? detail::typeName<T>() : std::move(declaredType);
        m.get = [field](rt::Object& o) { return detail::toValue<T>(dynamic_cast<C&>(o).*field); };
        m.set = [field](rt::Object& o, const rt::Value& v) { dynamic_cast<C&>(o).*field = detail::fromValue<T>(v); };
        d_.variables.push_back(std::move(m));
        return *this;
    }
    // An accessor with a getter and a setter (either may be null: read-only or write-only).
    template <class T, class G, class S>
    TypeDescriptionBuilder& property(std::string name, G getter, S setter) {
        MemberInfo m;
        m.name = std::move(name);
        m.type = detail::typeName<T>();
        if constexpr (!std::is_null_pointer_v<G>) {
            m.get = [getter](rt::Object& o) { return detail::toValue<T>(std::invoke(getter, dynamic_cast<C&>(o))); };
        } else {
            m.readable = false;
        }
        if constexpr (!std::is_null_pointer_v<S>) {
            m.set = [setter](rt::Object& o, const rt::Value& v) {
                std::invoke(setter, dynamic_cast<C&>(o), detail::fromValue<T>(v));
            };
        } else {
            m.writable = false;
        }
        d_.accessors.push_back(std::move(m));
        return *this;
    }
    TypeDescription done() { return std::move(d_); }

private:
    TypeDescription d_;
};

template <class C>
TypeDescriptionBuilder<C> TypeDescription::of() {
    return TypeDescriptionBuilder<C>();
}

// An object that can describe its own type.
class IDescribable {
public:
    virtual ~IDescribable() = default;
    virtual const TypeDescription& describeType() const = 0;
};

} // namespace olbrek::framework::assistant::manager
