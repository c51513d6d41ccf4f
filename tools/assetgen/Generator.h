#pragma once
// The groups of art, how they are written to a folder and the index that lists them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetgen/Png.h"

namespace assetgen {

struct Asset {
    std::string name;             // file name inside the group's folder, with ".png"
    Image image;
    nlohmann::ordered_json extra = nlohmann::ordered_json::object(); // facts for the index (frame, colour, ...)
};

using AssetList = std::vector<Asset>;

struct Group {
    std::string name;
    void (*build)(AssetList&);
};

const std::vector<Group>& groups();
const Group* findGroup(std::string_view name);

// The pictures of one group, in memory.
AssetList buildGroup(const Group& group);

struct RunResult {
    bool ok = false;
    std::string error;
    std::size_t files = 0;
    std::uintmax_t bytes = 0;
};

// Writes OUTDIR/<group>/<name>.png for every group (or only one) and OUTDIR/assetgen-index.json.
// With one group the index keeps the other groups' entries. Pictures of a written group that
// it no longer makes are removed, so the folder is exactly what the generator draws.
RunResult generate(const std::filesystem::path& outdir, std::optional<std::string> only = std::nullopt);

// Writes the whole file through a temporary one (its folder made), so a failed run leaves the old file.
bool writeWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);

inline constexpr const char* INDEX_FILE = "assetgen-index.json";

// The repository's committed copy: <source root>/assets/generated.
std::filesystem::path committedFolder();

// A contact sheet of the pictures of some groups on a checkerboard, for people to review.
Image contactSheet(const std::vector<std::pair<std::string, Image>>& pictures, int columns = 12);

} // namespace assetgen
