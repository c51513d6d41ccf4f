#pragma once
// The shop's items, read from the shipped widget configuration and owned list.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace localserver {

struct CatalogueItem {
    std::string code;
    std::string section;          // "Color", "Brush", "Sticker", "Stamp" or "Scrape"
    std::optional<std::uint32_t> color;  // colour entries' value
    std::filesystem::path picture;       // button picture (or widget picture) in the assets, if any
};

struct Catalogue {
    std::vector<CatalogueItem> items;  // in configuration order
    std::vector<std::string> freeCodes;  // owned by everybody, in their file order
    bool fromAssets = false;
    // The folder it was read from, when fromAssets.
    std::filesystem::path assetsDir;

    bool isFree(const std::string& code) const;
    // The first codes of a section (free or not), for the seed's stroke records.
    std::vector<std::string> codes(const std::string& section) const;
};

// Reads assets/widget_config.xml and assets/unsock.dat from the folder; a built-in list stands in
// for what is missing.
Catalogue loadCatalogue(const std::filesystem::path& assetsDir);

int sectionPrice(const std::string& section);
const char* sectionTitle(const std::string& section);
extern const char* const kSections[5];

} // namespace localserver
