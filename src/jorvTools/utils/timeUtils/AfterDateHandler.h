#pragma once
// The date a number of days after a given date.
#include <string>

namespace jorvTools::utils::timeUtils {

class AfterDateHandler {
public:
    // Month 1-12; a start day past the end of its month carries into the next month. The result is
    // "year/month/day" without leading zeros. A negative count walks backwards.
    static std::string addDateNum(double year, double month, double day, double count);
};

} // namespace jorvTools::utils::timeUtils
