#include "display/TextFieldRestrict.h"

#include "core/Utf.h"

namespace rt {

TextFieldRestrict::TextFieldRestrict(std::optional<std::string_view> pattern) {
    if (!pattern) return;
    any_ = false;
    std::u32string cps;
    for (size_t i = 0; i < pattern->size();) cps.push_back(utf::decode(*pattern, i));
    acceptRest_ = !cps.empty() && cps[0] == U'^';
    bool accept = true;
    size_t i = 0;
    // Reads one literal character (after an optional escape); false at the end.
    auto literal = [&](char32_t& out) {
        if (i >= cps.size()) return false;
        if (cps[i] == U'\\' && i + 1 < cps.size()) ++i;
        out = cps[i++];
        return true;
    };
    while (i < cps.size()) {
        if (cps[i] == U'^') {
            accept = !accept;
            ++i;
            continue;
        }
        char32_t lo = 0;
        literal(lo);
        char32_t hi = lo;
        if (i + 1 < cps.size() && cps[i] == U'-') {
            ++i;
            literal(hi);
            if (hi < lo) std::swap(lo, hi);
        }
        items_.push_back({lo, hi, accept});
    }
}

bool TextFieldRestrict::allows(char32_t c) const {
    if (any_) return true;
    bool ok = acceptRest_;
    for (const Item& it : items_)
        if (c >= it.lo && c <= it.hi) ok = it.accept;
    return ok;
}

char32_t TextFieldRestrict::filter(char32_t c) const {
    if (allows(c)) return c;
    // Letter case is folded for ASCII only, so the result does not depend on the locale.
    if (c >= U'a' && c <= U'z' && allows(c - 32)) return c - 32;
    if (c >= U'A' && c <= U'Z' && allows(c + 32)) return c + 32;
    return 0;
}

} // namespace rt
