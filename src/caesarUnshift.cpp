#include "caesarUnshift.h"

namespace {

char shift(char c, char first, int count, int amount) {
    int index = (c - first) - amount;
    if (index < 0) index += count;
    return static_cast<char>(first + index % count);
}

} // namespace

std::string caesarUnshift(const std::string& text, int amount) {
    std::string out;
    out.reserve(text.size());
    // Bytes of a multi-byte UTF-8 sequence are never ASCII digits or letters, so they pass.
    for (char c : text) {
        if (c >= '0' && c <= '9') out += shift(c, '0', 10, amount);
        else if (c >= 'A' && c <= 'Z') out += shift(c, 'A', 26, amount);
        else if (c >= 'a' && c <= 'z') out += shift(c, 'a', 26, amount);
        else out += c;
    }
    return out;
}
