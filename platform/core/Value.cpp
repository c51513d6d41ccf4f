/*
 * Implements the runtime's dynamic values: shared arrays, insertion-ordered records, callable
 * functions, and Value, which holds one of these or a primitive, class or object reference. Array,
 * Record and Function keep their contents behind a shared pointer, so writes made through Value's
 * const set reach the stored container. Texts and numbers convert through numberToString and
 * stringToNumber, on which toString, toNumber and looseEquals rest. The conversions named to...
 * accept any type, while the accessors named as... demand the exact type and, except
 * asObjectOrNull, throw TypeError.
 */
#include "core/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/Error.h"
#include "core/Object.h"
#include "core/Utf.h"

namespace rt {

// ---- Array ----------------------------------------------------------------------------------

Array::Array() : data_(std::make_shared<std::vector<Value>>()) {}
Array::Array(std::initializer_list<Value> items) : data_(std::make_shared<std::vector<Value>>(items)) {}
Array::Array(std::vector<Value> items) : data_(std::make_shared<std::vector<Value>>(std::move(items))) {}

std::size_t Array::size() const { return data_->size(); }
Value Array::get(std::size_t i) const { return i < data_->size() ? (*data_)[i] : Value(); }
void Array::set(std::size_t i, Value v) {
    // Writing past the end fills the gap with default Values: index 4 of a two-item array makes it
    // five long.
    if (i >= data_->size()) data_->resize(i + 1);
    (*data_)[i] = std::move(v);
}
void Array::push(Value v) { data_->push_back(std::move(v)); }
Value Array::pop() {
    if (data_->empty()) return {};
    Value v = std::move(data_->back());
    data_->pop_back();
    return v;
}
Value Array::shift() {
    if (data_->empty()) return {};
    Value v = std::move(data_->front());
    data_->erase(data_->begin());
    return v;
}
void Array::unshift(Value v) { data_->insert(data_->begin(), std::move(v)); }
void Array::insert(std::size_t i, Value v) {
    if (i > data_->size()) data_->resize(i);
    data_->insert(data_->begin() + static_cast<long>(i), std::move(v));
}
void Array::erase(std::size_t i, std::size_t count) {
    if (i >= data_->size()) return;
    // With five items, i = 3 and count = SIZE_MAX, min gives 2 and last is 5; adding count to i
    // directly would overflow.
    auto last = i + std::min(count, data_->size() - i); // count may be "all the rest" (SIZE_MAX)
    data_->erase(data_->begin() + static_cast<long>(i), data_->begin() + static_cast<long>(last));
}
void Array::clear() { data_->clear(); }
void Array::resize(std::size_t n) { data_->resize(n); }
// Matches by strictEquals, so the text "1" does not match the number 1, and NaN is not found.
long Array::indexOf(const Value& v, std::size_t from) const {
    for (std::size_t i = from; i < data_->size(); ++i)
        if ((*data_)[i].strictEquals(v)) return static_cast<long>(i);
    return -1;
}
std::string Array::join(std::string_view sep) const {
    std::string out;
    for (std::size_t i = 0; i < data_->size(); ++i) {
        if (i) out += sep;
        const Value& v = (*data_)[i];
        // Null and undefined leave their place empty but keep the separator: 1, null, 3 joins as
        // "1,,3".
        if (!v.isNullish()) out += v.toString();
    }
    return out;
}
Array Array::slice(long begin, long end) const {
    long n = static_cast<long>(data_->size());
    // Negative positions count from the end and stop at 0: with n = 5, -2 becomes 3 and -9 becomes
    // 0. A begin at or past the end position yields an empty array.
    auto clampIndex = [n](long k) { return k < 0 ? std::max(0L, n + k) : std::min(k, n); };
    long b = clampIndex(begin), e = clampIndex(end);
    std::vector<Value> out;
    for (long i = b; i < e; ++i) out.push_back((*data_)[static_cast<std::size_t>(i)]);
    return Array(std::move(out));
}
// Copies the items one level deep; containers inside them stay shared with the original.
Array Array::copy() const { return Array(*data_); }
// Gives the storage itself, so a call that changes the length can invalidate references and
// iterators taken here or from begin and end.
std::vector<Value>& Array::items() { return *data_; }
const std::vector<Value>& Array::items() const { return *data_; }
std::vector<Value>::iterator Array::begin() { return data_->begin(); }
std::vector<Value>::iterator Array::end() { return data_->end(); }
std::vector<Value>::const_iterator Array::begin() const { return data_->begin(); }
std::vector<Value>::const_iterator Array::end() const { return data_->end(); }

// ---- Record ---------------------------------------------------------------------------------

Record::Record() : data_(std::make_shared<Data>()) {}
Record::Record(std::initializer_list<std::pair<const std::string, Value>> fields) : Record() {
    for (auto& [k, v] : fields) set(k, v);
}
std::size_t Record::size() const { return data_->entries.size(); }
namespace {

// Small records, most of those a server answer holds, are searched in order; the hash index is
// built once a record grows past kLinearKeys and kept from then on.
constexpr std::size_t kLinearKeys = 16;
constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);

// The place of a key in a record's entries, or kNoKey.
template <class Data>
std::size_t findKey(const Data& d, const std::string& key) {
    // An empty index means it was not built yet, or that no entries remain; the scan is right for
    // both.
    if (d.index.empty()) {
        for (std::size_t i = 0; i < d.entries.size(); ++i)
            if (d.entries[i].first == key) return i;
        return kNoKey;
    }
    auto it = d.index.find(key);
    return it == d.index.end() ? kNoKey : it->second;
}

} // namespace

