#pragma once
// JSON to and from rt::Value, keeping the key order of objects. A parse error is a result.
#include <string>
#include <string_view>

#include "core/Value.h"

namespace rt::json {

struct ParseResult {
    bool ok = false;
    Value value;
    std::string error; // empty when ok
};

ParseResult parse(std::string_view text);
// The runtime's JSON.stringify: key order kept, undefined and functions skipped in objects and
// written as null in arrays, NaN and infinities as null. indent > 0 pretty-prints. A structure that
// contains itself throws rt::TypeError #1129, as the runtime does.
std::string stringify(const Value& value, int indent = 0);

} // namespace rt::json
