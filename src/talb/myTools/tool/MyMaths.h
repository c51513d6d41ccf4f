#pragma once
// Small routines of the tool library: number formulas, random draws, sorting records by named
// fields, list and text edits, display-tree walks, coordinates, a fit-to-screen layout and a
// delayed call. Integers are 32-bit signed and wrap; rounding to a whole number takes halves up.
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Random.h"
#include "core/Value.h"
#include "display/DisplayObjectContainer.h"
#include "display/Point.h"
#include "time/Timer.h"

namespace talb::myTools::tool {

class MyMaths {
public:
    MyMaths() = delete;

    // The square root of 5, read by fibonacciSequence.
    static const double G5;

    // ---- Numbers ----------------------------------------------------------------------------
    // Binet's formula, rounded: exact for 0 to 46, wrapping from 47 on; negative indices give the
    // Fibonacci numbers of negative index.
    static int fibonacciSequence(int id);
    // v (a number, or a text read as one) written with n decimals and read back. Ties round away
    // from zero on the exact decimal value of v. Errors: "参数类型不正确" for anything but a number
    // or a text, "该字符串不能正确转换成数值类型" for a text that is not a number, and the runtime's
    // RangeError for n outside 0..20.
    static double toFixed(const rt::Value& v, int n = 0);
    // Strictly between the two bounds (whichever is larger); with isContainBounds the bounds count.
    static bool isAmong(double v, double min = 0, double max = 2147483647, bool isContainBounds = false);
    // max(v, min), then min(that, max): max wins when min > max. NaN stays NaN.
    static double limitIn(double v, double min, double max);

    struct Fraction {
        int numerator = 0;
        int denominator = 1;
        bool operator==(const Fraction&) const = default;
    };
    // The first denominator 1, 2, 3, ... for which v times it is whole and fits 32 bits. Values that
    // never get there (NaN, infinities, most reals) end with a fallback instead of looping:
    // NaN gives 0/0, a value beyond the 32-bit range 1/0 or -1/0 (so the quotient reproduces
    // it), any other value the closest fraction whose terms fit 32 bits.
    static Fraction getFraction(double v);
    // start, start + 1, ..., end; empty when end < start.
    static std::vector<int> createOrderNumberList(int start, int end);

