/*
 * Builds one JSON object in a string that starts as an opening brace: each call appends a key and
 * its value, and finish closes the object. Numbers, alone or in lists, all pass through
 * appendNumber, so {1.5, 2, NaN} becomes [1.5,2,null].
 */
#include "engine/player/RecordJson.h"

#include <charconv>
#include <cmath>

#include "core/Json.h"
#include "core/Value.h"

namespace engine::player {

void RecordJson::appendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Most points and colours are whole numbers: write them without the general formatter.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) {
        if (value == 0) {
            out += '0'; // also -0, as JSON.stringify writes it
            return;
        }
        // The bound above leaves at most sixteen digits and a sign, so the buffer is ample and the
        // cast to an integer is exact.
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(value));
        out.append(buf, res.ptr);
        return;
    }
    // The shortest text that reads back to the same value ("0.1", "1e+21"): valid JSON.
    char buf[32];
    // The shortest text of a double takes at most 24 characters, so this cannot run out of room.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// A length of 1 means only the opening brace is there and no comma is due. The name is written
// unescaped, so it must hold no quotes, backslashes or control characters.
void RecordJson::key(std::string_view name) {
    if (out_.size() > 1) out_ += ',';
    out_ += '"';
    out_ += name;
    out_ += "\":";
}

RecordJson& RecordJson::text(std::string_view name, const std::optional<std::string>& value) {
    key(name);
    out_ += value ? rt::json::stringify(rt::Value(*value)) : std::string("null");
    return *this;
}

RecordJson& RecordJson::number(std::string_view name, double value) {
    key(name);
    appendNumber(out_, value);
    return *this;
}

RecordJson& RecordJson::boolean(std::string_view name, bool value) {
    key(name);
    out_ += value ? "true" : "false";
    return *this;
}

template <class T>
RecordJson& RecordJson::list(std::string_view name, const std::vector<T>& values) {
    key(name);
    out_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out_ += ',';
        appendNumber(out_, static_cast<double>(values[i]));
    }
    out_ += ']';
    return *this;
}

RecordJson& RecordJson::numbers(std::string_view name, const std::vector<double>& values) { return list(name, values); }

RecordJson& RecordJson::integers(std::string_view name, const std::vector<int>& values) { return list(name, values); }

std::string RecordJson::finish() {
    out_ += '}';
    // The text is moved out, so the writer is spent: call finish once, as the last step.
    return std::move(out_);
}

} // namespace engine::player
