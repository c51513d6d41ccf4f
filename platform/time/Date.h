#pragma once
// rt::Date: the runtime's date, a time value in milliseconds since 1970-01-01 00:00:00 UTC, read and
// written through the fields of the local calendar (the zone that TZ names) or of UTC.
// Fields out of range are normalised as the runtime does (31 February becomes 2 March); an invalid
// date holds NaN and every getter answers NaN.
#include <optional>

namespace rt {

class Date {
public:
    using Opt = std::optional<double>;

    // The current moment of the wall clock.
    Date();
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    explicit Date(double ms);
    // Local calendar fields; month 0-11. A year of 0 to 99 means 1900 to 1999, as in the runtime.
    Date(double year, double month, double date = 1, double hours = 0, double minutes = 0,
         double seconds = 0, double ms = 0);

    static Date now();
    // Milliseconds of the given UTC fields (month 0-11), with the same normalisation.
    static double UTC(double year, double month, double date = 1, double hours = 0, double minutes = 0,
                      double seconds = 0, double ms = 0);

    bool valid() const;
    double time() const { return t_; }
    double valueOf() const { return t_; }

    // Local calendar.
    double fullYear() const;
    double month() const;        // 0-11
    double date() const;         // 1-31
    double day() const;          // weekday, Sunday 0 to Saturday 6
    double hours() const;
    double minutes() const;
    double seconds() const;
    double milliseconds() const;
    // Minutes that UTC is ahead of local time (negative east of Greenwich), as the runtime gives it.
    double timezoneOffset() const;

    // UTC calendar.
    double fullYearUTC() const;
    double monthUTC() const;
    double dateUTC() const;
    double dayUTC() const;
    double hoursUTC() const;
    double minutesUTC() const;
    double secondsUTC() const;
    double millisecondsUTC() const;

    // Setters write local fields and return the new time value. Omitted fields keep their value.
    double setTime(double ms);
    double setFullYear(double year, Opt month = {}, Opt date = {});
    double setMonth(double month, Opt date = {});
    double setDate(double date);
    double setHours(double hours, Opt minutes = {}, Opt seconds = {}, Opt ms = {});
    double setMinutes(double minutes, Opt seconds = {}, Opt ms = {});
    double setSeconds(double seconds, Opt ms = {});
    double setMilliseconds(double ms);

    double setUTCFullYear(double year, Opt month = {}, Opt date = {});
    double setUTCMonth(double month, Opt date = {});
    double setUTCDate(double date);
    double setUTCHours(double hours, Opt minutes = {}, Opt seconds = {}, Opt ms = {});
    double setUTCMinutes(double minutes, Opt seconds = {}, Opt ms = {});
    double setUTCSeconds(double seconds, Opt ms = {});
    double setUTCMilliseconds(double ms);

    bool operator==(const Date& other) const { return t_ == other.t_; }

private:
    struct Fields {
        double year, month, date, hours, minutes, seconds, ms;
    };
    Fields fields(bool local) const;
    double assign(const Fields& f, bool local);

    double t_;
};

} // namespace rt
