/*
 * Reads server answers and drawing records so that unusable input gives a fixed fallback. decode
 * turns the answer text into a record and okRecords takes the array out of it; the other functions
 * read values of single records.
 */
#include "com/vo/DrawingRecord.h"

#include <cmath>
#include <string>

#include "core/Json.h"

namespace com::vo {

bool DrawingRecord::sameId(const rt::Value& a, const rt::Value& b) {
    // Two missing ids do not count as the same drawing.
    if (a.isNullish() || b.isNullish()) return false;
    const double x = a.toNumber(), y = b.toNumber();
    // Both sides are compared as numbers, so the text "7" equals 7.
    return !std::isnan(x) && x == y;
}

bool DrawingRecord::hasAvatar(const rt::Value& record) {
    const rt::Value avatar = record["Avatar"];
    return !avatar.isNullish() && !avatar.looseEquals(rt::Value(0));
}

std::uint32_t DrawingRecord::parseColor(const rt::Value& text) {
    constexpr std::uint32_t WHITE = 0xFFFFFFFF;
    if (!text.isString()) return WHITE;
    const std::string& s = text.asString();
    if (s.size() != 7) return WHITE;
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = s[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return WHITE;
        // Each digit moves the earlier ones up four bits: "#1A2B3C" goes through 0x1 and 0x1A to
        // 0x1A2B3C, and the result is 0xFF1A2B3C.
        rgb = rgb << 4 | std::uint32_t(d);
    }
    return 0xFF000000u | rgb;
}

std::uint32_t DrawingRecord::bgColor(const rt::Value& record) { return parseColor(record["BgColor"]); }

rt::Value DrawingRecord::decode(const rt::Value& answer) {
    if (!answer.isString()) return {};
    auto parsed = rt::json::parse(answer.asString());
    if (!parsed.ok || !parsed.value.isRecord()) return {};
    return parsed.value;
}

rt::Value DrawingRecord::okRecords(const rt::Value& decoded) {
    // The loose comparison also takes the text "1".
    if (!decoded.isRecord() || !decoded["ok"].looseEquals(rt::Value(1))) return {};
    const rt::Value data = decoded["data"];
    return data.isArray() ? data : rt::Value();
}

} // namespace com::vo
