/*
 * Exercises the array, number and timer helpers and traces what they give back. Constructing the
 * object already starts a countdown and a stopwatch, which it owns through its two members;
 * arrayTest and mathTest run only when called. chinaNumer stands apart and depends on none of
 * this.
 */
#include "jorvTools/utils/Utils.h"

#include <array>

#include "core/Value.h"
#include "jorvTools/utils/arrayUtils/ArrayUtil.h"
#include "jorvTools/utils/mathUtils/MathUtil.h"
#include "jorvTools/utils/timeUtils/Daojishi.h"
#include "jorvTools/utils/timeUtils/Jishiqi.h"

namespace jorvTools::utils {

using arrayUtils::ArrayUtil;
using mathUtils::MathUtil;

Utils::Utils() { timerTest(); }

Utils::~Utils() = default;

std::optional<std::string> Utils::chinaNumer(int num) {
    static const std::array<const char*, 11> kNumerals = {"〇", "一", "二", "三", "四", "五",
                                                          "六", "七", "八", "九", "十"};
    // Must come before the cast below, which would turn a negative number into a huge index.
    if (num < 0) return std::nullopt;
    // Numbers above ten have no numeral of their own here; they read as ten.
    return std::string(kNumerals[static_cast<std::size_t>(num > 10 ? 10 : num)]);
}

void Utils::arrayTest() {
    rt::Array a{1, 2, 3, 2, "2"};
    ArrayUtil::removeValues(a, 2);
    rt::trace("removeValues", a);
    rt::trace("removeValue", ArrayUtil::removeValue(a, "2"), a);
    rt::Array b{1, 2, 3, 4, 5, 6};
    // The later calls reuse b, so the order of these steps decides what they work on.
    ArrayUtil::removeAllBehindIndex(b, 2);
    rt::trace("removeAllBehindIndex", b);
    rt::trace("updateDelArr", ArrayUtil::updateDelArr(rt::Array{"a1b2", 33, rt::Value()}, {"[0-9]"}));
    rt::trace("createUniqueCopy", ArrayUtil::createUniqueCopy(rt::Array{1, 1, "1", 2}));
    rt::trace("copyArray", ArrayUtil::copyArray(b), "cloneArray", ArrayUtil::cloneArray(b));
    rt::trace("arraysAreEqual", ArrayUtil::arraysAreEqual(rt::Array{1, "2"}, rt::Array{"1", 2}));
    const auto repeat = ArrayUtil::getRepeatArr(rt::Array{1, 3, 5, 1, 3, 8});
    rt::trace("getRepeatArr", repeat.repeat, repeat.noRepeat);
    rt::trace("randomGetArr", ArrayUtil::randomGetArr(b, 2));
    rt::trace("randomSortArr", ArrayUtil::randomSortArr(b));
    ArrayUtil::setSize(b, 5);
    rt::trace("setSize", b.size());
}

void Utils::mathTest() {
    rt::trace("getRandomNum", MathUtil::getRandomNum(1, 10));
    rt::Array numbers;
    // The helper yields plain integers, which are copied into a runtime array so that trace can
    // take them as one value.
    for (const int v : MathUtil::getRandomNumArr(1, 10, 5)) numbers.push(v);
    rt::trace("getRandomNumArr", numbers);
    rt::trace("getRandomStr", MathUtil::getRandomStr(3));
    rt::trace("isEvenNum", MathUtil::isEvenNum(6), MathUtil::isEvenNum(7));
    rt::trace("isNumber", MathUtil::isNumber("22"), MathUtil::isNumber("2a"), MathUtil::isNumber(nullptr));
}

void Utils::timerTest() {
    countdown_ = std::make_unique<timeUtils::Daojishi>();
    countdown_->timeStart(1, 2, 0, 0, ":");
    stopwatch_ = std::make_shared<timeUtils::Jishiqi>();
    // A raw pointer on purpose: a shared one inside the stopwatch's own listener would make it
    // keep itself alive.
    timeUtils::Jishiqi* watch = stopwatch_.get();
    // Attached before timeStart so that no result can be missed; the handler stops the watch as
    // soon as it reports.
    stopwatch_->addEventListener(timeUtils::Jishiqi::RESULT, rt::Listener(this, [watch](rt::Event&) {
                                     rt::trace(watch->resultNum());
                                     watch->timeStop();
                                 }));
    stopwatch_->timeStart(1000);
}

} // namespace jorvTools::utils
