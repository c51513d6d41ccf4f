/*
 * Turns one record value into plain numbers. The helpers answer a wrong type with NaN, an empty
 * string or an empty list, and from() then clamps or replaces what is out of range. The lookups
 * after it lean on NaN failing range comparisons and isfinite, so a bad entry and a missing one
 * take the same path.
 */
#include "engine/player/ReplayStroke.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/common/EngineGlobals.h"

namespace engine::player {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double number(const rt::Value& v) { return v.isNumber() ? v.asNumber() : NaN; }

// The record's value when it is a finite number, else `fallback`.
double finite(const rt::Value& record, const char* key, double fallback) {
    const double n = number(record[key]);
    return std::isfinite(n) ? n : fallback;
}

std::string text(const rt::Value& record, const char* key) {
    const rt::Value v = record[key];
    return v.isString() ? v.asString() : std::string();
}

// A bad item becomes NaN instead of being left out, because items are found by position: dropping
// one would shift every later coordinate or parameter.
std::vector<double> numbers(const rt::Value& record, const char* key) {
    std::vector<double> out;
    const rt::Value v = record[key];
    if (!v.isArray()) return out;
    const auto& items = v.asArray().items();
    out.reserve(items.size());
    for (const auto& item : items) out.push_back(number(item));
    return out;
}

} // namespace

ReplayStroke ReplayStroke::from(const rt::Value& element) {
    ReplayStroke s;
    if (!element.isRecord()) return s;
    s.tooltype = text(element, "tooltype");
    s.bitmapname = text(element, "bitmapname");
    s.bitmapname2 = text(element, "bitmapname2");
    const std::vector<double> data = numbers(element, "drawingData");
    const double w = common::EngineGlobals::visulWidth, h = common::EngineGlobals::visulHeight;
    s.points.reserve(data.size() / 2);
    // With five numbers i takes 0 and 2 and then stops, as 4 + 1 is not below 5.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const double x = data[i], y = data[i + 1];
        if (std::isfinite(x) && std::isfinite(y))
            s.points.push_back({std::clamp(x, -LIMIT, w + LIMIT), std::clamp(y, -LIMIT, h + LIMIT)});
        else
            s.points.push_back({NaN, NaN});
    }
    s.params = numbers(element, "paramData");

    auto& st = s.style;
    double spacing = finite(element, "midu", 0);
    // Zero and negative spacings pass through as they are; only a positive one is raised, so 0.1
    // becomes 0.5.
    if (spacing > 0) spacing = std::max(spacing, MIN_SPACING);
    st.spacing = spacing;
    st.scale = std::clamp(finite(element, "scale", 1), -MAX_SCALE, MAX_SCALE);
    const double color = finite(element, "color", 0);
    st.color = color >= 0 && color <= 0xFFFFFF ? std::uint32_t(color) : 0;
    const rt::Value colorable = element["colorable"];
    st.colorable = colorable.isBool() ? colorable.asBool() : true;
    st.alpha = std::clamp(finite(element, "alpha", 1), 0.0, 1.0);
    // Clamped before the cast, since converting a double beyond the range of int is undefined.
    st.direction = int(std::clamp(finite(element, "direction", 1), -1e6, 1e6));
    s.colorindex = finite(element, "colorindex", 0);
    // There is no default here: a missing or non-finite size leaves the optional empty.
    if (const double v = number(element["width"]); std::isfinite(v)) s.width = v;
    if (const double v = number(element["height"]); std::isfinite(v)) s.height = v;
    return s;
}

bool ReplayStroke::usable(const tools::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool ReplayStroke::triple(std::size_t i, double& a, double& b, double& c) const {
    if (3 * i + 2 >= params.size()) return false;
    a = params[3 * i], b = params[3 * i + 1], c = params[3 * i + 2];
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

std::uint32_t ReplayStroke::pointColor(std::size_t i) const {
    // With params {255, -1}, point 0 gets 255, while points 1 and 2 get style.color.
    const double c = param(i);
    if (c >= 0 && c <= 0xFFFFFF) return std::uint32_t(c);
    return style.color;
}

} // namespace engine::player
