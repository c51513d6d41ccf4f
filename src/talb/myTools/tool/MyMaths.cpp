/*
 * Gathers static helpers for numbers, random draws, record sorting, text masking, the display
 * tree, layout and delayed calls. The three record sorts rest on compareValues, regReplace feeds
 * its text through maskOnce once per pattern, and getProbability draws through getRandom. The one
 * piece of changing state kept here is the list of waiting timers, which delayFun fills and which
 * its listeners and later calls empty.
 */
#include "talb/myTools/tool/MyMaths.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/Error.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "ui/BaseBuilder.h"

namespace talb::myTools::tool {

namespace {

// Both limits are exact as doubles, so a value can be tested before it is cast; casting a double
// outside the int range is undefined.
constexpr double kIntMax = 2147483647.0;
constexpr double kIntMin = -2147483648.0;

// Math.round: the nearest integer, halves going up.
double roundHalfUp(double x) {
    // Comparing the fraction avoids the rounding error of adding 0.5 first: 0.49999999999999994
    // stays 0, where floor(x + 0.5) would give 1. For -2.5 the floor is -3 and the fraction 0.5,
    // so the result is -2.
    const double f = std::floor(x);
    return (x - f >= 0.5) ? f + 1 : f;
}

// NaN fails both comparisons and so counts as out of range.
bool inIntRange(double p) { return p >= kIntMin && p <= kIntMax; }

// ---- Record comparison ----------------------------------------------------------------------

// The runtime's relational comparison of two field values: -1, 1, or 0 when neither is less
// (equal, or not comparable because of NaN or a missing field).
int compareValues(const rt::Value& a, const rt::Value& b) {
    // Two strings compare by UTF-16 units, so "10" comes before "9"; as soon as one side is not a
    // string, both are compared as numbers.
    if (a.isString() && b.isString()) {
        const std::u16string x = rt::toUtf16(a.asString()), y = rt::toUtf16(b.asString());
        if (x < y) return -1;
        if (y < x) return 1;
        return 0;
    }
    const double x = a.toNumber(), y = b.toNumber();
    if (x < y) return -1;
    if (x > y) return 1;
    return 0;
}

// A sort that stays within bounds whatever the comparator does: compare answers that are not a
// strict weak order (NaN, missing fields) only leave the order unspecified.
template <class Less>
void sortItems(std::vector<rt::Value>& items, Less less) {
    // Being stable, the sort leaves records that tie on every key in their incoming order.
    std::stable_sort(items.begin(), items.end(), less);
}

rt::Array sortByFields(const rt::Value& list, const std::vector<std::string>& fields, bool re) {
    if (!list.isArray() || list.asArray().empty()) return rt::Array();
    rt::Array arr = list.asArray();
    sortItems(arr.items(), [&](const rt::Value& a, const rt::Value& b) {
        // The first field that differs decides; later fields only break ties.
        for (const std::string& f : fields) {
            const int c = compareValues(a[f], b[f]);
            if (c != 0) return c < 0;
        }
        return false;
    });
    // Reversing after the ascending sort also turns ties round: A and B with key 1 and C with key
    // 2 come out as C, B, A.
    if (re) std::reverse(arr.items().begin(), arr.items().end());
    return arr;
}

// ---- Regular expressions ----------------------------------------------------------------------

icu::UnicodeString icuText(const std::u16string& s) {
    return icu::UnicodeString(s.data(), static_cast<int32_t>(s.size()));
}

// One masking pass; the text comes back unchanged when the pattern does not compile.
std::u16string maskOnce(const std::u16string& input, const MyMaths::RegPattern& pattern) {
    uint32_t flags = 0;
    // The matcher has no flag for "g"; it only decides whether the loop below goes on after the
    // first match.
    bool global = false;
    for (char c : pattern.flags) {
        switch (c) {
        case 'g': global = true; break;
        case 'i': flags |= UREGEX_CASE_INSENSITIVE; break;
        case 'm': flags |= UREGEX_MULTILINE; break;
        case 's': flags |= UREGEX_DOTALL; break;
        case 'x': flags |= UREGEX_COMMENTS; break;
        default: break;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icuText(rt::toUtf16(pattern.source)), flags, parseError, status));
    if (U_FAILURE(status)) {
        rt::log::warn("invalid regular expression: " + pattern.source);
        return input;
    }
    // The matcher refers to this string and to the compiled pattern without owning them, so both
    // must outlive it.
    const icu::UnicodeString text = icuText(input);
    std::unique_ptr<icu::RegexMatcher> m(compiled->matcher(text, status));
    if (U_FAILURE(status)) return input;
    // Backtracking patterns take exponential time on short texts; the limit is in matcher steps.
    m->setTimeLimit(200, status);
    // The hidden text is the first group; a pattern without one hides its whole match.
    const int group = m->groupCount() >= 1 ? 1 : 0;
    std::u16string out;
    std::size_t last = 0;
    // A time-out also ends this loop, with the reason left in status, which is why status is
    // examined again afterwards.
    while (m->find(status) && U_SUCCESS(status)) {
        const auto start = static_cast<std::size_t>(m->start(status));
        const auto end = static_cast<std::size_t>(m->end(status));
        out.append(input, last, start - last);
        // Of each match only the group is written back, as asterisks with line breaks kept; the
        // rest of the match is left out. The pattern id=(\d+) turns "id=42;" into "**;". A group
        // that took no part starts at -1 and writes nothing.
        const int32_t gs = m->start(group, status), ge = m->end(group, status);
        if (gs >= 0 && ge >= gs) {
            for (int32_t i = gs; i < ge; ++i) out += input[static_cast<std::size_t>(i)] == u'\n' ? u'\n' : u'*';
        }
        last = end;
        if (!global) break;
    }
    // Masks made before the time-out are discarded too, so the caller gets the whole input and not
    // a half-masked text.
    if (status == U_REGEX_TIME_OUT) {
        rt::log::warn("regular expression gave up after its time limit: " + pattern.source);
        return input;
    }
    if (last < input.size()) out.append(input, last, std::u16string::npos);
    return out;
}

// ---- Delayed calls ----------------------------------------------------------------------------

// Timers of delayFun waiting to fire; a running timer must outlive the caller's reference.
std::vector<std::shared_ptr<rt::Timer>>& pendingDelays() {
    static std::vector<std::shared_ptr<rt::Timer>> timers;
    return timers;
}

// Drops the list's reference, which may be the last one, so a caller that still needs the timer
// must hold its own. An unlisted timer changes nothing.
void forgetDelay(const rt::Timer* timer) {
    auto& list = pendingDelays();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& t) { return t.get() == timer; }), list.end());
}

} // namespace

