#pragma once
// The tool library's date facade: Gregorian date arithmetic, time texts and the lunar calendar.
// Dates are year, month 1-12 and day; date texts are "year/month/day" without leading zeros;
// weekdays run from Sunday 0 to Saturday 6; everything is on the local calendar.
#include <array>
#include <string>

namespace rt {
class Date;
}

namespace jorvTools::utils::timeUtils {

class TimeUtil {
public:
    TimeUtil() = delete;

    // Days from one day text (yyyymmdd) to another; see AmountDay::manyDayNum.
    static int dayNum(const std::string& from, const std::string& to);
    // (day of the year, days left in the year) of a day text.
    static std::array<int, 2> alreadyOverDay(const std::string& day);
    // Hours, minutes and seconds of a number of seconds, each at least two digits: 3725 -> "01:02:05".
    static std::string secondsFormat(int seconds, const std::string& split = ":");
    // The decimal form of num with a "0" in front below 10.
    static std::string zeroize(int num);
    static bool isLeapYear(int year);
    // The length of the month, 0 for a month outside 1-12.
    static int greMonthManyDays(int year, int month);
    // Monday-to-Friday days of the month.
    static int manyWorkWeekDay(int year, int month);
    static std::string addDateNum(double year, double month, double day, double count);
    static std::string delWeekendDaysAllNum(double year, double month, double day, double count);
    static std::string minusDateNum(double year, double month, double day, double count);
    // Number of the Monday-to-Sunday week of the month that holds the date; the week holding the
    // 1st is week 1, also when the 1st is a Sunday.
    static double seqWeekOfMonth(double year, double month, double day);
    // Number of the Monday-to-Sunday week of the year that holds the date; the week holding
    // 1 January is week 1, also when that is a Sunday.
    static double seqWeekOfYear(double year, double month, double day);
    // yyyymmddhhmmss of the date's local clock.
    static std::string objToTimeFormat(const rt::Date& date);
    static std::string yearAnimals(int year);
    static std::array<int, 7> greToLunarArray(int year, int month, int day);
    static std::string cyclical(int year);
    // Writes a duration in ms into the date's day of the month (whole days + 1) and clock fields;
    // year and month stay, a day past the month's end carries over. Returns the same date.
    static rt::Date& setTime(rt::Date& date, double time);
};

} // namespace jorvTools::utils::timeUtils
