#include "jorvTools/utils/stringUtils/HanziToPinyin.h"

#include <algorithm>
#include <cstdio>

#include "core/Utf.h"

namespace jorvTools::utils::stringUtils {

#include "jorvTools/utils/stringUtils/HanziToPinyinTables.inc"

namespace {

// Codes above this and below kLevel1End hold exactly the level-1 hanzi.
constexpr int kLevel1Start = 45216;
constexpr int kLevel1End = 55292;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool isTrimSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

} // namespace

std::string HanziToPinyin::toPinyin(std::string_view text) { return rt::toUtf8(toPinyin(rt::toUtf16(text))); }

std::u16string HanziToPinyin::toPinyin(std::u16string_view text) {
    if (text.empty()) return {};
    std::u16string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (isEnKongFunc(c)) {
            out += c;
            continue;
        }
        out += u' ';
        // A character outside the BMP has no code; its two units stay together.
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            out += c;
            out += text[++i];
            continue;
        }
        out += pinyinFunc(c);
    }
    return myTrim(out);
}

bool HanziToPinyin::isEnKongFunc(char16_t c) {
    return c >= 0x20 && c <= 0x7E && c != u'"' && c != u'\\' && c != u'`' && c != u'~';
}

std::u16string HanziToPinyin::pinyinFunc(char16_t c) {
    if (c < 1328) return std::u16string(1, c);
    const int code = unicodeToAnsi(cntoAsc(c));
    if (code <= kLevel1Start || code >= kLevel1End) return std::u16string(1, c);
    // The entry with the largest code not above this one.
    const auto it = std::upper_bound(spell.begin(), spell.end(), code,
                                     [](int v, const Spell& s) { return v < s.code; });
    std::u16string syllable;
    for (const char* p = std::prev(it)->syllable; *p; ++p) syllable += static_cast<char16_t>(*p);
    return syllable;
}

std::string HanziToPinyin::cntoAsc(char16_t c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
    return buf;
}

int HanziToPinyin::unicodeToAnsi(const std::string& hex) {
    // Zero-padded to four digits, any letter case.
    const std::string digits = ("000" + hex).substr(std::max<std::size_t>(3 + hex.size(), 4) - 4);
    unsigned value = 0;
    for (const char ch : digits) {
        int d;
        if (ch >= '0' && ch <= '9') {
            d = ch - '0';
        } else if (ch >= 'a' && ch <= 'f') {
            d = ch - 'a' + 10;
        } else if (ch >= 'A' && ch <= 'F') {
            d = ch - 'A' + 10;
        } else {
            return -1;
        }
        value = value * 16 + static_cast<unsigned>(d);
    }
    const auto key = static_cast<char16_t>(value);
    const auto it = std::lower_bound(unicodeCN.begin(), unicodeCN.end(), key);
    if (it == unicodeCN.end() || *it != key) return -1;
    return AnsicodeCN[static_cast<std::size_t>(it - unicodeCN.begin())];
}

std::u16string HanziToPinyin::myTrim(std::u16string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isTrimSpace(text[b])) ++b;
    while (e > b && isTrimSpace(text[e - 1])) --e;
    return std::u16string(text.substr(b, e - b));
}

} // namespace jorvTools::utils::stringUtils
