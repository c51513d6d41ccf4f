#pragma once
// Skin libraries (*.skin.json): named symbols that build display trees, with the pictures and sounds
// beside the file.
//
//   { "format": "skin-library/1",
//     "images":  { "beijing": "pinglun/beijing.png" },
//     "sounds":  { "click": "sounds/click.wav" },
//     "symbols": { "ui_theme": { "type": "sprite", "children": [ ...nodes... ] },
//                  "btn_about": { "type": "clip", "frames": [ { "label": "up", "children": [...] } ] } } }
//
// Symbol types: sprite (children), clip (frames of children, each with an optional label and an
// optional "stop": true that stops the clip when it enters that frame), button (up, over, down and
// hit states, each one node; over, down and hit default to up) and bitmap (image).
// Node types: shape (draw), text, bitmap (image), use (symbol, "library:symbol" across libraries),
// and inline sprite, clip and button. Any node may carry name, x, y, scaleX, scaleY, rotation
// (degrees), alpha, visible, mouseEnabled, mouseChildren and mask (the name of a sibling that
// becomes its mask).
//
// A library file is untrusted input: loading checks all of it (JSON, every field and its type,
// colours, references to pictures and symbols, labels, masks, use cycles, picture files inside the
// library's folder that decode, sound files that exist) and reports every problem as
// "<file>: symbol <name>: <where>: <problem>" without keeping anything of a broken file.
// A "library:symbol" reference to another library is resolved when a symbol is created: a missing
// library or symbol then gives an empty sprite and a warning.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/BitmapData.h"
#include "display/DisplayObject.h"

namespace rt::ui {

// One problem of a library file. `symbol` is empty for problems outside the symbols (the format,
// the picture and sound tables).
struct SkinProblem {
    std::string file;    // the file's name as given to load
    std::string symbol;  // the symbol, or empty
    std::string where;   // inside the symbol or table: "children[2] (title_txt)", "images.beijing", ...
    std::string problem; // what is wrong
    std::string text() const;
};

class SkinLibrary;

struct SkinLoadResult {
    std::shared_ptr<SkinLibrary> library; // null when anything is wrong
    std::vector<SkinProblem> problems;
    bool ok() const { return library != nullptr; }
    // Every problem on its own line.
    std::string error() const;
};

namespace skin {
struct Node;
struct Symbol;
} // namespace skin

class SkinLibrary {
public:
    // Files larger than this are refused before they are read.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 32u << 20;
    // A symbol may not expand (through its uses) to more display objects than this.
    static constexpr std::size_t MAX_OBJECTS = 100000;

    // Reads and checks a library file. Its name is the file name without ".skin.json".
    static SkinLoadResult load(const std::string& path);
    // Checks a library given as text; pictures and sounds are looked up beside `path`.
    static SkinLoadResult parse(std::string_view json, const std::string& path, const std::string& name = "");
    ~SkinLibrary();
    SkinLibrary(const SkinLibrary&) = delete;
    SkinLibrary& operator=(const SkinLibrary&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // The folder pictures and sounds are read from.
    const std::string& folder() const { return folder_; }

    // Symbols in the file's order.
    std::vector<std::string> symbolNames() const;
    bool hasSymbol(const std::string& symbol) const;
    // "sprite", "clip", "button" or "bitmap"; empty for an unknown symbol.
    std::string symbolType(const std::string& symbol) const;
    // A new display tree of the symbol (Sprite, MovieClip, SimpleButton or Bitmap); null for an
    // unknown name. Bitmaps share the library's picture data.
    std::shared_ptr<DisplayObject> create(const std::string& symbol) const;

    std::vector<std::string> pictureNames() const;
    // The decoded picture (shared); null for an unknown name.
    std::shared_ptr<BitmapData> picture(const std::string& name) const;
    std::vector<std::string> soundNames() const;
    // The sound file's path; empty for an unknown name.
    std::string soundPath(const std::string& name) const;

private:
    friend struct SkinBuild;
    friend struct SkinParser;
    SkinLibrary();

    std::string name_, path_, folder_;
    std::vector<std::string> order_;
    std::map<std::string, std::unique_ptr<skin::Symbol>> symbols_;
    std::vector<std::string> pictureOrder_;
    std::map<std::string, std::shared_ptr<BitmapData>> pictures_;
    std::vector<std::pair<std::string, std::string>> sounds_;
};

} // namespace rt::ui
