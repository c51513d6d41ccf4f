#pragma once
// Atlas folders: a folder with atlas.json and its pictures.
//
//   { "format": "atlas/1",
//     "images":  { "imgBoardBG": { "file": "imgBoardBG.png" },
//                  "btnToolBack": { "file": "toolbar.png", "rect": [0, 0, 120, 120] } },
//     "sprites": { "sprBar": { "children": [
//                  { "name": "btnToolBack", "image": "btnToolBack", "x": 20, "y": 6 },
//                  { "name": "inner", "sprite": "sprOther" },
//                  { "name": "ok", "button": "btnOk" },
//                  { "name": "group", "children": [ ... ] } ] } },
//     "buttons": { "btnOk": { "up": "imgOkUp", "down": "imgOkDown", "text": "" } } }
//
// A child names exactly one of "image", "sprite", "button" or has inline "children"; it may
// carry "name", "x", "y", "pivotX", "pivotY", "scaleX", "scaleY", "rotation" (radians),
// "alpha", "visible" and "touchable". Every picture file is read once; images with a "rect"
// are sub-textures of it. Loading checks everything and names the file, the entry and the
// problem for anything malformed (unknown references, cycles of sprites, rectangles outside
// their picture, files outside the folder, unreadable pictures).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gpu/Texture.h"
#include "render/Surface.h"

namespace rt::gpu {

struct AtlasNode {
    enum class Kind { Image, Sprite, Button, Group };
    Kind kind = Kind::Group;
    std::string ref;  // image, sprite or button name
    std::string name; // display name (empty: the referenced name)
    double x = 0, y = 0, pivotX = 0, pivotY = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true, touchable = true;
    std::vector<AtlasNode> children; // Group only
};

struct AtlasSprite {
    std::vector<AtlasNode> children;
};

struct AtlasButton {
    std::string up, down, text;
};

class TextureAtlas {
public:
    // What one symbol may build: a small file must not make a huge or endlessly deep tree.
    static constexpr int MAX_DEPTH = 64;
    static constexpr std::size_t MAX_OBJECTS = 100000;

    // Loads `folder`/atlas.json with its pictures. Null, with "<file>: <entry>: <problem>" in
    // *error, when anything is wrong.
    static std::shared_ptr<TextureAtlas> load(const std::string& folder, std::string* error = nullptr);
    // Pictures decoded beforehand, by file as atlas.json names it; a file missing here is read
    // and decoded in the call.
    using Decoded = std::map<std::string, render::Surface>;
    static std::shared_ptr<TextureAtlas> load(const std::string& folder, std::string* error, Decoded* decoded);
    // The picture files atlas.json names, each once, in their order; none when it cannot be read.
    static std::vector<std::string> pictureFiles(const std::string& folder);
    ~TextureAtlas();

    const std::string& folder() const { return folder_; }
    TexturePtr getTexture(const std::string& name) const;
    // Image names starting with `prefix`, sorted; and their textures in that order.
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    const AtlasSprite* sprite(const std::string& name) const;
    const AtlasButton* button(const std::string& name) const;
    std::vector<std::string> spriteNames() const;
    std::vector<std::string> buttonNames() const;

    // Disposes the pictures (their textures then draw nothing).
    void dispose();

private:
    TextureAtlas() = default;
    std::string folder_;
    std::map<std::string, TexturePtr> images_;
    std::vector<TexturePtr> pictures_;
    std::map<std::string, AtlasSprite> sprites_;
    std::map<std::string, AtlasButton> buttons_;
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

} // namespace rt::gpu
