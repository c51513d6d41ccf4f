/*
 * Converts a JSON text into values by a slow, direct route, writes values back as text, and checks
 * the parser and writer in rt::json against the result. parserDifference drives it: it parses one
 * text both ways, compares success, then either the error texts or the values, and last the
 * stringified bytes at indent 0 and 2. The functions share no state; conversion, writing and
 * comparison each recurse over the value, carrying their depth, level or path as an argument. An
 * empty string as the result of a comparison means agreement.
 */
#pragma once
// The JSON reader and writer as they were before parsing went through parse events: a whole
// nlohmann tree converted into rt::Value, and the character-at-a-time writer. Kept as the
// reference the current ones must agree with, beside a deep comparison of values.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Json.h"

namespace vindrel::test {

namespace detail {

// The ordered tree keeps object members in the order of the text, which the position-by-position
// comparison of keys relies on.
inline rt::Value fromTree(const nlohmann::ordered_json& j, int depth) {
    using T = nlohmann::ordered_json::value_t;
    // The root has depth 0, so 513 arrays nested in each other still convert and a value inside
    // the innermost one throws. referenceParse turns the message into its error text, so the other
    // parser has to use the same wording.
    if (depth > 512) throw std::runtime_error("nesting too deep");
    switch (j.type()) {
    case T::null: return rt::Value::null();
    case T::boolean: return j.get<bool>();
    // Integers become doubles, so those beyond 2^53 are rounded: 9007199254740993 ends up as
    // 9007199254740992.
    case T::number_integer: return static_cast<double>(j.get<std::int64_t>());
    case T::number_unsigned: return static_cast<double>(j.get<std::uint64_t>());
    case T::number_float: return j.get<double>();
    case T::string: return j.get<std::string>();
    case T::array: {
        rt::Array a;
        for (auto& e : j) a.push(fromTree(e, depth + 1));
        return a;
    }
    case T::object: {
        rt::Record r;
        for (auto it = j.begin(); it != j.end(); ++it) r.set(it.key(), fromTree(it.value(), depth + 1));
        return r;
    }
    default: return rt::Value();
    }
}

// The bytes are read as unsigned char: a UTF-8 byte above 0x7F would be negative as a signed char,
// pass the test for control characters and be escaped instead of copied.
inline void quoteSlowly(std::string& out, const std::string& s) {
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

// Records and arrays only (no cycles, no objects): what a parse gives.
inline void writeSlowly(std::string& out, const rt::Value& v, int indent, int level) {
    // Writes nothing at indent 0, which gives the compact form; with indent 2 and level 3 it
    // writes a line break and six blanks.
    auto newline = [&](int lv) {
        if (indent > 0) {
            out += '\n';
            out.append(static_cast<std::size_t>(indent * lv), ' ');
        }
    };
    if (v.isBool()) {
        out += v.asBool() ? "true" : "false";
    } else if (v.isNumber()) {
        // JSON has no NaN or infinity, so both are written as null.
        out += std::isfinite(v.asNumber()) ? rt::numberToString(v.asNumber()) : "null";
    } else if (v.isString()) {
        quoteSlowly(out, v.asString());
    } else if (v.isArray()) {
        rt::Array a = v.asArray();
        out += '[';
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (i) out += ',';
            newline(level + 1);
            writeSlowly(out, a.get(i), indent, level + 1);
        }
        // An empty array stays [] on one line, even when indenting.
        if (!a.empty()) newline(level);
        out += ']';
    } else if (v.isRecord()) {
        out += '{';
        bool first = true;
        for (auto& [k, fv] : v.asRecord().entries()) {
            // Such a field vanishes together with its key, so the comma depends on what was
            // written before and not on the position. The same values inside an array fall to the
            // last branch and become null, which keeps the other indexes in place.
            if (fv.isUndefined() || fv.isFunction()) continue;
            if (!first) out += ',';
            first = false;
            newline(level + 1);
            quoteSlowly(out, k);
            out += indent > 0 ? ": " : ":";
            writeSlowly(out, fv, indent, level + 1);
        }
        // Still true when each field was skipped: such a record is written as {} like an empty
        // one.
        if (!first) newline(level);
        out += '}';
    } else {
        out += "null";
    }
}

} // namespace detail

inline rt::json::ParseResult referenceParse(std::string_view text) {
    rt::json::ParseResult r;
    try {
        auto j = nlohmann::ordered_json::parse(text.begin(), text.end());
        // ok is set only after the conversion, so a text that nlohmann accepts but fromTree
        // refuses for its depth also counts as a failure.
        r.value = detail::fromTree(j, 0);
        r.ok = true;
    } catch (const std::exception& e) {
        r.error = e.what();
    }
    return r;
}

inline std::string referenceStringify(const rt::Value& v, int indent = 0) {
    std::string out;
    detail::writeSlowly(out, v, indent, 0);
    return out;
}

// Equal types, keys in the same order, numbers bit for bit (so -0 is not 0); empty when equal,
// else where they first differ.
inline std::string valueDifference(const rt::Value& a, const rt::Value& b, const std::string& at = "$") {
    // After this check the branches need to test only a, since b has the same type.
    if (a.type() != b.type()) return at + ": types differ";
    if (a.isNumber()) {
        double x = a.asNumber(), y = b.asNumber();
        // Two NaNs count as equal, although == denies it; the sign is compared apart because 0 ==
        // -0 holds.
        bool same = std::isnan(x) ? std::isnan(y) : x == y && std::signbit(x) == std::signbit(y);
        return same ? "" : at + ": " + rt::numberToString(x) + " vs " + rt::numberToString(y);
    }
    if (a.isArray()) {
        auto& x = a.asArray().items();
        auto& y = b.asArray().items();
        if (x.size() != y.size()) return at + ": lengths differ";
        for (std::size_t i = 0; i < x.size(); ++i)
            if (auto d = valueDifference(x[i], y[i], at + "[" + std::to_string(i) + "]"); !d.empty()) return d;
        return "";
    }
    if (a.isRecord()) {
        auto& x = a.asRecord().entries();
        auto& y = b.asRecord().entries();
        if (x.size() != y.size()) return at + ": sizes differ";
        for (std::size_t i = 0; i < x.size(); ++i) {
            // Keys are compared by position: a record with a, b against one with b, a differs at
            // its first key.
            if (x[i].first != y[i].first) return at + ": key " + x[i].first + " vs " + y[i].first;
            if (auto d = valueDifference(x[i].second, y[i].second, at + "." + x[i].first); !d.empty()) return d;
        }
        return "";
    }
    return a == b ? "" : at + ": " + a.toString() + " vs " + b.toString();
}

// Both parsers over one text: empty when they give equal values (and equal stringified bytes)
// or equal error texts.
inline std::string parserDifference(std::string_view text) {
    auto now = rt::json::parse(text);
    auto before = referenceParse(text);
    if (now.ok != before.ok) return now.ok ? "only the reference fails: " + before.error : "only the parser fails: " + now.error;
    // When both fail, the messages must match to the letter.
    if (!now.ok) return now.error == before.error ? "" : "errors differ: " + now.error + " vs " + before.error;
    if (auto d = valueDifference(now.value, before.value); !d.empty()) return d;
    // The values are known to be equal here, so a difference found now comes from the writers.
    for (int indent : {0, 2})
        if (rt::json::stringify(now.value, indent) != referenceStringify(before.value, indent))
            return "stringified texts differ at indent " + std::to_string(indent);
    return "";
}

} // namespace vindrel::test