bool Record::has(const std::string& key) const { return findKey(*data_, key) != kNoKey; }
Value Record::get(const std::string& key) const {
    std::size_t at = findKey(*data_, key);
    return at == kNoKey ? Value() : data_->entries[at].second;
}
void Record::set(const std::string& key, Value v) {
    Data& d = *data_;
    if (std::size_t at = findKey(d, key); at != kNoKey) {
        d.entries[at].second = std::move(v);
        return;
    }
    d.entries.emplace_back(key, std::move(v));
    if (!d.index.empty()) {
        d.index.emplace(key, d.entries.size() - 1);
    } else if (d.entries.size() > kLinearKeys) {
        // The 17th key builds the index, which must cover the earlier entries too, as findKey
        // stops scanning once the index has content.
        for (std::size_t i = 0; i < d.entries.size(); ++i) d.index.emplace(d.entries[i].first, i);
    }
}
bool Record::remove(const std::string& key) {
    Data& d = *data_;
    std::size_t pos = findKey(d, key);
    if (pos == kNoKey) return false;
    // The index first: the key may be the text of the entry being erased.
    if (!d.index.empty()) {
        d.index.erase(key);
        // Entries behind the erased one move down a place: taking out position 2 turns 3 and 4
        // into 2 and 3. Without this the index would point at the wrong entries.
        for (auto& [k, idx] : d.index)
            if (idx > pos) --idx;
    }
    d.entries.erase(d.entries.begin() + static_cast<long>(pos));
    return true;
}
void Record::clear() {
    // Both go together, since a leftover index would give positions that no longer exist.
    data_->entries.clear();
    data_->index.clear();
}
std::vector<std::string> Record::keys() const {
    std::vector<std::string> out;
    out.reserve(data_->entries.size());
    for (auto& e : data_->entries) out.push_back(e.first);
    return out;
}
const std::vector<std::pair<std::string, Value>>& Record::entries() const { return data_->entries; }
Record Record::copy() const {
    Record r;
    *r.data_ = *data_;
    return r;
}

// ---- Function -------------------------------------------------------------------------------

