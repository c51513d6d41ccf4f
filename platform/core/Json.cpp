#include "core/Json.h"

#include "core/Error.h"
#include "core/Object.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>
#include <nlohmann/json.hpp>

namespace rt::json {
namespace {

// Deeply nested input must not exhaust the stack.
constexpr std::size_t kMaxDepth = 512;

// Builds the value from nlohmann's parse events, with a stack of its own in place of recursion.
// Results are those of parsing into a tree and converting it: a repeated key keeps its first
// place and takes the last value, every number is a double, a value nested deeper than
// kMaxDepth fails, and a syntax error anywhere in the text wins over the depth error.
class Builder {
public:
    using Json = nlohmann::json;

    bool null() { return add(Value::null()); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(Json::number_integer_t n) { return add(Value(static_cast<double>(n))); }
    bool number_unsigned(Json::number_unsigned_t n) { return add(Value(static_cast<double>(n))); }
    bool number_float(Json::number_float_t n, const std::string&) { return add(Value(n)); }
    bool string(std::string& s) { return add(Value(std::move(s))); }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool key(std::string& k) {
        // Swapping hands the lexer a buffer to reuse.
        if (!tooDeep_) stack_.back().key.swap(k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        error_ = e.what();
        return false;
    }

    ParseResult result() {
        ParseResult r;
        if (!error_.empty()) {
            r.error = std::move(error_);
        } else if (tooDeep_) {
            r.error = "nesting too deep";
        } else {
            r.ok = true;
            r.value = std::move(root_);
        }
        return r;
    }

private:
    struct Frame {
        bool object;
        std::vector<Value> items;
        std::optional<Record> record; // for an object
        std::string key;
    };

    // A value at the depth of the open containers; past the limit nothing more is built, but the
    // parse goes on to report a later syntax error first.
    bool deep() {
        if (stack_.size() > kMaxDepth) tooDeep_ = true;
        return tooDeep_;
    }
    bool add(Value v) {
        if (deep()) return true;
        if (stack_.empty()) {
            root_ = std::move(v);
        } else if (Frame& top = stack_.back(); top.object) {
            top.record->set(top.key, std::move(v));
        } else {
            top.items.push_back(std::move(v));
        }
        return true;
    }
    bool open(bool object) {
        if (deep()) return true;
        Frame& f = stack_.emplace_back();
        f.object = object;
        if (object) f.record.emplace();
        return true;
    }
    bool close() {
        if (tooDeep_) return true;
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        return f.object ? add(std::move(*f.record)) : add(Array(std::move(f.items)));
    }

    std::vector<Frame> stack_;
    Value root_;
    std::string error_;
    bool tooDeep_ = false;
};

// Characters that need an escape in a JSON string.
constexpr auto kEscaped = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[c] = true;
    t['"'] = t['\\'] = true;
    return t;
}();

void quote(std::string& out, const std::string& s) {
    out += '"';
    const char* p = s.data();
    const char* end = p + s.size();
    while (p != end) {
        // Runs of plain characters go in one append.
        const char* run = p;
        while (p != end && !kEscaped[static_cast<unsigned char>(*p)]) ++p;
        out.append(run, p);
        if (p == end) break;
        const unsigned char c = static_cast<unsigned char>(*p++);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        }
        }
    }
    out += '"';
}

// numberToString's text, without its allocations for the common integral case.
void appendNumber(std::string& out, double n) {
    if (!std::isfinite(n)) {
        out += "null";
        return;
    }
    // Integral and well inside 2^53: the digits of the integer, as numberToString writes them.
    if (n == std::trunc(n) && std::fabs(n) < 1e15) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(n));
        out.append(buf, res.ptr);
        return;
    }
    out += numberToString(n);
}

bool skipped(const Value& v) { return v.isUndefined() || v.isFunction(); }

// The arrays, records and objects being written, outermost first: meeting one again is a cycle.
using Path = std::vector<const void*>;

struct Enter {
    Enter(Path& path, const void* id) : path_(path) {
        if (std::find(path.begin(), path.end(), id) != path.end())
            throw TypeError("Error #1129: Cyclic structure cannot be converted to JSON string.", 1129);
        path.push_back(id);
    }
    ~Enter() { path_.pop_back(); }
    Enter(const Enter&) = delete;
    Enter& operator=(const Enter&) = delete;

private:
    Path& path_;
};

void write(std::string& out, const Value& v, int indent, int level, Path& path) {
    auto newline = [&](int lv) {
        if (indent > 0) {
            out += '\n';
            out.append(static_cast<std::size_t>(indent * lv), ' ');
        }
    };
    switch (v.type()) {
    case Value::Type::Null:
    case Value::Type::Undefined:
    case Value::Type::Function:
    case Value::Type::Class: out += "null"; return;
    case Value::Type::Boolean: out += v.asBool() ? "true" : "false"; return;
    case Value::Type::Number: {
        appendNumber(out, v.asNumber());
        return;
    }
    case Value::Type::String: quote(out, v.asString()); return;
    case Value::Type::Array: {
        const Array a = v.asArray();
        Enter enter(path, a.identity());
        out += '[';
        bool first = true;
        for (const Value& e : a.items()) {
            if (!first) out += ',';
            first = false;
            newline(level + 1);
            write(out, e, indent, level + 1, path);
        }
        if (!first) newline(level);
        out += ']';
        return;
    }
    case Value::Type::Object:
    case Value::Type::Reference: {
        Enter enter(path, v.isRecord() ? v.asRecord().identity() : static_cast<const void*>(v.asObject().get()));
        out += '{';
        bool first = true;
        auto emit = [&](const std::string& k, const Value& fv) {
            if (skipped(fv)) return;
            if (!first) out += ',';
            first = false;
            newline(level + 1);
            quote(out, k);
            out += indent > 0 ? ": " : ":";
            write(out, fv, indent, level + 1, path);
        };
        if (v.isRecord()) {
            for (auto& [k, fv] : v.asRecord().entries()) emit(k, fv);
        } else {
            auto o = v.asObject();
            for (auto& k : o->propNames()) emit(k, o->getProp(k));
        }
        if (!first) newline(level);
        out += '}';
        return;
    }
    }
}

} // namespace

ParseResult parse(std::string_view text) {
    try {
        Builder b;
        nlohmann::json::sax_parse(text.begin(), text.end(), &b);
        return b.result();
    } catch (const std::exception& e) {
        ParseResult r;
        r.error = e.what();
        return r;
    }
}

std::string stringify(const Value& value, int indent) {
    std::string out;
    Path path;
    write(out, value, indent, 0, path);
    return out;
}

} // namespace rt::json

namespace rt {
Value Value::fromJsonText(std::string_view text) {
    auto r = json::parse(text);
    return r.ok ? r.value : Value();
}
} // namespace rt
