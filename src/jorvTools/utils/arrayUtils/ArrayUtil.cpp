#include "jorvTools/utils/arrayUtils/ArrayUtil.h"

#include <cmath>
#include <utility>

#include "core/Random.h"
#include "jorvTools/utils/stringUtils/StringUtil.h"

namespace jorvTools::utils::arrayUtils {

namespace {

// A uniform position in [0, n).
std::size_t randomIndex(std::size_t n) {
    const auto i = static_cast<std::size_t>(std::floor(rt::random() * static_cast<double>(n)));
    return i < n ? i : n - 1;
}

} // namespace

void ArrayUtil::removeValues(rt::Array arr, const rt::Value& value) {
    for (std::size_t i = arr.size(); i-- > 0;) {
        if (arr.get(i).strictEquals(value)) arr.erase(i);
    }
}

bool ArrayUtil::removeValue(rt::Array arr, const rt::Value& value) {
    const long at = arr.indexOf(value);
    if (at < 0) return false;
    arr.erase(static_cast<std::size_t>(at));
    return true;
}

void ArrayUtil::removeAllBehindIndex(rt::Array arr, int index) {
    if (index <= 0) {
        arr.clear();
        return;
    }
    const auto keep = static_cast<std::size_t>(index) + 1;
    if (arr.size() > keep) arr.resize(keep);
}

rt::Array ArrayUtil::updateDelArr(rt::Array arr, const std::vector<std::string>& patterns) {
    for (std::size_t i = 0; i < arr.size(); ++i) {
        const rt::Value v = arr.get(i);
        if (v.isNullish()) continue;
        std::string text = v.toString();
        for (const auto& pattern : patterns) text = stringUtils::StringUtil::replaceAll2(text, pattern, "");
        arr.set(i, text);
    }
    return arr;
}

rt::Array ArrayUtil::createUniqueCopy(const rt::Array& arr) {
    rt::Array out;
    for (const auto& v : arr) {
        if (out.indexOf(v) < 0) out.push(v);
    }
    return out;
}

rt::Array ArrayUtil::copyArray(const rt::Array& arr) { return arr.copy(); }

rt::Array ArrayUtil::cloneArray(const rt::Array& arr) { return arr.copy(); }

bool ArrayUtil::arraysAreEqual(const rt::Array& arr1, const rt::Array& arr2) {
    if (arr1.size() != arr2.size()) return false;
    for (std::size_t i = 0; i < arr1.size(); ++i) {
        if (!arr1.get(i).looseEquals(arr2.get(i))) return false;
    }
    return true;
}

ArrayUtil::RepeatArr ArrayUtil::getRepeatArr(rt::Array arr) {
    RepeatArr out;
    const rt::Value empty("");
    for (std::size_t i = 0; i < arr.size(); ++i) {
        const rt::Value v = arr.get(i);
        if (v.looseEquals(empty)) continue;
        int count = 1;
        for (std::size_t j = i + 1; j < arr.size(); ++j) {
            if (arr.get(j).looseEquals(v)) {
                ++count;
                arr.set(j, empty);
            }
        }
        (count > 1 ? out.repeat : out.noRepeat).push(v);
    }
    return out;
}

rt::Array ArrayUtil::randomGetArr(const rt::Array& arr, int num) {
    rt::Array out;
    if (num <= 0) return out;
    std::vector<rt::Value> pool = arr.items();
    const std::size_t n = std::min(pool.size(), static_cast<std::size_t>(num));
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = randomIndex(pool.size());
        out.push(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}

rt::Array ArrayUtil::randomSortArr(const rt::Array& arr) {
    rt::Array out = arr.copy();
    auto& items = out.items();
    for (std::size_t i = items.size(); i >= 1; --i) {
        const std::size_t j = randomIndex(i);
        if (j != i - 1) std::swap(items[i - 1], items[j]);
    }
    return out;
}

void ArrayUtil::setSize(rt::Array arr, int size) { arr.resize(size < 0 ? 0 : static_cast<std::size_t>(size)); }

} // namespace jorvTools::utils::arrayUtils