Function::Function(Fn fn, std::string name, const void* owner) : data_(std::make_shared<Data>()) {
    data_->fn = std::move(fn);
    data_->name = std::move(name);
    data_->owner = owner;
}
// Gives the function an identity made of owner and key: two separate calls with the same non-null
// owner and key compare equal in operator==, whatever fn they carry.
Function Function::bound(const void* owner, std::string key, Fn fn) {
    return Function(std::move(fn), std::move(key), owner);
}
Value Function::call() const { return call(Args{}); }
Value Function::operator()() const { return call(Args{}); }
Value Function::call(const Args& args) const {
    if (!data_ || !data_->fn) throw TypeError("Error #1006: value is not a function.", 1006);
    return data_->fn(args);
}
Value Function::operator()(const Args& args) const { return call(args); }
const std::string& Function::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}
const void* Function::owner() const { return data_ ? data_->owner : nullptr; }
bool Function::operator==(const Function& o) const {
    if (data_ == o.data_) return true;
    if (!data_ || !o.data_) return false;
    // An owner is required, so two unbound functions that merely share a name stay different.
    return data_->owner && data_->owner == o.data_->owner && data_->name == o.data_->name;
}

// ---- Number formatting and parsing ------------------------------------------------------------

std::string numberToString(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    // Also catches -0, which prints without a sign.
    if (n == 0) return "0";
    std::string out;
    if (n < 0) {
        out = "-";
        n = -n;
    }
    // Shortest round-trip digits and exponent, then the runtime's layout rules.
    char buf[64];
    // 1234.5 comes out as "1.2345e+03": digits becomes "12345", exp 3 and pointPos 4, so the point
    // goes after the fourth digit.
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    auto epos = sci.find('e');
    std::string mant = sci.substr(0, epos);
    int exp = std::atoi(sci.c_str() + epos + 1);
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    int k = static_cast<int>(digits.size());
    int pointPos = exp + 1; // position of the decimal point after the first `pointPos` digits
    // Whole numbers up to 21 digits are padded with zeros: 1200 has digits "12" and pointPos 4, so
    // two zeros follow.
    if (k <= pointPos && pointPos <= 21) {
        out += digits + std::string(static_cast<std::size_t>(pointPos - k), '0');
    } else if (0 < pointPos && pointPos <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(pointPos)) + "." + digits.substr(static_cast<std::size_t>(pointPos));
    } else if (-6 < pointPos && pointPos <= 0) {
        // 0.00001 has pointPos -4, so four zeros stand between the point and the 1. The smallest
        // power of ten written this way is 1e-6.
        out += "0." + std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
    } else {
        // 1e21 has pointPos 22 and becomes "1e+21"; 1e-7 has pointPos -6 and becomes "1e-7".
        int e = pointPos - 1;
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += e >= 0 ? "e+" : "e-";
        out += std::to_string(e >= 0 ? e : -e);
    }
    return out;
}

std::string numberToString(double n, int radix) {
    if (radix == 10 || radix < 2 || radix > 36) return numberToString(n);
    if (std::isnan(n) || std::isinf(n)) return numberToString(n);
    static const char* digitChars = "0123456789abcdefghijklmnopqrstuvwxyz";
    bool neg = n < 0;
    double ip = std::floor(std::fabs(n));
    double fp = std::fabs(n) - ip;
    std::string intPart;
    if (ip == 0) intPart = "0";
    // Digits come out lowest first and are reversed after the loop: 10 in radix 2 gives 0, 1, 0, 1
    // and then "1010".
    while (ip >= 1) {
        // fmod is exact; ip - q * radix is not once ip passes 2^53 and can leave the digit range.
        int d = static_cast<int>(std::fmod(ip, radix));
        intPart += digitChars[d];
        ip = std::floor(ip / radix);
    }
    std::reverse(intPart.begin(), intPart.end());
    std::string out = (neg ? "-" : "") + intPart;
    if (fp > 0) {
        out += '.';
        // Each step moves one digit before the point: 0.5 in radix 2 gives "1" and stops. The
        // limit of 52 digits bounds fractions that do not come to an end in this radix.
        for (int i = 0; i < 52 && fp > 0; ++i) {
            fp *= radix;
            int d = static_cast<int>(fp);
            out += digitChars[d];
            fp -= d;
        }
    }
    return out;
}

