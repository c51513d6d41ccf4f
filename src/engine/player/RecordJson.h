#pragma once
// Writes a record's JSON object text key by key, in the order the keys are added. Numbers are
// written in the shortest form that reads back to the same value; what JSON cannot hold (NaN,
// infinities) is written as null.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::player {

class RecordJson {
public:
    RecordJson& text(std::string_view key, const std::optional<std::string>& value);
    RecordJson& number(std::string_view key, double value);
    RecordJson& boolean(std::string_view key, bool value);
    RecordJson& numbers(std::string_view key, const std::vector<double>& values);
    RecordJson& integers(std::string_view key, const std::vector<int>& values);
    std::string finish();

    static void appendNumber(std::string& out, double value);

private:
    void key(std::string_view name);
    template <class T>
    RecordJson& list(std::string_view name, const std::vector<T>& values);
    std::string out_ = "{";
};

} // namespace engine::player
