#pragma once
// Form variables (application/x-www-form-urlencoded), in the order they were first set.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class URLVariables {
public:
    URLVariables() = default;
    // Decodes a form text (see decode).
    explicit URLVariables(std::string_view source);

    // Adds the pairs of "a=1&b=2"; "+" is a blank. A piece without "=" throws rt::Error
    // "Error #2101: ..." and leaves the variables as they were. Empty pieces are skipped.
    void decode(std::string_view source);
    // "a=1&b=2" with names and values form-encoded (blanks as %20, "+" as %2B).
    std::string toString() const;

    // Replaces the first value of name (dropping later ones) or appends it.
    void set(const std::string& name, std::string value);
    // Appends another value under the same name.
    void add(const std::string& name, std::string value);
    // The first value, or "" when absent.
    std::string get(const std::string& name) const;
    std::vector<std::string> getAll(const std::string& name) const;
    bool has(const std::string& name) const;
    bool remove(const std::string& name);
    std::vector<std::string> names() const;
    std::size_t size() const { return pairs_.size(); }
    bool empty() const { return pairs_.empty(); }
    void clear() { pairs_.clear(); }
    const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }

    bool operator==(const URLVariables& other) const { return pairs_ == other.pairs_; }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

} // namespace rt
