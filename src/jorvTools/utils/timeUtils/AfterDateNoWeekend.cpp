/*
 * Moves a start date on by working days, one step per count.
 */
#include "jorvTools/utils/timeUtils/AfterDateNoWeekend.h"

#include "jorvTools/utils/timeUtils/DateWalk.h"

namespace jorvTools::utils::timeUtils {

std::string AfterDateNoWeekend::delWeekendDaysAllNum(double year, double month, double day, double count) {
    const auto n = detail::wholeCount(count);
    detail::WalkDate d = detail::startDate(year, month, day);
    for (std::int64_t i = 0; i < n; ++i) {
        detail::forward(d, 1);
        const int w = detail::weekday(d);
        // Friday lands on Saturday and needs two more days to reach Monday; a Saturday start lands
        // on Sunday and needs one.
        if (w == 6) {
            detail::forward(d, 2);
        } else if (w == 0) {
            detail::forward(d, 1);
        }
    }
    return detail::dateText(d);
}

} // namespace jorvTools::utils::timeUtils
