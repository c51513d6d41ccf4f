#pragma once
// The date a number of days before a given date.
#include <string>

namespace jorvTools::utils::timeUtils {

class BeforeDataHandler {
public:
    // Month 1-12; the result is "year/month/day" without leading zeros. A count of 0 gives the start
    // date; a negative count walks forwards.
    static std::string minusDateNum(double year, double month, double day, double count);
};

} // namespace jorvTools::utils::timeUtils
