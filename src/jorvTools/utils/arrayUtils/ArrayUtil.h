#pragma once
// List helpers over the runtime's arrays (shared by reference: routines that change a list change
// it for every holder). Strict and loose equality are the runtime's.
#include <string>
#include <vector>

#include "core/Value.h"

namespace jorvTools::utils::arrayUtils {

class ArrayUtil {
public:
    ArrayUtil() = delete;

    struct RepeatArr {
        rt::Array repeat;   // values found more than once, in order of first occurrence
        rt::Array noRepeat; // values found once
    };

    // Removes every element strictly equal to value.
    static void removeValues(rt::Array arr, const rt::Value& value);
    // Removes the first element strictly equal to value; true when one was removed.
    static bool removeValue(rt::Array arr, const rt::Value& value);
    // index > 0 keeps elements 0 to index (index + 1 of them); index <= 0 empties the list.
    static void removeAllBehindIndex(rt::Array arr, int index);
    // Each element (but undefined and null) becomes its text with every match of each pattern
    // removed, the patterns applied in order. Returns arr.
    static rt::Array updateDelArr(rt::Array arr, const std::vector<std::string>& patterns = {});
    // The first occurrence of each element under strict equality.
    static rt::Array createUniqueCopy(const rt::Array& arr);
    static rt::Array copyArray(const rt::Array& arr);
    static rt::Array cloneArray(const rt::Array& arr);
    // Same length and loosely equal elements at every position.
    static bool arraysAreEqual(const rt::Array& arr1, const rt::Array& arr2);
    // Splits values into repeated and single ones, skipping values loosely equal to "" (0, false,
    // ""); every later repeat in arr is overwritten with "".
    static RepeatArr getRepeatArr(rt::Array arr);
    // min(num, length) elements from different positions, in the order drawn.
    static rt::Array randomGetArr(const rt::Array& arr, int num);
    // A Fisher-Yates shuffled copy.
    static rt::Array randomSortArr(const rt::Array& arr);
    // Lengthens with undefined holes or cuts; a negative size empties the list.
    static void setSize(rt::Array arr, int size);
};

} // namespace jorvTools::utils::arrayUtils
