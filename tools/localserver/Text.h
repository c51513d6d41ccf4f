#pragma once
// Small text, parameter and secret helpers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace localserver {

// Percent-decodes (and reads "+" as a blank); a "%" not followed by two hex digits stays as it is.
std::string urlDecode(std::string_view text);
// Replaces every byte sequence that is not well-formed UTF-8 by U+FFFD.
std::string sanitizeUtf8(std::string_view text);
// Blanks, tabs, CR and LF at both ends removed.
std::string trim(std::string_view text);
// &, <, >, " and ' as character references: text put into a page or an attribute.
std::string htmlEscape(std::string_view text);
// Number of code points of a UTF-8 text.
std::size_t utf8Length(std::string_view text);

using Pairs = std::vector<std::pair<std::string, std::string>>;
// "a=1&b=2" into decoded, trimmed pairs in order; pieces with an empty name are dropped.
Pairs parsePairs(std::string_view text);

// Parameters of one request: the query first, then the form body.
struct Params {
    Pairs query;
    Pairs form;

    const std::string* find(std::string_view key) const;
    std::string get(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    bool inQuery(std::string_view key) const;
    bool inForm(std::string_view key) const;
};

// A decimal integer after trimming (at most 18 digits), else nothing.
std::optional<std::int64_t> parseId(std::string_view text);
// The leading decimal digits of a page value; none (or 0) gives 1.
std::int64_t parsePageIndex(std::string_view text);

// Secrets.
std::string randomHex(std::size_t bytes);
std::string sha256Hex(std::string_view text);
// A salted, slow hash of what the app sends as the password (its MD5 hex).
std::string passwordHash(std::string_view md5Hex, std::string_view saltHex);
bool sameText(std::string_view a, std::string_view b);  // constant time for equal lengths
std::string lower(std::string_view text);
bool isHex(std::string_view text);

bool isValidEmail(std::string_view text);

// "YYYY-MM-DD" of a unix time in local time.
std::string localDate(std::int64_t unixSeconds);

} // namespace localserver
