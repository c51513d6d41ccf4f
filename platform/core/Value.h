#pragma once
// rt::Value: the runtime's untyped value. Undefined, null, boolean, number, text, array, object
// (ordered record), function, class reference or object reference. Arrays, records and functions
// are shared by reference: a record changed through one holder is seen through every other.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "core/Class.h"
#include "core/Log.h"

namespace rt {

class Object;
class Value;

// An array with reference semantics. Reading past the end gives undefined; writing past it grows
// the array with undefined holes, as the runtime does.
class Array {
public:
    Array();
    Array(std::initializer_list<Value> items);
    explicit Array(std::vector<Value> items);

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    Value get(std::size_t index) const;
    void set(std::size_t index, Value value);
    void push(Value value);
    Value pop();
    Value shift();
    void unshift(Value value);
    void insert(std::size_t index, Value value);
    void erase(std::size_t index, std::size_t count = 1);
    void clear();
    void resize(std::size_t size);
    // First index of a strictly equal value, or -1.
    long indexOf(const Value& value, std::size_t from = 0) const;
    std::string join(std::string_view separator = ",") const;
    Array slice(long begin = 0, long end = 0x7fffffff) const;
    // A new array holding the same elements (a shallow copy).
    Array copy() const;

    std::vector<Value>& items();
    const std::vector<Value>& items() const;
    std::vector<Value>::iterator begin();
    std::vector<Value>::iterator end();
    std::vector<Value>::const_iterator begin() const;
    std::vector<Value>::const_iterator end() const;

    bool sameAs(const Array& other) const { return data_ == other.data_; }
    const void* identity() const { return data_.get(); }

private:
    std::shared_ptr<std::vector<Value>> data_;
};

// An object with named fields in insertion order, with reference semantics.
class Record {
public:
    Record();
    Record(std::initializer_list<std::pair<const std::string, Value>> fields);

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    bool has(const std::string& key) const;
    // Undefined for a missing key.
    Value get(const std::string& key) const;
    // Sets a field; a new key goes to the end, an existing key keeps its place.
    void set(const std::string& key, Value value);
    bool remove(const std::string& key);
    void clear();
    std::vector<std::string> keys() const;
    const std::vector<std::pair<std::string, Value>>& entries() const;
    Record copy() const;

    bool sameAs(const Record& other) const { return data_ == other.data_; }
    const void* identity() const { return data_.get(); }

private:
    struct Data {
        std::vector<std::pair<std::string, Value>> entries;
        std::unordered_map<std::string, std::size_t> index;
    };
    std::shared_ptr<Data> data_;
};

using Args = std::vector<Value>;

// A callable value. Two functions are the same function when they are one object, or when both
// were bound to the same owner under the same key (a method of one instance).
class Function {
public:
    using Fn = std::function<Value(const Args&)>;
    Function() = default;
    // A template so that copying a Function never asks whether a Function converts to Fn, which
    // would need the complete Value inside the variant that holds it.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Function>)
    explicit Function(F&& fn, std::string name = {}) : Function(Fn(std::forward<F>(fn)), std::move(name), nullptr) {}
    static Function bound(const void* owner, std::string key, Fn fn);

    explicit operator bool() const { return static_cast<bool>(data_); }
    // Overloads rather than a default argument: Args cannot be built while Value is incomplete.
    Value call() const;
    Value call(const Args& args) const;
    Value operator()() const;
    Value operator()(const Args& args) const;
    const std::string& name() const;
    const void* owner() const;
    bool operator==(const Function& other) const;
    const void* identity() const { return data_.get(); }

private:
    Function(Fn fn, std::string name, const void* owner);
    struct Data {
        Fn fn;
        std::string name;
        const void* owner = nullptr;
    };
    std::shared_ptr<Data> data_;
};

class Value {
public:
    enum class Type { Undefined, Null, Boolean, Number, String, Array, Object, Function, Class, Reference };

