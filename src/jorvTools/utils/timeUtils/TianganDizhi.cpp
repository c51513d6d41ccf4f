/*
 * Names a place in the sixty-step cycle by joining a stem and a branch, each found by its own
 * remainder.
 */
#include "jorvTools/utils/timeUtils/TianganDizhi.h"

namespace jorvTools::utils::timeUtils {

const std::array<std::string, 10> TianganDizhi::tianganArr = {"甲", "乙", "丙", "丁", "戊",
                                                             "己", "庚", "辛", "壬", "癸"};
const std::array<std::string, 12> TianganDizhi::dizhiArr = {"子", "丑", "寅", "卯", "辰", "巳",
                                                           "午", "未", "申", "酉", "戌", "亥"};

namespace {
// C++ remainders keep the sign of n: -1 % 12 is -1, and adding 12 gives 11.
std::size_t wrap(int n, int m) { return static_cast<std::size_t>(((n % m) + m) % m); }
} // namespace

std::string TianganDizhi::cyclicalm(int num) { return tianganArr[wrap(num, 10)] + dizhiArr[wrap(num, 12)]; }

// 1984 gives 120, index 0 in both tables.
std::string TianganDizhi::cyclical(int lunarYearNo) { return cyclicalm(lunarYearNo - 1864); }

} // namespace jorvTools::utils::timeUtils