const double MyMaths::G5 = std::sqrt(5.0);

// ---- Numbers ------------------------------------------------------------------------------------

int MyMaths::fibonacciSequence(int id) {
    // Binet's closed form; rounding removes the floating-point error. For id 10 the two terms are
    // about 55.0036 and 0.0036, which gives 55.
    const double phi = (1 + G5) / 2, psi = (1 - G5) / 2;
    const double v = std::pow(phi, id) / G5 - std::pow(psi, id) / G5;
    return rt::Value(roundHalfUp(v)).toInt();
}

double MyMaths::toFixed(const rt::Value& v, int n) {
    double x;
    if (v.isNumber()) {
        x = v.asNumber();
    } else if (v.isString()) {
        x = rt::stringToNumber(v.asString());
        if (std::isnan(x)) throw rt::Error("该字符串不能正确转换成数值类型");
    } else {
        throw rt::Error("参数类型不正确");
    }
    // Checked after the value, so a bad value is reported before a bad digit count. The range also
    // keeps the digit lookups below inside the expansion.
    if (n < 0 || n > 20) throw rt::RangeError("Error #1002: Number.toFixed has a range of 0 to 20.", 1002);
    // The runtime writes such values in exponent form, which reads back as the value itself.
    if (!std::isfinite(x) || std::fabs(x) >= 1e21) return x;

    // The exact decimal expansion (a double has at most 1074 fraction digits), rounded by hand so
    // that ties go away from zero rather than to even.
    char buffer[1200];
    // Below 1e21 there are at most 21 integer digits, so with the point and 1080 fraction digits
    // the text fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.1080f", std::fabs(x));
    const std::string exact(buffer);
    const std::size_t dot = exact.find('.');
    // The kept digits are stored without the point, and intLength remembers where it belongs, so a
    // carry can run through fraction and integer part alike.
    std::string digits = exact.substr(0, dot) + exact.substr(dot + 1, static_cast<std::size_t>(n));
    std::size_t intLength = dot;
    // The expansion is exact, so the first dropped digit alone tells whether the rest is at least
    // half. 2.5 with n 0 becomes 3, while 1.005 with n 2 becomes 1, as its stored value is
    // slightly below 1.005 and the digit is 4.
    if (exact[dot + 1 + static_cast<std::size_t>(n)] >= '5') {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            // Reached only when every digit was a 9. For 9.96 with n 1 the digits 99 become 00,
            // then 100 with two integer digits, which reads 10.0.
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++intLength;
            }
        }
    }
    std::string text = digits.substr(0, intLength);
    if (n > 0) text += "." + digits.substr(intLength);
    const double magnitude = std::strtod(text.c_str(), nullptr);
    // The digits came from the absolute value, so the sign is put back here; -0.001 with n 2 gives
    // negative zero.
    return x < 0 ? -magnitude : magnitude;
}

