#pragma once
#include <filesystem>
#include <string>

#include "ui/Skins.h"

namespace uitest {

inline std::string fixtures() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }
inline std::string fixture(const std::string& name) { return fixtures() + "/" + name; }

// Loads the test library "lib" into the registry.
inline std::shared_ptr<rt::ui::SkinLibrary> loadLib() {
    auto r = rt::ui::Skins::load(fixture("lib.skin.json"));
    return r.library;
}

} // namespace uitest
