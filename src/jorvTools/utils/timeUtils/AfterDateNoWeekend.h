#pragma once
// The date a number of working days (Monday to Friday) after a given date.
#include <string>

namespace jorvTools::utils::timeUtils {

class AfterDateNoWeekend {
public:
    // Steps one day at a time, count times, skipping over Saturday and Sunday; a count of 0 gives
    // the start date unchanged, even on a weekend. Negative counts give the start date too.
    static std::string delWeekendDaysAllNum(double year, double month, double day, double count);
};

} // namespace jorvTools::utils::timeUtils