bool MyMaths::isAmong(double v, double min, double max, bool isContainBounds) {
    // The bounds may come in either order. Equal bounds without containment admit nothing, and a
    // NaN value is never among them.
    const double lo = std::min(min, max), hi = std::max(min, max);
    return isContainBounds ? (v >= lo && v <= hi) : (v > lo && v < hi);
}

double MyMaths::limitIn(double v, double min, double max) {
    // std::min and std::max give results that depend on argument order when NaN is involved, so it
    // is handled first.
    if (std::isnan(v) || std::isnan(min) || std::isnan(max)) return std::numeric_limits<double>::quiet_NaN();
    // The upper bound is applied last and wins when the bounds are crossed: 5 with min 10 and max
    // 1 gives 1.
    return std::min(std::max(v, min), max);
}

MyMaths::Fraction MyMaths::getFraction(double v) {
    // Values without an int fraction get a zero denominator: 0/0 for NaN, 1/0 above the range and
    // -1/0 below it.
    if (std::isnan(v)) return {0, 0};
    if (v > kIntMax) return {1, 0};
    if (v < kIntMin) return {-1, 0};

    // Denominators one by one, as long as that is cheap and the product stays in range.
    constexpr int kDirect = 1 << 16;
    // Counting up makes the first hit the smallest denominator: 0.75 yields 0.75, 1.5, 2.25 and
    // then 3, so the result is 3/4.
    for (int d = 1; d <= kDirect; ++d) {
        const double p = v * d;
        // The product only grows in magnitude with d, so no later denominator could come back into
        // range.
        if (!inIntRange(p)) break;
        if (p == std::floor(p)) return {static_cast<int>(p), d};
    }

    // Beyond that only the continued-fraction convergents are tried: any fraction close enough to
    // make the product whole is one of them. The last one in range is the fallback.
    Fraction best{static_cast<int>(std::floor(v)), 1};
    // h1/k1 is the latest convergent and h2/k2 the one before it. These seeds make the first step
    // give floor(v)/1; for 3.25 the terms 3 and 4 lead to 3/1 and then 13/4.
    long long h1 = 1, h2 = 0, k1 = 0, k2 = 1;
    double x = v;
    for (int step = 0; step < 64; ++step) {
        const double a = std::floor(x);
        // Tests a * k1 + k2 against the limit before computing it; k1 is 0 on the first step,
        // where the division must be skipped.
        if (k1 > 0 && a > (kIntMax - double(k2)) / double(k1)) break; // next denominator too large
        // With the term and the previous numerator both within int size, the products below fit in
        // a long long.
        if (std::fabs(a) > kIntMax) break;
        const long long ai = static_cast<long long>(a);
        const long long h = ai * h1 + h2, k = ai * k1 + k2;
        if (k > static_cast<long long>(kIntMax) || !inIntRange(double(h))) break;
        // Smaller denominators were covered by the direct search, so here they serve only as
        // stepping stones and fallback.
        if (k > kDirect) {
            const double p = v * double(k);
            if (!inIntRange(p)) break;
            if (p == std::floor(p)) return {static_cast<int>(p), static_cast<int>(k)};
        }
        best = {static_cast<int>(h), static_cast<int>(k)};
        h2 = h1, h1 = h, k2 = k1, k1 = k;
        const double rest = x - a;
        // The expansion has ended, and the next step would divide by zero.
        if (rest == 0) break;
        x = 1 / rest;
    }
    return best;
}

