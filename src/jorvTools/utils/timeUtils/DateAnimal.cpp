/*
 * Looks up a year's zodiac animal in a fixed table.
 */
#include "jorvTools/utils/timeUtils/DateAnimal.h"

namespace jorvTools::utils::timeUtils {

const std::array<std::string, 12> DateAnimal::animalArr = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                          "马", "羊", "猴", "鸡", "狗", "猪"};

std::string DateAnimal::yearAnimals(int year) {
    // 2024 gives 2020 % 12 = 4, the dragon.
    return animalArr[static_cast<std::size_t>((((year - 4) % 12) + 12) % 12)];
}

} // namespace jorvTools::utils::timeUtils