    // ---- Random draws -------------------------------------------------------------------------
    // Real: in [min, max). Integer: uniform from round(min) to round(max), both included.
    static double getRandom(double min, double max, bool isInt = false);
    // True with a chance of n per cent.
    static bool probability(double n = 0);
    // An index drawn by the whole-number weights; weight 0 is never drawn; when nothing can be
    // drawn (all weights 0, or no weights) the last index, -1 for an empty list.
    static int getProbability(const std::vector<int>& list);
    // len elements drawn without putting back, in the order drawn; len 0 or above the length means
    // all of them. The list itself is unchanged.
    template <class T>
    static std::vector<T> randomAry(const std::vector<T>& list, std::uint32_t len = 0) {
        std::vector<T> pool = list;
        std::vector<T> out;
        const std::size_t n = (len == 0 || len > pool.size()) ? pool.size() : len;
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            auto at = static_cast<std::size_t>(std::floor(rt::random() * double(pool.size())));
            if (at >= pool.size()) at = pool.size() - 1;
            out.push_back(pool[at]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return out;
    }

    // ---- Sorting records by named fields ------------------------------------------------------
    // Numbers compare by value, texts by their 16-bit units; a missing field or NaN compares
    // neither way, so such records compare equal to any other.
    struct SortKey {
        std::string field;
        bool ascending = true;
    };
    // In place, by the keys in order; the first key that tells two records apart decides.
    static void sort(rt::Array source, const std::vector<SortKey>& list);
    // In place rising by field p (reversed afterwards with re); returns _arr, or a new empty list
    // when _arr is not a list or is empty.
    static rt::Array sortByPro(const rt::Value& _arr, const std::string& p, bool re = false);
    static rt::Array sortByMultiPro(const rt::Value& _arr, const std::vector<std::string>& p_arr, bool re = false);

    // ---- Lists and texts ------------------------------------------------------------------------
    // The children of the skin named name + i for i = start up to end, stopping at the first gap.
    static std::vector<std::shared_ptr<rt::DisplayObject>> buildList(
        const std::shared_ptr<rt::DisplayObjectContainer>& container, const std::string& name = "item", int start = 1,
        int end = INT_MAX);
    // Appends obj unless the list already holds it (strict equality).
    static void unrepeatPush(rt::Array _arr, const rt::Value& obj);
    template <class T>
    static void unrepeatPush(std::vector<T>& _arr, const T& obj) {
        for (const T& e : _arr)
            if (e == obj) return;
        _arr.push_back(obj);
    }
    // Removes the first element equal to target; returns target.
    static rt::Value deleteInAry(rt::Array _arr, const rt::Value& target);
    template <class T>
    static T deleteInAry(std::vector<T>& _arr, const T& target) {
        for (auto it = _arr.begin(); it != _arr.end(); ++it) {
            if (*it == target) {
                _arr.erase(it);
                break;
            }
        }
        return target;
    }
    // Every occurrence of replace, left to right without overlaps; an empty replace changes nothing.
    static std::string replaceStr(std::string_view str, std::string_view replace, std::string_view replaceWith);

    // A regular expression (ICU dialect) with the runtime's flags: g global, i ignore case,
    // m multiline, s dot matches all, x extended.
    struct RegPattern {
        std::string source;
        std::string flags = "g";
    };
    // Applies the patterns in order, each to the result of the one before: a match becomes as many
    // "*" as its first group has 16-bit units (line feeds stay), or as the whole match has when the
    // pattern has no group. An invalid pattern leaves the text as it is.
    static std::string regReplace(std::string_view str, const std::vector<RegPattern>& reg);

    // ---- Display tree -------------------------------------------------------------------------
    // m1 is m2, or m2 is an ancestor of m1.
    static bool contains(const rt::DisplayObject* m1, const rt::DisplayObject* m2);
    // m itself when it is a cls, else the nearest ancestor that is; null when none is.
    static std::shared_ptr<rt::DisplayObject> findParentByClass(const std::shared_ptr<rt::DisplayObject>& m,
                                                                rt::ClassRef cls);
    // Empties mc: views of the builder base are torn down (destory), anything else removed.
    static void removeAllIn(const std::shared_ptr<rt::DisplayObjectContainer>& mc);
    // Takes mc out of its parent when it has one.
    static void remove(const std::shared_ptr<rt::DisplayObject>& mc);

    // ---- Coordinates and layout ---------------------------------------------------------------
    static double getDistance(const rt::Point& p1, const rt::Point& p2);
    static double aToR(double angle);
    static double rToA(double radian);
    // The stage position of the origin of _mc.
    static rt::Point lToG(const rt::DisplayObject& _mc);
    // The stage point (x0, y0) in the coordinates of _mc.
    static rt::Point gToL(const rt::DisplayObject& _mc, double x0 = 0, double y0 = 0);
    // Stage position of m1's origin minus that of m2's.
    static rt::Point changeCoorTo(const rt::DisplayObject& m1, const rt::DisplayObject& m2);
    // Sum of (x * scaleX, y * scaleY) over m1 and its ancestors up to m2 (excluded), or to the top
    // when m2 is not an ancestor; rotation is ignored.
    static rt::Point changeCoorTo2(const rt::DisplayObject& m1, const rt::DisplayObject* m2);
    // Scales and places a uiWidth x uiHeight design on a screen whose top-left corner is (x0, y0):
    // stretched with exactFit, else fitted whole and centred along the spare axis.
    static void autoFixSize(rt::DisplayObject& content, double screenWidth, double screenHeight, double uiWidth,
                            double uiHeight, double x0 = 0, double y0 = 0, bool exactFit = false);

    // ---- Timing -------------------------------------------------------------------------------
    // Calls fun(arg) after `second` seconds through a one-shot timer, returned so that the caller
    // may stop it first. A null fun does nothing and gives null; 0 seconds calls at once and gives
    // null. The timer is kept alive until it fires, also when the caller drops it.
    static std::shared_ptr<rt::Timer> delayFun(const rt::Function& fun, double second = 1, const rt::Args& arg = {});
    template <class A0, class... A>
    static std::shared_ptr<rt::Timer> delayFun(const rt::Function& fun, double second, const A0& a0, const A&... a) {
        return delayFun(fun, second, rt::Args{rt::Value(a0), rt::Value(a)...});
    }
};

} // namespace talb::myTools::tool