    Value() = default;
    Value(std::nullptr_t) : v_(Null{}) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(unsigned n) : v_(static_cast<double>(n)) {}
    Value(long n) : v_(static_cast<double>(n)) {}
    Value(unsigned long n) : v_(static_cast<double>(n)) {}
    Value(long long n) : v_(static_cast<double>(n)) {}
    Value(unsigned long long n) : v_(static_cast<double>(n)) {}
    Value(double n) : v_(n) {}
    Value(float n) : v_(static_cast<double>(n)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(rt::Array a) : v_(std::move(a)) {}
    Value(rt::Record r) : v_(std::move(r)) {}
    Value(rt::Function f) : v_(std::move(f)) {}
    Value(ClassRef c) : v_(c) {}
    Value(std::shared_ptr<Object> o);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>>>
    Value(std::shared_ptr<T> o) : Value(std::static_pointer_cast<Object>(std::move(o))) {}

    static Value undefined() { return Value(); }
    static Value null() { return Value(nullptr); }
    static Value fromJsonText(std::string_view text); // undefined on a parse error

    Type type() const { return static_cast<Type>(v_.index()); }
    // The runtime's typeof text.
    std::string typeOf() const;
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBool() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isRecord() const { return type() == Type::Object; }
    bool isFunction() const { return type() == Type::Function; }
    bool isClass() const { return type() == Type::Class; }
    bool isObjectRef() const { return type() == Type::Reference; }
    // A number with an integral value.
    bool isInteger() const;

    // The runtime's conversions.
    bool toBoolean() const;
    explicit operator bool() const { return toBoolean(); }
    double toNumber() const;
    std::int32_t toInt() const;
    std::uint32_t toUint() const;
    std::string toString() const;

    // Typed access; a wrong type throws rt::TypeError.
    bool asBool() const;
    double asNumber() const;
    const std::string& asString() const;
    rt::Array asArray() const;
    rt::Record asRecord() const;
    rt::Function asFunction() const;
    ClassRef asClass() const;
    std::shared_ptr<Object> asObject() const;
    template <class T>
    std::shared_ptr<T> as() const {
        return std::dynamic_pointer_cast<T>(asObjectOrNull());
    }
    std::shared_ptr<Object> asObjectOrNull() const;

    // Field of a record (or the length/element of an array or text); undefined when absent.
    Value operator[](const std::string& key) const;
    Value operator[](const char* key) const { return (*this)[std::string(key)]; }
    Value operator[](std::size_t index) const;
    Value operator[](int index) const { return index < 0 ? Value() : (*this)[static_cast<std::size_t>(index)]; }
    // Sets a field of a record or an element of an array; ignored on other types.
    void set(const std::string& key, Value value) const;
    void set(std::size_t index, Value value) const;
    bool has(const std::string& key) const;
    Value call(const Args& args = {}) const;

    bool strictEquals(const Value& other) const;
    bool looseEquals(const Value& other) const;
    // Strict equality.
    bool operator==(const Value& other) const { return strictEquals(other); }

private:
    struct Undef {};
    struct Null {};
    std::variant<Undef, Null, bool, double, std::string, rt::Array, rt::Record, rt::Function, ClassRef,
                 std::shared_ptr<Object>>
        v_;
};

// Number to text in the runtime's shortest round-trip form: "0.30000000000000004", "1e+21", "1e-7".
std::string numberToString(double n);
// The runtime's text-to-number conversion: surrounding white space ignored, "" -> 0, "0x1F" -> 31,
// "Infinity", anything else not a whole numeric literal -> NaN.
double stringToNumber(std::string_view text);
// parseInt / parseFloat: leading numeric prefix, NaN when there is none.
double parseInt(std::string_view text, int radix = 0);
double parseFloat(std::string_view text);
// number.toString(radix) for radix 2..36.
std::string numberToString(double n, int radix);

// trace(a, b, ...): the values' texts joined by a space.
template <class... A>
void trace(const A&... args) {
    std::string line;
    bool first = true;
    ((line += (first ? "" : " "), line += Value(args).toString(), first = false), ...);
    traceText(line);
}

} // namespace rt
