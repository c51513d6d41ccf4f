#pragma once
// Random integers and digit texts, and number tests. Randomness comes from the runtime's generator.
#include <string>
#include <vector>

#include "core/Value.h"

namespace jorvTools::utils::mathUtils {

class MathUtil {
public:
    MathUtil() = delete;

    // A random fraction times (max - min + 1), plus min, cut towards zero.
    static int getRandomNum(int min, int max);
    // nums pairwise different values of getRandomNum(min, max), in the order drawn. Asking for more
    // values than the range holds gives every value of the range rather than never returning.
    static std::vector<int> getRandomNumArr(int min, int max, int nums);
    // $n random numbers 0-999 in decimal, joined without separator.
    static std::string getRandomStr(int n);
    static bool isEvenNum(int num);
    // False for null (and undefined); otherwise whether the runtime converts the text to a number
    // (blank text is 0, hexadecimal and Infinity count).
    static bool isNumber(const rt::Value& str);
};

} // namespace jorvTools::utils::mathUtils
