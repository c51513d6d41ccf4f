#include "jorvTools/utils/stringUtils/StringUtil.h"

#include <algorithm>
#include <memory>

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "core/Log.h"
#include "core/Utf.h"
#include "jorvTools/utils/stringUtils/GUID.h"
#include "jorvTools/utils/stringUtils/HanziToPinyin.h"

namespace jorvTools::utils::stringUtils {

namespace {

using U16 = std::u16string;
using U16View = std::u16string_view;

U16 u16(std::string_view s) { return rt::toUtf16(s); }
std::string u8(U16View s) { return rt::toUtf8(s); }

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The characters of a text, a surrogate pair counting as one.
std::vector<U16View> characters(U16View s) {
    std::vector<U16View> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t n = (isHigh(s[i]) && i + 1 < s.size() && isLow(s[i + 1])) ? 2 : 1;
        out.push_back(s.substr(i, n));
        i += n - 1;
    }
    return out;
}

// The runtime's split by a literal separator; an empty separator splits into characters.
std::vector<U16> split(U16View s, U16View sep) {
    std::vector<U16> out;
    if (sep.empty()) {
        for (const auto c : characters(s)) out.emplace_back(c);
        return out;
    }
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(sep, from);
        if (at == U16View::npos) break;
        out.emplace_back(s.substr(from, at - from));
        from = at + sep.size();
    }
    out.emplace_back(s.substr(from));
    return out;
}

U16 join(const std::vector<U16>& parts, U16View sep) {
    U16 out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

U16 replaceLiteral(U16View s, U16View from, U16View to) { return join(split(s, from), to); }

std::size_t countOf(U16View s, U16View target) {
    if (target.empty()) return 0;
    std::size_t n = 0;
    for (std::size_t at = s.find(target); at != U16View::npos; at = s.find(target, at + target.size())) ++n;
    return n;
}

bool isWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

U16 trimWhite(U16View s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isWhite(s[b])) ++b;
    while (e > b && isWhite(s[e - 1])) --e;
    return U16(s.substr(b, e - b));
}

U16 lower(U16View s) {
    U16 out;
    out.reserve(s.size());
    for (const char16_t c : s) out += static_cast<char16_t>(u_tolower(c));
    return out;
}

icu::UnicodeString icuText(U16View s) {
    return icu::UnicodeString(s.data(), static_cast<int32_t>(s.size()));
}