std::vector<int> MyMaths::createOrderNumberList(int start, int end) {
    std::vector<int> out;
    // The wider counter lets the loop end when end is the largest int. A start above end gives an
    // empty list.
    for (long long i = start; i <= end; ++i) out.push_back(static_cast<int>(i));
    return out;
}

// ---- Random draws -------------------------------------------------------------------------------

double MyMaths::getRandom(double min, double max, bool isInt) {
    const double r = rt::random();
    if (!isInt) return r * (max - min) + min;
    const double i = roundHalfUp(min), j = roundHalfUp(max);
    // The extra 1 gives both rounded bounds a full share: for 1 to 3 a draw of 0.5 becomes
    // floor(0.5 * 3 + 1), which is 2.
    return std::floor(r * (j - i + 1) + i);
}

// n is a percentage, so 25 succeeds for draws below 0.25.
bool MyMaths::probability(double n) { return rt::random() * 100 < n; }

int MyMaths::getProbability(const std::vector<int>& list) {
    int total = 0;
    // Added as unsigned, because signed overflow would be undefined.
    for (int w : list) total = static_cast<int>(static_cast<unsigned>(total) + static_cast<unsigned>(w));
    // Each index owns as many of the numbers 1 to total as its weight: with weights 2 and 3, draws
    // 1 and 2 pick index 0 and draws 3 to 5 pick index 1.
    const double k = getRandom(1, total, true);
    double sum = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (k <= list[i] + sum) return static_cast<int>(i);
        sum += list[i];
    }
    // Reached when no weight covers the draw: all-zero weights give the last index, and an empty
    // list gives -1.
    return static_cast<int>(list.size()) - 1;
}

// ---- Sorting ------------------------------------------------------------------------------------

void MyMaths::sort(rt::Array source, const std::vector<SortKey>& list) {
    sortItems(source.items(), [&](const rt::Value& a, const rt::Value& b) {
        for (const SortKey& key : list) {
            int c = compareValues(a[key.field], b[key.field]);
            // Each key has its own direction. Negating the comparison instead of reversing the
            // result keeps full ties in their incoming order, unlike sortByFields.
            if (!key.ascending) c = -c;
            if (c != 0) return c < 0;
        }
        return false;
    });
}

rt::Array MyMaths::sortByPro(const rt::Value& _arr, const std::string& p, bool re) {
    return sortByFields(_arr, {p}, re);
}

rt::Array MyMaths::sortByMultiPro(const rt::Value& _arr, const std::vector<std::string>& p_arr, bool re) {
    return sortByFields(_arr, p_arr, re);
}

// ---- Lists and texts ----------------------------------------------------------------------------

std::vector<std::shared_ptr<rt::DisplayObject>> MyMaths::buildList(
    const std::shared_ptr<rt::DisplayObjectContainer>& container, const std::string& name, int start, int end) {
    std::vector<std::shared_ptr<rt::DisplayObject>> out;
    if (!container) return out;
    for (long long i = start; i <= end; ++i) {
        auto child = container->getChildByName(name + std::to_string(i));
        // The run ends at the first gap: with children 1, 2 and 4 present, a search from 1 to 4
        // returns two.
        if (!child) break;
        out.push_back(std::move(child));
    }
    return out;
}

