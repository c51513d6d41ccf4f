#include "core/Json.h"

#include "core/Error.h"
#include "core/Object.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <nlohmann/json.hpp>

namespace rt::json {
namespace {

using Ordered = nlohmann::ordered_json;

// Deeply nested input must not exhaust the stack.
constexpr int kMaxDepth = 512;

Value fromJson(const Ordered& j, int depth) {
    if (depth > kMaxDepth) throw std::runtime_error("nesting too deep");
    switch (j.type()) {
    case Ordered::value_t::null: return Value::null();
    case Ordered::value_t::boolean: return j.get<bool>();
    case Ordered::value_t::number_integer: return static_cast<double>(j.get<std::int64_t>());
    case Ordered::value_t::number_unsigned: return static_cast<double>(j.get<std::uint64_t>());
    case Ordered::value_t::number_float: return j.get<double>();
    case Ordered::value_t::string: return j.get<std::string>();
    case Ordered::value_t::array: {
        Array a;
        for (auto& e : j) a.push(fromJson(e, depth + 1));
        return a;
    }
    case Ordered::value_t::object: {
        Record r;
        for (auto it = j.begin(); it != j.end(); ++it) r.set(it.key(), fromJson(it.value(), depth + 1));
        return r;
    }
    default: return Value();
    }
}

void quote(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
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
        double n = v.asNumber();
        out += std::isfinite(n) ? numberToString(n) : "null";
        return;
    }
    case Value::Type::String: quote(out, v.asString()); return;
    case Value::Type::Array: {
        Array a = v.asArray();
        Enter enter(path, a.identity());
        out += '[';
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (i) out += ',';
            newline(level + 1);
            write(out, a.get(i), indent, level + 1, path);
        }
        if (!a.empty()) newline(level);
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
    ParseResult r;
    try {
        Ordered j = Ordered::parse(text.begin(), text.end());
        r.value = fromJson(j, 0);
        r.ok = true;
    } catch (const std::exception& e) {
        r.error = e.what();
    }
    return r;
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