U16View view(const icu::UnicodeString& s) {
    return U16View(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

// Expands $$, $&, $`, $', $n and $nn of a replacement text, as the runtime's replace does.
void expand(U16& out, U16View replacement, icu::RegexMatcher& m, U16View input, UErrorCode& status) {
    const int groups = m.groupCount();
    const auto start = static_cast<std::size_t>(m.start(status));
    const auto end = static_cast<std::size_t>(m.end(status));
    auto group = [&](int n) {
        if (m.start(n, status) >= 0) out += view(m.group(n, status));
    };
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char16_t c = replacement[i];
        if (c != u'$' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const char16_t n = replacement[i + 1];
        if (n == u'$') {
            out += u'$';
            ++i;
        } else if (n == u'&') {
            out += input.substr(start, end - start);
            ++i;
        } else if (n == u'`') {
            out += input.substr(0, start);
            ++i;
        } else if (n == u'\'') {
            out += input.substr(end);
            ++i;
        } else if (n >= u'0' && n <= u'9') {
            const int one = n - u'0';
            const bool twoDigits = i + 2 < replacement.size() && replacement[i + 2] >= u'0' && replacement[i + 2] <= u'9';
            const int two = twoDigits ? one * 10 + (replacement[i + 2] - u'0') : 0;
            if (twoDigits && two >= 1 && two <= groups) {
                group(two);
                i += 2;
            } else if (one >= 1 && one <= groups) {
                group(one);
                ++i;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
}

// In the matcher's steps, each on the order of a millisecond.
constexpr int32_t kRegexTimeLimit = 200;

std::string regexReplace(std::string_view text, std::string_view pattern, std::string_view replacement,
                         uint32_t flags) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icuText(u16(pattern)), flags, parseError, status));
    if (U_FAILURE(status)) {
        rt::log::warn("invalid regular expression: " + std::string(pattern));
        return std::string(text);
    }
    const U16 input16 = u16(text);
    const icu::UnicodeString input = icuText(input16);
    std::unique_ptr<icu::RegexMatcher> m(compiled->matcher(input, status));
    if (U_FAILURE(status)) return std::string(text);
    // Backtracking patterns such as (.+)+B take exponential time on short texts.
    m->setTimeLimit(kRegexTimeLimit, status);
    const U16 rep = u16(replacement);
    U16 out;
    std::size_t last = 0;
    while (m->find(status) && U_SUCCESS(status)) {
        const auto start = static_cast<std::size_t>(m->start(status));
        out += U16View(input16).substr(last, start - last);
        expand(out, rep, *m, input16, status);
        last = static_cast<std::size_t>(m->end(status));
    }
    if (status == U_REGEX_TIME_OUT) {
        rt::log::warn("regular expression gave up after its time limit: " + std::string(pattern));
        return std::string(text);
    }
    out += U16View(input16).substr(std::min(last, input16.size()));
    return u8(out);
}

bool isAlnum(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); }

// A character counts one hit for each pair that has it as opening or closing marker. Hits alternate
// open, close, whatever their pair or side; a closing hit ends a token that includes both markers.
std::vector<U16> markerTokens(U16View text, const std::vector<std::pair<U16, U16>>& pairs) {
    std::vector<U16> tokens;
    int hit = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const U16View c = text.substr(i, 1);
        for (const auto& [open, close] : pairs) {
            if (open != c && close != c) continue;
            if (hit % 2 == 1) {
                start = i;
            } else {
                tokens.emplace_back(text.substr(start, i - start + 1));
            }
            ++hit;
        }
    }
    return tokens;
}

// Plain runs and tokens in order: each token preceded by the part of the rest in front of it.
std::vector<U16> interleave(U16& rest, const std::vector<U16>& tokens) {
    std::vector<U16> out;
    for (const U16& token : tokens) {
        const std::size_t at = rest.find(token);
        const U16 run = at == U16::npos ? rest : rest.substr(0, at);
        if (!run.empty()) out.push_back(run);
        out.push_back(token);
        const U16 both = run + token;
        const std::size_t cut = rest.find(both);
        if (cut != U16::npos) rest.erase(cut, both.size());
    }
    return out;
}

// The tokens of the literal-marker splitters, and for each the part behind the last start of its piece.
struct PieceTokens {
    std::vector<U16> pieces;
    std::vector<U16> tokens;
    std::vector<U16> inner;
};

PieceTokens pieceTokens(U16View text, U16View start, U16View end) {
    PieceTokens r;
    r.pieces = split(text, end);
    for (std::size_t i = 0; i + 1 < r.pieces.size(); ++i) {
        const U16& piece = r.pieces[i];
        const std::size_t at = start.empty() ? U16::npos : piece.rfind(start);
        U16 inner = at == U16::npos ? piece : piece.substr(at + start.size());
        r.tokens.push_back(U16(start) + inner + U16(end));
        r.inner.push_back(std::move(inner));
    }
    return r;
}

std::vector<std::string> toUtf8List(const std::vector<U16>& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const auto& s : list) out.push_back(u8(s));
    return out;
}

std::vector<std::pair<U16, U16>> toUtf16Pairs(const std::vector<StringUtil::MarkerPair>& pairs) {
    std::vector<std::pair<U16, U16>> out;
    out.reserve(pairs.size());
    for (const auto& [a, b] : pairs) out.emplace_back(u16(a), u16(b));
    return out;
}

} // namespace

std::string StringUtil::reverseSort(std::string_view text) {
    const U16 s = u16(text);
    auto chars = characters(s);
    std::reverse(chars.begin(), chars.end());
    U16 out;
    for (const auto c : chars) out += c;
    return u8(out);
}

std::string StringUtil::replaceAll(std::string_view text, std::string_view oldStr, std::string_view newStr) {
    return u8(replaceLiteral(u16(text), u16(oldStr), u16(newStr)));
}