void MyMaths::unrepeatPush(rt::Array _arr, const rt::Value& obj) {
    if (_arr.indexOf(obj) < 0) _arr.push(obj);
}

rt::Value MyMaths::deleteInAry(rt::Array _arr, const rt::Value& target) {
    const long at = _arr.indexOf(target);
    if (at >= 0) _arr.erase(static_cast<std::size_t>(at));
    // The target comes back whether or not it was in the list.
    return target;
}

std::string MyMaths::replaceStr(std::string_view str, std::string_view replace, std::string_view replaceWith) {
    // UTF-8 matches fall on character boundaries, so byte matching equals matching 16-bit units.
    if (replace.empty()) return std::string(str);
    std::string out;
    std::size_t last = 0;
    // The search resumes behind the match in the source text, so inserted text is never matched
    // again: replacing "a" with "aa" in "aba" gives "aabaa" and ends.
    for (std::size_t at = str.find(replace); at != std::string_view::npos; at = str.find(replace, last)) {
        out.append(str.substr(last, at - last));
        out.append(replaceWith);
        last = at + replace.size();
    }
    out.append(str.substr(last));
    return out;
}

std::string MyMaths::regReplace(std::string_view str, const std::vector<RegPattern>& reg) {
    std::u16string text = rt::toUtf16(str);
    // Patterns run in list order, each on the previous one's output. Masking counts UTF-16 units,
    // so a character outside the basic plane becomes two asterisks.
    for (const RegPattern& pattern : reg) text = maskOnce(text, pattern);
    return rt::toUtf8(text);
}

// ---- Display tree -------------------------------------------------------------------------------

bool MyMaths::contains(const rt::DisplayObject* m1, const rt::DisplayObject* m2) {
    if (!m1 || !m2) return false;
    // Climbs from m1, so the answer is true when m2 is m1 itself or one of its ancestors.
    for (const rt::DisplayObject* o = m1; o; o = o->parentPtr())
        if (o == m2) return true;
    return false;
}

std::shared_ptr<rt::DisplayObject> MyMaths::findParentByClass(const std::shared_ptr<rt::DisplayObject>& m,
                                                              rt::ClassRef cls) {
    // The search starts with m itself, so an object that already is a cls is its own result.
    for (std::shared_ptr<rt::DisplayObject> o = m; o; o = o->parent())
        if (rt::isInstanceOf(o.get(), cls)) return o;
    return nullptr;
}

void MyMaths::removeAllIn(const std::shared_ptr<rt::DisplayObjectContainer>& mc) {
    if (!mc) return;
    while (mc->numChildren() > 0) {
        // Takes the first child again each time, since removals shift the indexes; the local
        // reference keeps the child alive while it is torn down.
        std::shared_ptr<rt::DisplayObject> child = mc->getChildAt(0);
        if (auto view = std::dynamic_pointer_cast<rt::ui::BaseBuilder>(child)) view->destory();
        // A view torn down before stays where it is: take it out like any other child.
        if (child->parentPtr() == mc.get()) remove(child);
    }
}

void MyMaths::remove(const std::shared_ptr<rt::DisplayObject>& mc) {
    if (!mc) return;
    if (auto p = mc->parent()) p->removeChild(mc);
}

// ---- Coordinates and layout ---------------------------------------------------------------------

double MyMaths::getDistance(const rt::Point& p1, const rt::Point& p2) {
    const double dx = p1.x - p2.x, dy = p1.y - p2.y;
    return std::sqrt(dx * dx + dy * dy);
}

double MyMaths::aToR(double angle) { return angle * M_PI / 180; }

double MyMaths::rToA(double radian) { return radian / M_PI * 180; }

rt::Point MyMaths::lToG(const rt::DisplayObject& _mc) { return _mc.localToGlobal(rt::Point(0, 0)); }