namespace {

bool isSpace16(char32_t c) {
    return c == 0x09 || c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x20 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Trims the runtime's white space (ASCII and the Unicode spaces) at both ends of a UTF-8 text.
std::string_view trimSpace(std::string_view s) {
    // These start values mean nothing was found, so a text of white space alone ends with begin
    // not below end and yields an empty view.
    std::size_t begin = s.size(), end = 0; // the first and past the last character that is not space
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t at = i;
        if (isSpace16(utf::decode(s, i))) continue;
        if (begin == s.size()) begin = at;
        // decode has moved i past the character, so end follows the last one that is not space,
        // and inner spaces stay: " a b " keeps bytes 1 to 3.
        end = i;
    }
    return begin < end ? s.substr(begin, end - begin) : std::string_view{};
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Above any radix up to 36, so a comparison with the radix also rejects characters that are no
    // digit.
    return 99;
}

// Length of the decimal literal at the start of s (digits, point, exponent), 0 if none.
std::size_t decimalPrefix(std::string_view s, bool allowSign) {
    std::size_t i = 0;
    if (allowSign && i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool any = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; any = true; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; any = true; }
    }
    // Digits on either side of the point will do: ".5" and "5." count in full, "." alone gives 0.
    if (!any) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expStart = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        // The exponent counts only if it has a digit; "1e+" stops after the 1.
        if (j > expStart) i = j;
    }
    return i;
}

} // namespace

double stringToNumber(std::string_view text) {
    std::string_view s = trimSpace(text);
    // Empty or all-space text is 0 here, while parseFloat and parseInt give NaN.
    if (s.empty()) return 0;
    // Takes no sign before the prefix: "0x1F" is 31, but "-0x10" reaches decimalPrefix, which
    // stops after "-0", and gives NaN.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double v = 0;
        for (std::size_t i = 2; i < s.size(); ++i) {
            int d = digitValue(s[i]);
            if (d >= 16) return std::numeric_limits<double>::quiet_NaN();
            v = v * 16 + d;
        }
        return v;
    }
    std::string_view body = s;
    bool neg = false;
    if (body[0] == '+' || body[0] == '-') {
        neg = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    std::size_t n = decimalPrefix(s, true);
    // The whole text must be a literal, so "12px" is NaN. The check also keeps strtod from
    // accepting forms of its own, such as "nan" or "inf".
    if (n != s.size()) return std::numeric_limits<double>::quiet_NaN();
    return std::strtod(std::string(s).c_str(), nullptr);
}

double parseFloat(std::string_view text) {
    std::string_view s = trimSpace(text);
    std::string_view body = s;
    bool neg = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        neg = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body.substr(0, 8) == "Infinity") return neg ? -INFINITY : INFINITY;
    std::size_t n = decimalPrefix(s, true);
    // Text after the literal is ignored, so "3.5kg" gives 3.5; only a text that does not start
    // with a number is NaN.
    if (n == 0) return std::numeric_limits<double>::quiet_NaN();
    return std::strtod(std::string(s.substr(0, n)).c_str(), nullptr);
}

double parseInt(std::string_view text, int radix) {
    std::string_view s = trimSpace(text);
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    // The prefix is looked for after the sign is gone, so "-0x1F" gives -31 with radix 0 or 16.
    if (radix == 0 || radix == 16) {
        if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
            s.remove_prefix(2);
            radix = 16;
        }
    }
    if (radix == 0) radix = 10;
    if (radix < 2 || radix > 36) return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        int d = digitValue(s[i]);
        // Stops at the first character that is no digit in this radix: "12px" gives 12 in radix
        // 10.
        if (d >= radix) break;
        v = v * radix + d;
    }
    // No digit at all, as in "px" in radix 10 or a bare "0x" in radix 16.
    if (i == 0) return std::numeric_limits<double>::quiet_NaN();
    return neg ? -v : v;
}

// ---- Value ----------------------------------------------------------------------------------

Value::Value(std::shared_ptr<Object> o) {
    // An empty pointer is stored as Null, so a Reference made here has an object behind it, and
    // toString and operator[] can dereference it unchecked.
    if (o) v_ = std::move(o);
    else v_ = Null{};
}

bool Value::isInteger() const {
    // The finite test is needed because trunc leaves an infinity equal to itself.
    return isNumber() && std::isfinite(std::get<double>(v_)) && std::trunc(std::get<double>(v_)) == std::get<double>(v_);
}