std::string StringUtil::replaceAll2(std::string_view text, std::string_view oldStr, std::string_view newStr) {
    return regexReplace(text, oldStr, newStr, 0);
}

std::string StringUtil::replaceAll3(std::string_view text, std::string_view oldStr, std::string_view newStr) {
    return regexReplace(text, oldStr, newStr, UREGEX_CASE_INSENSITIVE);
}

bool StringUtil::isEqual(std::string_view a, std::string_view b) { return lower(u16(a)) == lower(u16(b)); }

bool StringUtil::isBlank(std::string_view text) {
    const U16 s = u16(text);
    return s.size() == 1 && isWhite(s[0]);
}

int StringUtil::strAmount(std::string_view text, std::string_view target) {
    const U16 s = u16(text);
    if (target.empty()) return s.empty() ? 0 : static_cast<int>(characters(s).size()) - 1;
    return static_cast<int>(countOf(s, u16(target)));
}

std::string StringUtil::trimLeft(std::string_view text) {
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return std::string(text);
    return std::string(text.substr(b));
}

std::string StringUtil::trimRight(std::string_view text) {
    const std::size_t e = text.find_last_not_of(' ');
    if (e == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, e + 1));
}

std::string StringUtil::trimBoth(std::string_view text) {
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const std::size_t e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

bool StringUtil::isTargetFirst(std::string_view text, std::string_view target) {
    const U16 s = u16(text), t = u16(target);
    return !s.empty() && t.size() == 1 && s.front() == t[0];
}

bool StringUtil::isTargetEnd(std::string_view text, std::string_view target) {
    const U16 s = u16(text), t = u16(target);
    return !s.empty() && t.size() == 1 && s.back() == t[0];
}

bool StringUtil::isChinese(std::optional<std::string_view> text) {
    if (!text || text->empty()) return false;
    const U16 s = u16(*text);
    return std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= 0x0391 && c <= 0xFFE5; });
}

bool StringUtil::hasChinese(std::optional<std::string_view> text) {
    if (!text) return false;
    const U16 s = u16(*text);
    return std::any_of(s.begin(), s.end(), [](char16_t c) { return c > 0xFF; });
}

std::string StringUtil::getChinese(std::string_view text) {
    const U16 s = u16(text);
    U16 out;
    for (const char16_t c : s) {
        if (c > 0xFF) out += c;
    }
    return u8(out);
}

int StringUtil::chineseAmount(std::string_view text) {
    const U16 s = u16(text);
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char16_t c) { return c > 0xFF; }));
}

int StringUtil::englishAmount(std::string_view text) {
    return static_cast<int>(rt::utf::length16(text)) - chineseAmount(text);
}

std::string StringUtil::enterStr(std::string_view text) {
    return u8(replaceLiteral(u16(text), u"\r\n", u"\n"));
}

