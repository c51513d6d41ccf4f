#pragma once
// The zodiac animal of a lunar year.
#include <array>
#include <string>

namespace jorvTools::utils::timeUtils {

class DateAnimal {
public:
    static const std::array<std::string, 12> animalArr;

    // The animal at (year - 4) mod 12 (years before 4 count backwards).
    static std::string yearAnimals(int year);
};

} // namespace jorvTools::utils::timeUtils
