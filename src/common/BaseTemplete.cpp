/*
 * Lets the data managers report through one event class and turn server times into date text.
 */
#include "common/BaseTemplete.h"

#include "common/TempleteEvent.h"
#include "core/Value.h"
#include "time/Date.h"

namespace common {

RT_DEFINE_CLASS(BaseTemplete, "common::BaseTemplete", rt::EventDispatcher)

BaseTemplete::BaseTemplete() = default;
BaseTemplete::~BaseTemplete() = default;

std::string BaseTemplete::transDate(double seconds) const {
    const rt::Date d(seconds * 1000);
    // The month counts from 0, hence the + 1: where local time is UTC, 0 seconds gives "1970-1-1".
    return rt::numberToString(d.fullYear()) + "-" + rt::numberToString(d.month() + 1) + "-" +
           rt::numberToString(d.date());
}

void BaseTemplete::send(const std::string& type, const std::string& completetype, int sign) {
    TempleteEvent e(type);
    e.completetype = completetype;
    e.sign = sign;
    dispatchEvent(e);
}

} // namespace common
