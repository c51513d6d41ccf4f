#pragma once
// The shell's own skin library (assets/shell/): the loading clips, the tap-catching cover, the
// gold-reward clip and the sound effects, which start-up loads before anything else.
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/Generator.h"
#include "assetgen/Skins.h"

namespace assetgen {

struct ShellFile {
    std::string path; // inside the shell folder, "/"-separated
    std::string bytes;
};

// The library's text and its sounds, in a fixed order; the same bytes on every run.
SkinLibraryText shellLibrary();
std::vector<ShellFile> shellFiles();

// Writes the files under FOLDER and removes every other file below the sweep folders (relative to
// FOLDER; an empty path sweeps FOLDER itself).
RunResult writeFiles(const std::filesystem::path& folder, const std::vector<ShellFile>& files,
                     const std::vector<std::filesystem::path>& sweep);

// Writes FOLDER/shell.skin.json and FOLDER/sounds/*.wav and removes any other file there.
RunResult generateShellLibrary(const std::filesystem::path& folder);

// The repository's committed copy: <source root>/assets/shell.
std::filesystem::path committedShellFolder();

// A short sound as 16-bit mono PCM WAV at 22050 Hz, gliding from startHz to endHz; wave 0 is a
// triangle, 1 a square. Integer maths only, so the bytes never vary.
std::string tone(int startHz, int endHz, int ms, int wave);

} // namespace assetgen