std::string Value::typeOf() const {
    switch (type()) {
    case Type::Undefined: return "undefined";
    case Type::Boolean: return "boolean";
    case Type::Number: return "number";
    case Type::String: return "string";
    case Type::Function: return "function";
    default: return "object";
    }
}

bool Value::toBoolean() const {
    switch (type()) {
    case Type::Undefined:
    case Type::Null: return false;
    case Type::Boolean: return std::get<bool>(v_);
    case Type::Number: {
        double n = std::get<double>(v_);
        return n != 0 && !std::isnan(n);
    }
    case Type::String: return !std::get<std::string>(v_).empty();
    case Type::Class: return std::get<ClassRef>(v_) != nullptr;
    default: return true;
    }
}

double Value::toNumber() const {
    switch (type()) {
    case Type::Undefined: return std::numeric_limits<double>::quiet_NaN();
    case Type::Null: return 0;
    case Type::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Type::Number: return std::get<double>(v_);
    case Type::String: return stringToNumber(std::get<std::string>(v_));
    // Goes through the joined text: an empty array is 0, one holding 7 is 7, and one holding 1 and
    // 2 is "1,2", which is NaN.
    case Type::Array: return stringToNumber(toString());
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

// Reuses the wrapped bits of toUint: 4294967295 comes back as -1.
std::int32_t Value::toInt() const { return static_cast<std::int32_t>(toUint()); }

std::uint32_t Value::toUint() const {
    double n = toNumber();
    if (!std::isfinite(n)) return 0;
    // Wraps modulo 2^32. -1.5 truncates to -1, fmod keeps the sign, and adding 2^32 makes it
    // 4294967295; the cast needs a value in the unsigned range.
    double m = std::fmod(std::trunc(n), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

std::string Value::toString() const {
    switch (type()) {
    case Type::Undefined: return "undefined";
    case Type::Null: return "null";
    case Type::Boolean: return std::get<bool>(v_) ? "true" : "false";
    case Type::Number: return numberToString(std::get<double>(v_));
    case Type::String: return std::get<std::string>(v_);
    case Type::Array: return std::get<rt::Array>(v_).join(",");
    case Type::Object: return "[object Object]";
    case Type::Function: return "function Function() {}";
    case Type::Class: {
        ClassRef c = std::get<ClassRef>(v_);
        return c ? "[class " + c->shortName() + "]" : "null";
    }
    case Type::Reference: return std::get<std::shared_ptr<Object>>(v_)->toString();
    }
    return {};
}

namespace {
[[noreturn]] void wrongType(const char* wanted) {
    throw TypeError(std::string("Error #1034: Type Coercion failed: value is not ") + wanted + ".", 1034);
}
} // namespace

bool Value::asBool() const {
    if (!isBool()) wrongType("a Boolean");
    return std::get<bool>(v_);
}
// No conversion: asNumber on the text "5" throws, while toNumber gives 5.
double Value::asNumber() const {
    if (!isNumber()) wrongType("a Number");
    return std::get<double>(v_);
}
// Refers into this Value, so it lasts only as long as the Value does and keeps its text.
const std::string& Value::asString() const {
    if (!isString()) wrongType("a String");
    return std::get<std::string>(v_);
}
rt::Array Value::asArray() const {
    if (!isArray()) wrongType("an Array");
    return std::get<rt::Array>(v_);
}
rt::Record Value::asRecord() const {
    if (!isRecord()) wrongType("an Object");
    return std::get<rt::Record>(v_);
}
rt::Function Value::asFunction() const {
    if (!isFunction()) wrongType("a Function");
    return std::get<rt::Function>(v_);
}
ClassRef Value::asClass() const {
    if (!isClass()) wrongType("a Class");
    return std::get<ClassRef>(v_);
}
std::shared_ptr<Object> Value::asObject() const {
    if (!isObjectRef()) wrongType("an object reference");
    return std::get<std::shared_ptr<Object>>(v_);
}
std::shared_ptr<Object> Value::asObjectOrNull() const {
    return isObjectRef() ? std::get<std::shared_ptr<Object>>(v_) : nullptr;
}

Value Value::operator[](const std::string& key) const {
    switch (type()) {
    case Type::Object: return std::get<rt::Record>(v_).get(key);
    case Type::Array:
        if (key == "length") return static_cast<double>(std::get<rt::Array>(v_).size());
        break;
    case Type::String:
        // Counts 16-bit units, not bytes: "é" gives 1 though it takes two bytes.
        if (key == "length") return static_cast<double>(utf::length16(std::get<std::string>(v_)));
        break;
    case Type::Reference: return std::get<std::shared_ptr<Object>>(v_)->getProp(key);
    default: break;
    }
    return {};
}

Value Value::operator[](std::size_t index) const {
    if (isArray()) return std::get<rt::Array>(v_).get(index);
    // Records have only text keys, so index 3 looks up "3"; the indexed set writes under the same
    // key.
    if (isRecord()) return std::get<rt::Record>(v_).get(std::to_string(index));
    return {};
}

// Const because the write goes to the shared container or object, not to this Value. On other
// types it does nothing.
void Value::set(const std::string& key, Value value) const {
    if (isRecord()) {
        rt::Record r = std::get<rt::Record>(v_);
        r.set(key, std::move(value));
    } else if (isObjectRef()) std::get<std::shared_ptr<Object>>(v_)->setProp(key, std::move(value));
}

void Value::set(std::size_t index, Value value) const {
    if (isArray()) {
        rt::Array a = std::get<rt::Array>(v_);
        a.set(index, std::move(value));
    } else if (isRecord()) {
        rt::Record r = std::get<rt::Record>(v_);
        r.set(std::to_string(index), std::move(value));
    }
}

bool Value::has(const std::string& key) const {
    if (isRecord()) return std::get<rt::Record>(v_).has(key);
    if (isObjectRef()) return std::get<std::shared_ptr<Object>>(v_)->hasProp(key);
    return false;
}

// A value of another type throws #1034 here; an empty Function gets through and throws #1006.
Value Value::call(const Args& args) const { return asFunction().call(args); }

bool Value::strictEquals(const Value& o) const {
    if (type() != o.type()) return false;
    switch (type()) {
    case Type::Undefined:
    case Type::Null: return true;
    case Type::Boolean: return std::get<bool>(v_) == std::get<bool>(o.v_);
    // Double comparison: NaN differs from itself, and 0 equals -0.
    case Type::Number: return std::get<double>(v_) == std::get<double>(o.v_);
    case Type::String: return std::get<std::string>(v_) == std::get<std::string>(o.v_);
    case Type::Array: return std::get<rt::Array>(v_).sameAs(std::get<rt::Array>(o.v_));
    case Type::Object: return std::get<rt::Record>(v_).sameAs(std::get<rt::Record>(o.v_));
    case Type::Function: return std::get<rt::Function>(v_) == std::get<rt::Function>(o.v_);
    case Type::Class: return std::get<ClassRef>(v_) == std::get<ClassRef>(o.v_);
    case Type::Reference: return std::get<std::shared_ptr<Object>>(v_) == std::get<std::shared_ptr<Object>>(o.v_);
    }
    return false;
}

bool Value::looseEquals(const Value& o) const {
    Type a = type(), b = o.type();
    if (a == b) return strictEquals(o);
    if (isNullish() && o.isNullish()) return true;
    // Null and undefined match nothing else, not even 0 or an empty text.
    if (isNullish() || o.isNullish()) return false;
    // Compare primitives numerically after converting booleans, and texts with numbers.
    auto primitive = [](Type t) {
        return t == Type::Boolean || t == Type::Number || t == Type::String;
    };
    if (primitive(a) && primitive(b)) {
        if (a == Type::String && b == Type::String) return strictEquals(o);
        // The number 5 matches the text "5", and true matches "1", since both sides become 1.
        return toNumber() == o.toNumber();
    }
    // An object against a primitive compares its text form.
    if (primitive(b)) return Value(toString()).looseEquals(o);
    // An array holding 5 becomes "5" and then matches the number 5. The second call sees two
    // primitives, so the recursion goes one level deep.
    if (primitive(a)) return looseEquals(Value(o.toString()));
    return false;
}

} // namespace rt
