/*
 * Walks a date back by whole days, handing negative counts to AfterDateHandler with the sign
 * turned.
 */
#include "jorvTools/utils/timeUtils/BeforeDataHandler.h"

#include "jorvTools/utils/timeUtils/AfterDateHandler.h"
#include "jorvTools/utils/timeUtils/DateWalk.h"

namespace jorvTools::utils::timeUtils {

std::string BeforeDataHandler::minusDateNum(double year, double month, double day, double count) {
    // The fraction goes before the sign test, so -0.5 becomes 0 and takes the backward path.
    const auto n = detail::wholeCount(count);
    if (n < 0) return AfterDateHandler::addDateNum(year, month, day, static_cast<double>(-n));
    detail::WalkDate d = detail::startDate(year, month, day);
    detail::backward(d, n);
    return detail::dateText(d);
}

} // namespace jorvTools::utils::timeUtils
