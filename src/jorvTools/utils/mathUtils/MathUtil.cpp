#include "jorvTools/utils/mathUtils/MathUtil.h"

#include <algorithm>
#include <cmath>

#include "core/Random.h"

namespace jorvTools::utils::mathUtils {

int MathUtil::getRandomNum(int min, int max) {
    const double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    return static_cast<int>(std::trunc(rt::random() * span + min));
}

std::vector<int> MathUtil::getRandomNumArr(int min, int max, int nums) {
    std::vector<int> out;
    const double range = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    if (nums <= 0 || range < 1) return out;
    const auto wanted = static_cast<std::size_t>(std::min<double>(nums, range));
    out.reserve(wanted);
    // Below a min of 0 the cut towards zero makes some values (almost) unreachable; a bound on
    // the draws keeps such a call from running forever.
    double budget = 1000.0 * static_cast<double>(wanted) + 1000.0;
    int v = getRandomNum(min, max);
    while (out.size() < wanted && budget-- > 0) {
        if (std::find(out.begin(), out.end(), v) == out.end()) {
            out.push_back(v);
        } else {
            v = getRandomNum(min, max);
        }
    }
    return out;
}

std::string MathUtil::getRandomStr(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::to_string(static_cast<int>(rt::random() * 1000));
    return out;
}

bool MathUtil::isEvenNum(int num) { return num % 2 == 0; }

bool MathUtil::isNumber(const rt::Value& str) {
    if (str.isNullish()) return false;
    return !std::isnan(rt::stringToNumber(str.toString()));
}

} // namespace jorvTools::utils::mathUtils
