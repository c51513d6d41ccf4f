#pragma once
// The engine's few fixed user texts, one table per language code (all tables hold the same texts).
#include <optional>
#include <string>

namespace engine::asset {

class EngineTexts {
public:
    // The entry of the device language's table ("en" for codes without one); none for an unknown key.
    static std::optional<std::string> getText(const std::string& key);
};

} // namespace engine::asset
