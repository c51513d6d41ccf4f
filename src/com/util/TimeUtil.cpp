/*
 * Reads the runtime's clock and turns seconds into display texts, without keeping any state.
 */
#include "com/util/TimeUtil.h"

#include <cmath>

#include "time/Clock.h"
#include "time/Date.h"

namespace com::util {

namespace {
constexpr std::int64_t kDay = 86400;
constexpr const char* kColon = "\xEF\xBC\x9A"; // "："
} // namespace

std::int64_t TimeUtil::curTimeMs() { return static_cast<std::int64_t>(std::floor(rt::wallClockMs())); }

std::int64_t TimeUtil::curTime() { return curTimeMs() / 1000; }

// Expects 0 or more; numbers of three digits or more are written in full.
std::string TimeUtil::twoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string TimeUtil::second2Text(std::int32_t second) {
    // A countdown that has run out may come in below 0; it reads as nothing left.
    const std::int64_t s = second < 0 ? 0 : second;
    // Adding kDay - 1 rounds up: 86400 gives 1 day, 86401 gives 2. The sum is 64 bits wide, so the
    // largest input does not overflow.
    if (s >= kDay) return std::to_string((s + kDay - 1) / kDay) + "天";
    std::string text;
    const std::int64_t h = s / 3600;
    if (h > 0) text = twoDigits(h) + kColon;
    // 3661 becomes 01, 01 and 01, while 59 has no hours and becomes 00 and 59.
    const std::int64_t rest = s % 3600;
    return text + twoDigits(rest / 60) + kColon + twoDigits(rest % 60);
}

std::string TimeUtil::unix2ASDate(double val) {
    const rt::Date d(val * 1000);
    if (!d.valid()) return "NaN-NaN-NaN";
    auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    // The month counts from 0, hence the 1 added.
    return whole(d.fullYear()) + "-" + whole(d.month() + 1) + "-" + whole(d.date());
}

} // namespace com::util
