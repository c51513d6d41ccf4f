#pragma once
// Days between dates given as eight-digit day texts (yyyymmdd).
#include <array>
#include <string>

namespace jorvTools::utils::timeUtils {

class AmountDay {
public:
    // Within one year: the signed difference of the days of the year. Across years: the distance,
    // without sign, whichever date is earlier.
    static double manyDayNum(const std::string& from, const std::string& to);
    // (day of the year, days left in the year after it); 1 January is day 1.
    static std::array<int, 2> alreadyOverDay(const std::string& day);
};

} // namespace jorvTools::utils::timeUtils