bool StringUtil::isHttpUrl(std::optional<std::string_view> text) {
    if (!text || text->empty()) return false;
    const U16 s = lower(u16(*text));
    static constexpr U16View kPrefix = u"http://";
    if (s.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    if (s.find_first_of(u"<>\"") != U16::npos) return false;
    std::size_t i = kPrefix.size();
    const std::size_t firstLabel = i;
    while (i < s.size() && isAlnum(s[i])) ++i;
    if (i == firstLabel || i >= s.size() || s[i] != u'.') return false;
    ++i;
    return i < s.size() && isAlnum(s[i]);
}

bool StringUtil::isEvenNum(int n) { return n % 2 == 0; }

std::string StringUtil::getBetween(std::string_view text, std::string_view before, std::string_view after) {
    const U16 s = u16(text), b = u16(before), a = u16(after);
    if (countOf(s, b) != 1 || countOf(s, a) != 1) return {};
    const std::size_t from = s.find(b) + b.size();
    const std::size_t to = s.find(a, from);
    return u8(U16View(s).substr(from, to == U16::npos ? U16::npos : to - from));
}

std::string StringUtil::getBetween2(std::string_view text, std::string_view before, int beforeIndex,
                                    std::string_view after, int afterIndex) {
    const U16 s = u16(text), b = u16(before), a = u16(after);
    // A marker of other than one character never matches.
    const bool bOk = b.size() == 1, aOk = a.size() == 1;
    int bCount = 0, aCount = 0;
    bool collecting = false;
    U16 out;
    for (const char16_t c : s) {
        if (aOk && c == a[0]) {
            if (aCount++ == afterIndex) break;
        }
        if (bOk && c == b[0]) {
            if (bCount++ == beforeIndex && !collecting) {
                collecting = true;
                continue; // the opening marker is not part of the result
            }
        }
        if (collecting) out += c;
    }
    return u8(out);
}

std::string StringUtil::deleteAll(std::string_view piece, std::string_view text) {
    return u8(replaceLiteral(trimWhite(u16(text)), u16(piece), u""));
}

std::string StringUtil::replaceAt(int index, std::string_view text, std::string_view oldStr,
                                  std::string_view newStr) {
    const U16 s = u16(text), o = u16(oldStr);
    if (index < 0 || o.empty()) return std::string(text);
    std::size_t at = s.find(o);
    for (int i = 0; i < index && at != U16::npos; ++i) at = s.find(o, at + o.size());
    if (at == U16::npos) return std::string(text);
    U16 out = s;
    out.replace(at, o.size(), u16(newStr));
    return u8(out);
}

std::string StringUtil::chinese2Py(std::string_view text) { return HanziToPinyin::toPinyin(text); }

std::string StringUtil::getGUID() { return GUID::getGUID(); }

std::vector<std::string> StringUtil::bihe0Arr(std::string_view text, std::string_view start, std::string_view end,
                                              bool tag) {
    const U16 s = u16(start), e = u16(end);
    const std::vector<U16> pieces = split(u16(text), e);
    std::vector<U16> out;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        U16 element = pieces[i];
        const std::size_t at = s.empty() ? U16::npos : element.find(s);
        if (at != U16::npos) element.erase(at, s.size());
        out.push_back(tag ? s + element + e : element);
    }
    return toUtf8List(out);
}

std::vector<std::string> StringUtil::bihe2Arr(std::string_view text, std::string_view start, std::string_view end,
                                              bool tag) {
    const U16 t = u16(text), s = u16(start), e = u16(end);
    const PieceTokens pt = pieceTokens(t, s, e);
    U16 rest = t;
    std::vector<U16> out = interleave(rest, pt.tokens);
    if (!pt.pieces.empty() && !pt.pieces.back().empty()) out.push_back(pt.pieces.back());
    if (!tag) {
        for (U16& element : out) {
            if (!s.empty()) element = replaceLiteral(element, s, u"");
            if (!e.empty()) element = replaceLiteral(element, e, u"");
        }
    }
    return toUtf8List(out);
}

std::vector<std::string> StringUtil::bihe3Arr(std::string_view text, std::string_view start, std::string_view end,
                                              bool tag) {
    const PieceTokens pt = pieceTokens(u16(text), u16(start), u16(end));
    return toUtf8List(tag ? pt.tokens : pt.inner);
}

std::vector<std::string> StringUtil::bihe4Arr(std::string_view text, const std::vector<MarkerPair>& pairs, bool tag) {
    const U16 t = u16(text);
    const auto markers = toUtf16Pairs(pairs);
    U16 rest = t;
    std::vector<U16> out = interleave(rest, markerTokens(t, markers));
    if (!rest.empty()) out.push_back(rest);
    if (!tag) {
        for (U16& element : out) {
            for (const auto& [open, close] : markers) {
                if (!open.empty()) element = replaceLiteral(element, open, u"");
                if (!close.empty()) element = replaceLiteral(element, close, u"");
            }
        }
    }
    return toUtf8List(out);
}

std::vector<std::string> StringUtil::bihe5Arr(std::string_view text, const std::vector<MarkerPair>& pairs, bool tag) {
    std::vector<U16> tokens = markerTokens(u16(text), toUtf16Pairs(pairs));
    if (!tag) {
        for (U16& token : tokens) token = token.size() > 2 ? token.substr(1, token.size() - 2) : U16();
    }
    return toUtf8List(tokens);
}

} // namespace jorvTools::utils::stringUtils
