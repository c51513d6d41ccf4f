#include "display/TextFieldRestrict.h"

#include "core/Utf.h"

namespace rt {

TextFieldRestrict::TextFieldRestrict(std::optional<std::string_view> pattern) {
    if (!pattern) return;
    any_ = false;
    std::u16string u16 = utf::toUtf16(*pattern);
    std::u32string cps;
    for (size_t i = 0; i < u16.size(); ++i) {
        char32_t c = u16[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < u16.size() && u16[i + 1] >= 0xDC00 && u16[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (u16[i + 1] - 0xDC00);
            ++i;
        }
        cps.push_back(c);
    }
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
