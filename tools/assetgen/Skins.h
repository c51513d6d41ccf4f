#pragma once
// The shipped skin libraries of the classic screens (assets/test/*.skin.json), written from code
// so that every symbol is reviewed as code and the files are the same bytes on every run.
//
// Each library is a list of parts; a part adds symbols (and, later, pictures and sounds) to one
// library. To add symbols, write a function that fills a SkinLibraryText and list it in
// skinParts() (Skins.cpp) under its library.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "assetgen/Generator.h"

namespace assetgen {

struct SkinLibraryText {
    std::string name;
    nlohmann::ordered_json images = nlohmann::ordered_json::object();
    nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
    nlohmann::ordered_json symbols = nlohmann::ordered_json::object();
    // Pictures beside the library: path relative to its folder, and the file's bytes.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;

    // A symbol of this library; a second one of the same name is a mistake of the generator.
    void symbol(const std::string& symbolName, nlohmann::ordered_json definition);
    // The file's text: one symbol a line block, keys in the order they were written.
    std::string text() const;
};

struct SkinPart {
    const char* library; // "comp", "pinglun" or "biaoqing"
    void (*add)(SkinLibraryText&);
};

// The libraries in file order, each with every part's symbols.
std::vector<SkinLibraryText> skinLibraries();

// Writes OUTDIR/<name>.skin.json for every library.
RunResult generateSkins(const std::filesystem::path& outdir);

// The repository's committed copy: <source root>/assets/test.
std::filesystem::path committedSkinFolder();

// The shipped emoji folder (assets/com.tavrin/emoji): emoji_config.xml and its 23 pictures.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> emojiFolderFiles();
RunResult generateEmojiFolder(const std::filesystem::path& outdir);
std::filesystem::path committedEmojiFolder();

namespace skins {
// The shell's own symbols: the period button and the end-of-list note.
void shell(SkinLibraryText& lib);
// The screens' skins (comp) and the comment box's (pinglun); placeholders where a screen is not drawn yet.
void screens(SkinLibraryText& lib);
void comments(SkinLibraryText& lib);
// The handscroll screen's cards and screen, and the prototype painter.
void browsing(SkinLibraryText& lib);
// The handscroll viewer, its big card and the candidates' heart.
void handscroll(SkinLibraryText& lib);
// The theme home, the past-theme gallery with its card, and the soliciting theme.
void theme(SkinLibraryText& lib);
// The emoji faces (biaoqing "1" .. "27") and the emoji panel's frame and grid ground (pinglun).
void emojiFaces(SkinLibraryText& lib);
void emojiPanel(SkinLibraryText& lib);
// The settings panel, the avatar crop tool and the alert boxes (comp).
void personal(SkinLibraryText& lib);
// The login and registration box, the share box and the shop boxes (comp).
void account(SkinLibraryText& lib);
// The own and the other user's centre, the messages panel and the share overlay (comp).
void centres(SkinLibraryText& lib);
// The about, feedback and recommended-apps pages (comp).
void module(SkinLibraryText& lib);
} // namespace skins

} // namespace assetgen
