#pragma once
// Names in the sixty-step cycle of heavenly stems and earthly branches.
#include <array>
#include <string>

namespace jorvTools::utils::timeUtils {

class TianganDizhi {
public:
    static const std::array<std::string, 10> tianganArr;
    static const std::array<std::string, 12> dizhiArr;

    // The stem at num mod 10 followed by the branch at num mod 12 (negative numbers count backwards).
    static std::string cyclicalm(int num);
    // The name of a lunar year: cyclicalm(lunarYearNo - 1864).
    static std::string cyclical(int lunarYearNo);
};

} // namespace jorvTools::utils::timeUtils
