#pragma once
// Small file helpers of the device module: bounded reads and replacement through a temporary file,
// so an interrupted write never leaves half a file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rt::device::detail {

// The whole file, or nothing (and *error) when it is missing, unreadable or larger than maxBytes.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                  std::string* error = nullptr);

// Creates the folder and its missing parents with `mode` (existing folders keep theirs).
bool makeFolder(const std::filesystem::path& dir, unsigned mode, std::string* error = nullptr);

// Writes a temporary file beside `target` with `mode`, flushes it and renames it over the target.
// On failure the temporary is removed and the old file stays as it was.
bool replaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, unsigned mode,
                 std::string* error = nullptr);

// Like replaceFile, but never replaces an existing file: the first free name of
// stem, stem-2, stem-3, ... (with `extension`) in `dir` is taken. Returns the path written.
std::optional<std::filesystem::path> writeNewFile(const std::filesystem::path& dir, const std::string& stem,
                                                  const std::string& extension, std::span<const std::uint8_t> bytes,
                                                  unsigned mode, std::string* error = nullptr);

} // namespace rt::device::detail
