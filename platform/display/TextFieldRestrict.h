#pragma once
// The character filter of an input field's `restrict` property, in the runtime's syntax:
// characters and ranges ("a-z") are accepted; after a "^" they are refused, and each further "^"
// switches back; "\\" makes the next character literal ("\\-", "\\^", "\\\\"). A pattern that
// starts with "^" accepts everything not refused; otherwise only what it lists. An empty
// pattern accepts nothing; no pattern at all (std::nullopt) accepts everything.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class TextFieldRestrict {
public:
    TextFieldRestrict() = default;
    explicit TextFieldRestrict(std::optional<std::string_view> pattern);

    bool allows(char32_t c) const;
    // What to insert for a typed character: itself when accepted, else its other letter case when
    // only that is accepted (a pattern of capitals turns typed small letters into capitals), else 0.
    char32_t filter(char32_t c) const;

private:
    struct Item {
        char32_t lo, hi;
        bool accept;
    };
    bool any_ = true; // no pattern
    bool acceptRest_ = false;
    std::vector<Item> items_;
};

} // namespace rt
