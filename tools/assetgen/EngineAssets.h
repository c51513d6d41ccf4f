#pragma once
// The drawing engine's shipped files under assets/: the widget configuration with its pictures,
// the widgets owned from the start, the board's atlas and the engine's own skin library.
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/Generator.h"
#include "assetgen/ShellLibrary.h"

namespace assetgen {

// A file's path inside assets/ ("/"-separated) and its bytes.
using EngineFile = ShellFile;

// Every file in a fixed order; the same bytes on every run.
std::vector<EngineFile> engineFiles();

struct SkinLibraryText;
// The gold exchange panel's symbols and pictures, into the engine's skin.
void shopSkin(SkinLibraryText& lib, std::vector<EngineFile>& files);
// The engine's sounds under musics/: clicks and the chime, as MP3.
void engineSounds(std::vector<EngineFile>& files);

// The folders of assets/ that belong to the engine; a run leaves nothing else in them.
const std::vector<std::string>& engineFolders();

// Writes the files into FOLDER (normally assets/) and removes stale files from the engine's folders.
RunResult generateEngineAssets(const std::filesystem::path& folder);

// The repository's committed copy: <source root>/assets.
std::filesystem::path committedAssetsFolder();

} // namespace assetgen
