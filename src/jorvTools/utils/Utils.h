#pragma once
// Chinese numerals for small numbers, and the tool library's self-test routines, which echo their
// results to the trace output.
#include <memory>
#include <optional>
#include <string>

namespace jorvTools::utils {

namespace timeUtils {
class Daojishi;
class Jishiqi;
} // namespace timeUtils

class Utils {
public:
    // Runs the timer self-test: a countdown from 1 day 2 hours and a stopwatch from 1000 whose first
    // result is traced and stops it. Both live as long as this object.
    Utils();
    ~Utils();
    Utils(const Utils&) = delete;
    Utils& operator=(const Utils&) = delete;

    // "〇" to "十" for 0 to 10; every number above 10 gives "十"; below 0 there is no numeral.
    static std::optional<std::string> chinaNumer(int num);

private:
    void arrayTest();
    void mathTest();
    void timerTest();

    std::unique_ptr<timeUtils::Daojishi> countdown_;
    std::shared_ptr<timeUtils::Jishiqi> stopwatch_;
};

} // namespace jorvTools::utils