rt::Point MyMaths::gToL(const rt::DisplayObject& _mc, double x0, double y0) {
    return _mc.globalToLocal(rt::Point(x0, y0));
}

rt::Point MyMaths::changeCoorTo(const rt::DisplayObject& m1, const rt::DisplayObject& m2) {
    // The offset between the two origins is in global units; the scale and rotation of m2 are not
    // undone.
    return lToG(m1).subtract(lToG(m2));
}

rt::Point MyMaths::changeCoorTo2(const rt::DisplayObject& m1, const rt::DisplayObject* m2) {
    rt::Point sum;
    // The walk stops before m2, whose own position is not counted. With a null m2, or one that is
    // no ancestor of m1, it runs up to the root.
    for (const rt::DisplayObject* o = &m1; o && o != m2; o = o->parentPtr()) {
        sum.x += o->x() * o->scaleX();
        sum.y += o->y() * o->scaleY();
    }
    return sum;
}

void MyMaths::autoFixSize(rt::DisplayObject& content, double screenWidth, double screenHeight, double uiWidth,
                          double uiHeight, double x0, double y0, bool exactFit) {
    // Stretches each axis on its own, so proportions may change and no margin is left.
    if (exactFit) {
        content.setScaleX(screenWidth / uiWidth);
        content.setScaleY(screenHeight / uiHeight);
        content.setX(x0);
        content.setY(y0);
        return;
    }
    const double designRatio = uiWidth / uiHeight, screenRatio = screenWidth / screenHeight;
    // A design narrower than the screen is limited by height and centred across. 800 by 600 on
    // 1920 by 1080 scales by 1.8 to a width of 1440, which leaves 240 on each side.
    if (designRatio < screenRatio) {
        const double s = screenHeight / uiHeight;
        content.setScaleX(s);
        content.setScaleY(s);
        content.setX(x0 + (screenWidth - uiWidth * s) / 2);
        content.setY(y0);
    } else {
        // Here the width is the limit: 1920 by 1080 on 1024 by 768 shrinks to a height of 576,
        // with 96 above and below.
        const double s = screenWidth / uiWidth;
        content.setScaleX(s);
        content.setScaleY(s);
        content.setX(x0);
        content.setY(y0 + (screenHeight - uiHeight * s) / 2);
    }
}

// ---- Timing -------------------------------------------------------------------------------------

std::shared_ptr<rt::Timer> MyMaths::delayFun(const rt::Function& fun, double second, const rt::Args& arg) {
    if (!fun) return nullptr;
    // A delay of exactly zero runs the call before returning and gives no timer, so callers must
    // expect null.
    if (second == 0) {
        fun.call(arg);
        return nullptr;
    }
    // A timer stopped by its caller never fires; forget those so they can be freed.
    auto& pending = pendingDelays();
    pending.erase(std::remove_if(pending.begin(), pending.end(), [](const auto& t) { return !t->running(); }),
                  pending.end());

    auto timer = std::make_shared<rt::Timer>(second * 1000, 1);
    // The timer holds the listener, so a strong reference inside it would form a cycle and keep
    // the timer alive.
    std::weak_ptr<rt::Timer> weak = timer;
    // Serves only as a unique address that identifies this listener for removal; the closure's own
    // copy keeps the address from being reused meanwhile.
    auto token = std::make_shared<int>(0);
    rt::Listener listener(token.get(), [weak, token, fun, arg](rt::Event&) {
        // This strong reference keeps the timer alive after forgetDelay drops the list's one, so
        // t->stop() below still has an object.
        auto t = weak.lock();
        if (!t) return;
        // The listener goes first, as the call may throw or start another delay.
        t->removeEventListener(rt::TimerEvent::TIMER, rt::Listener(token.get(), nullptr));
        forgetDelay(t.get());
        fun.call(arg);
        t->stop();
    });
    timer->addEventListener(rt::TimerEvent::TIMER, listener);
    timer->start();
    // From here the list keeps the timer alive, so the caller may ignore the result or keep it to
    // stop the call.
    pending.push_back(timer);
    return timer;
}

} // namespace talb::myTools::tool
