/*
 * Keeps form variables as an ordered list of name/value pairs and converts that list from and to
 * query text. decode() and add() append, so a name can occur several times; set() brings it back
 * to one value. Lookups scan from the front, so order decides which value get() returns.
 */
#include "net/URLVariables.h"

#include <algorithm>

#include "core/Error.h"
#include "net/URLEncoding.h"

namespace rt {

URLVariables::URLVariables(std::string_view source) { decode(source); }

void URLVariables::decode(std::string_view source) {
    // Pairs are staged here and appended once the whole text has passed; otherwise a throw halfway
    // through would leave part of it in pairs_.
    std::vector<std::pair<std::string, std::string>> parsed;
    std::size_t start = 0;
    // The bound is <= because start becomes size() + 1 after the last piece. An empty source or a
    // trailing '&' gives one empty piece.
    while (start <= source.size()) {
        std::size_t end = source.find('&', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view piece = source.substr(start, end - start);
        if (!piece.empty()) {
            // The first '=' splits, so "a=b=c" gives the name a and the value "b=c". Decoding
            // comes after the split, so an encoded %3D is not taken for a separator.
            std::size_t eq = piece.find('=');
            if (eq == std::string_view::npos)
                throw Error("Error #2101: The String passed to URLVariables.decode() must be a URL-encoded query "
                            "string containing name/value pairs.",
                            2101);
            parsed.emplace_back(net::formDecode(piece.substr(0, eq)), net::formDecode(piece.substr(eq + 1)));
        }
        start = end + 1;
    }
    // Decoded pairs are added: a repeated name keeps every value, as a form would.
    for (auto& [n, v] : parsed) add(n, std::move(v));
}

std::string URLVariables::toString() const {
    std::string out;
    for (const auto& [n, v] : pairs_) {
        if (!out.empty()) out += '&';
        out += net::formEncode(n);
        out += '=';
        out += net::formEncode(v);
    }
    return out;
}

void URLVariables::set(const std::string& name, std::string value) {
    auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == name; });
    if (it == pairs_.end()) {
        pairs_.emplace_back(name, std::move(value));
        return;
    }
    // The first match keeps its place: a=1, b=2, a=3 with set("a", "9") becomes a=9, b=2.
    it->second = std::move(value);
    auto firstIndex = it - pairs_.begin();
    pairs_.erase(std::remove_if(pairs_.begin() + firstIndex + 1, pairs_.end(),
                                [&](const auto& p) { return p.first == name; }),
                 pairs_.end());
}

void URLVariables::add(const std::string& name, std::string value) { pairs_.emplace_back(name, std::move(value)); }

std::string URLVariables::get(const std::string& name) const {
    for (const auto& [n, v] : pairs_)
        if (n == name) return v;
    // An absent name and an empty value look the same here; has() tells them apart.
    return {};
}

std::vector<std::string> URLVariables::getAll(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& [n, v] : pairs_)
        if (n == name) out.push_back(v);
    return out;
}

bool URLVariables::has(const std::string& name) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == name; });
}

bool URLVariables::remove(const std::string& name) {
    auto before = pairs_.size();
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [&](const auto& p) { return p.first == name; }),
                 pairs_.end());
    return pairs_.size() != before;
}

std::vector<std::string> URLVariables::names() const {
    std::vector<std::string> out;
    for (const auto& [n, v] : pairs_)
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    return out;
}

} // namespace rt
