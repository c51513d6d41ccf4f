/*
 * Reads a folder's atlas.json into named images, buttons and sprites, and answers lookups by name.
 * load() works in order of dependency: pictures and their sub-textures first, then buttons, which
 * name images, then the sprites, which are all parsed before their references are checked because
 * one may name a later one. The helpers report a bad entry by throwing a Problem, which load()
 * turns into one error text and a null result. pictureFiles() lists the pictures beforehand, under
 * the same normalised paths that load() looks up in a Decoded map.
 */
#include "gpu/TextureAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

namespace rt::gpu {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A problem found in the file; its text is "<entry>: <problem>".
struct Problem {
    std::string text;
};

// An empty where leaves out the prefix, which suits problems with the document as a whole. Callers
// have to catch Problem, as it does not derive from std::exception.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw Problem{where.empty() ? what : where + ": " + what};
}

// Returns a reference into obj, so the document must outlive its use. Callers run objectOf()
// first, so that a wrong type is not reported as a missing key.
const Json& member(const Json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) fail(where, std::string("missing \"") + key + "\"");
    return *it;
}

std::string textOf(const Json& v, const std::string& where) {
    if (!v.is_string()) fail(where, "expected a text");
    return v.get<std::string>();
}

double numberOf(const Json& v, const std::string& where) {
    if (!v.is_number()) fail(where, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) fail(where, "expected a finite number");
    return d;
}

bool boolOf(const Json& v, const std::string& where) {
    if (!v.is_boolean()) fail(where, "expected true or false");
    return v.get<bool>();
}

const Json& objectOf(const Json& v, const std::string& where) {
    if (!v.is_object()) fail(where, "expected an object");
    return v;
}

// A picture path inside the folder: relative, without "..".
std::string checkedFile(const std::string& file, const std::string& where) {
    if (file.empty()) fail(where, "empty file name");
    fs::path p(file);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) fail(where, "\"" + file + "\" is not inside the folder");
    // Checked part by part before normalising, so "a/../b.png" is refused although it would end up
    // inside the folder, while a name such as "a..b.png" passes.
    for (auto& part : p)
        if (part == "..") fail(where, "\"" + file + "\" is not inside the folder");
    // Normalising makes "a/./b.png" and "a/b.png" one key, so both spellings share one loaded
    // picture.
    return p.lexically_normal().generic_string();
}

[[noreturn]] void failTooDeep(const std::string& where) {
    fail(where, "nested more than " + std::to_string(TextureAtlas::MAX_DEPTH) + " levels deep");
}

// depth: 1 for a sprite's own children.
AtlasNode parseNode(const Json& v, const std::string& where, int depth) {
    // Tested before anything is read, which also bounds this function's own recursion through
    // nested groups. Levels added by naming other sprites are not known yet; load() counts those
    // later.
    if (depth > TextureAtlas::MAX_DEPTH) failTooDeep(where);
    objectOf(v, where);
    AtlasNode n;
    // Counts the kind keys instead of stopping at the first one, so a node with both "image" and
    // "children" is refused rather than quietly read as one of them.
    int kinds = 0;
    if (v.contains("image")) n.kind = AtlasNode::Kind::Image, n.ref = textOf(v["image"], where + ".image"), ++kinds;
    if (v.contains("sprite")) n.kind = AtlasNode::Kind::Sprite, n.ref = textOf(v["sprite"], where + ".sprite"), ++kinds;
    if (v.contains("button")) n.kind = AtlasNode::Kind::Button, n.ref = textOf(v["button"], where + ".button"), ++kinds;
    if (v.contains("children")) {
        n.kind = AtlasNode::Kind::Group;
        const Json& c = v["children"];
        if (!c.is_array()) fail(where + ".children", "expected a list");
        for (size_t i = 0; i < c.size(); ++i)
            n.children.push_back(parseNode(c[i], where + ".children[" + std::to_string(i) + "]", depth + 1));
        ++kinds;
    }
    if (kinds != 1) fail(where, "needs exactly one of \"image\", \"sprite\", \"button\" or \"children\"");
    if (v.contains("name")) n.name = textOf(v["name"], where + ".name");
    struct NumberField {
        const char* key;
        double* out;
    };
    // Keys that are absent leave the defaults of AtlasNode in place. A new numeric property needs
    // just one more pair here.
    for (auto [key, out] : {NumberField{"x", &n.x}, {"y", &n.y}, {"pivotX", &n.pivotX}, {"pivotY", &n.pivotY},
                            {"scaleX", &n.scaleX}, {"scaleY", &n.scaleY}, {"rotation", &n.rotation},
                            {"alpha", &n.alpha}})
        if (v.contains(key)) *out = numberOf(v[key], where + "." + key);
    if (v.contains("visible")) n.visible = boolOf(v["visible"], where + ".visible");
    if (v.contains("touchable")) n.touchable = boolOf(v["touchable"], where + ".touchable");
    return n;
}

} // namespace

TextureAtlas::~TextureAtlas() = default;

std::vector<std::string> TextureAtlas::pictureFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::ifstream in((fs::path(folder) / "atlas.json").string(), std::ios::binary);
    if (!in) return out;
    // Parsing without exceptions gives a discarded value for bad JSON, which is not an object, so
    // the next line returns an empty list. Problems are skipped throughout, since load() is the
    // one to report them.
    const Json doc = Json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("images") || !doc["images"].is_object()) return out;
    std::set<std::string> seen;
    for (auto& [name, entry] : doc["images"].items()) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) continue;
        try {
            std::string pic = checkedFile(entry["file"].get<std::string>(), "");
            // Several images are often cut from one picture; the set lists each file once, in the
            // order of first use.
            if (seen.insert(pic).second) out.push_back(std::move(pic));
        } catch (const Problem&) {
            // load() names it
        }
    }
    return out;
}

std::shared_ptr<TextureAtlas> TextureAtlas::load(const std::string& folder, std::string* error) {
    return load(folder, error, nullptr);
}

// decoded may be null, and then each picture is read from its file. Otherwise surfaces are moved
// out of it, so the map is used up by this call. A picture it does not hold is still read from its
// file.
std::shared_ptr<TextureAtlas> TextureAtlas::load(const std::string& folder, std::string* error, Decoded* decoded) {
    const std::string file = (fs::path(folder) / "atlas.json").string();
    auto report = [&](const std::string& text) -> std::shared_ptr<TextureAtlas> {
        if (error) *error = text;
        return nullptr;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return report(file + ": cannot open the file");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        return report(file + ": not valid JSON (" + e.what() + ")");
    }

    // The atlas is filled in place. If a later entry fails, dropping this pointer frees the
    // textures loaded so far and gives their bytes back to the budget.
    std::shared_ptr<TextureAtlas> atlas(new TextureAtlas());
    atlas->folder_ = folder;
    try {
        objectOf(doc, "");
        if (!doc.contains("format")) fail("format", "missing (expected \"atlas/1\")");
        if (textOf(doc["format"], "format") != "atlas/1")
            fail("format", "\"" + doc["format"].get<std::string>() + "\" is not \"atlas/1\"");
        // Each section may be missing, but an unknown name is an error, so a misspelt "sprite"
        // does not silently load an atlas without sprites.
        for (auto& [key, value] : doc.items())
            if (key != "format" && key != "images" && key != "sprites" && key != "buttons")
                fail(key, "unknown section");

        // Images: read each picture file once.
        std::map<std::string, TexturePtr> pictures;
        if (doc.contains("images")) {
            const Json& images = objectOf(doc["images"], "images");
            for (auto& [name, entry] : images.items()) {
                const std::string where = "images." + name;
                objectOf(entry, where);
                const std::string pic = checkedFile(textOf(member(entry, "file", where), where + ".file"), where + ".file");
                // A reference into the map: the first image of a file fills the slot, and later
                // images of the same file find it set and skip the loading.
                TexturePtr& root = pictures[pic];
                if (!root) {
                    std::string why;
                    const std::string path = (fs::path(folder) / pic).string();
                    auto ready = decoded ? decoded->find(pic) : Decoded::iterator{};
                    if (decoded && ready != decoded->end()) root = Texture::fromDecoded(std::move(ready->second), path, &why);
                    else root = Texture::fromFile(path, &why);
                    if (!root) fail(where + ".file", why);
                    // Only root textures go into this list, once per file; dispose() relies on
                    // that to free each storage.
                    atlas->pictures_.push_back(root);
                }
                // Without a "rect" the image is the whole picture, and the name maps to the root
                // texture itself.
                TexturePtr tex = root;
                if (entry.contains("rect")) {
                    const Json& r = entry["rect"];
                    const std::string rw = where + ".rect";
                    if (!r.is_array() || r.size() != 4) fail(rw, "expected four numbers [x, y, width, height]");
                    double v[4];
                    for (int i = 0; i < 4; ++i) v[i] = numberOf(r[size_t(i)], rw);
                    // The test is on the value, not the spelling: 10.0 passes and 10.5 is refused.
                    for (double d : v)
                        if (d != std::floor(d)) fail(rw, "expected whole pixels");
                    if (v[2] <= 0 || v[3] <= 0) fail(rw, "empty rectangle");
                    // Checked as numbers first: a huge one does not fit an int.
                    constexpr double kLargest = 1 << 24;
                    // With each value at most 16777216, the casts to int are defined and x + width
                    // stays within 33554432, so the edges fit an int as well.
                    const bool small = v[0] >= 0 && v[1] >= 0 && v[0] <= kLargest && v[1] <= kLargest &&
                                       v[2] <= kLargest && v[3] <= kLargest;
                    render::IRect rect{};
                    if (small) rect = {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
                    // A root's region starts at 0, 0, so the rectangle can be compared with it
                    // directly. An overlap past the edge is an error here, whereas fromTexture()
                    // would clip it and change the image's size.
                    if (!small || !root->region().contains(rect))
                        fail(rw, "lies outside " + pic + " (" + std::to_string(root->nativeWidth()) + " x " +
                                     std::to_string(root->nativeHeight()) + ")");
                    tex = Texture::fromTexture(root, rect);
                }
                atlas->images_[name] = tex;
            }
        }

        if (doc.contains("buttons")) {
            const Json& buttons = objectOf(doc["buttons"], "buttons");
            for (auto& [name, entry] : buttons.items()) {
                const std::string where = "buttons." + name;
                objectOf(entry, where);
                AtlasButton b;
                b.up = textOf(member(entry, "up", where), where + ".up");
                // The images are complete by now, so the name can be checked on the spot. A
                // missing "down" stays empty and is not looked up.
                if (!atlas->images_.count(b.up)) fail(where + ".up", "unknown image \"" + b.up + "\"");
                if (entry.contains("down")) {
                    b.down = textOf(entry["down"], where + ".down");
                    if (!atlas->images_.count(b.down)) fail(where + ".down", "unknown image \"" + b.down + "\"");
                }
                if (entry.contains("text")) b.text = textOf(entry["text"], where + ".text");
                atlas->buttons_[name] = b;
            }
        }

        if (doc.contains("sprites")) {
            const Json& sprites = objectOf(doc["sprites"], "sprites");
            for (auto& [name, entry] : sprites.items()) {
                const std::string where = "sprites." + name;
                objectOf(entry, where);
                const Json& c = member(entry, "children", where);
                if (!c.is_array()) fail(where + ".children", "expected a list");
                // Parsed in full before any reference is followed, so sprites may be listed in any
                // order.
                AtlasSprite s;
                for (size_t i = 0; i < c.size(); ++i)
                    s.children.push_back(parseNode(c[i], where + ".children[" + std::to_string(i) + "]", 1));
                atlas->sprites_[name] = std::move(s);
            }
            // References resolve, no sprite contains itself, and what a sprite builds stays within
            // MAX_DEPTH levels and MAX_OBJECTS objects. Each sprite is walked once: a shared one is
            // counted wherever it is built, without walking it again.
            struct Extent {
                // objects counts what the sprite's children build, without the sprite itself;
                // depth is the number of levels below it. A sprite of three images has 3 objects
                // and depth 1.
                std::size_t objects = 0;
                int depth = 0;
            };
            std::map<std::string, int> state; // 1 being walked, 2 done
            std::map<std::string, Extent> extent;
            // visit and walk call each other, so both are declared as std::function before either
            // is assigned.
            std::function<Extent(const std::string&, int)> visit;
            // nodes sit at `level` (1 for a sprite's own children).
            std::function<Extent(const std::vector<AtlasNode>&, const std::string&, int)> walk;
            walk = [&](const std::vector<AtlasNode>& nodes, const std::string& where, int level) {
                Extent e;
                for (size_t i = 0; i < nodes.size(); ++i) {
                    const AtlasNode& n = nodes[i];
                    const std::string w = where + ".children[" + std::to_string(i) + "]";
                    // Checked before descending, so the recursion stops at the limit even along a
                    // chain of sprites that name one another.
                    if (level > TextureAtlas::MAX_DEPTH) failTooDeep(w);
                    Extent sub;
                    switch (n.kind) {
                    case AtlasNode::Kind::Image:
                        if (!atlas->images_.count(n.ref)) fail(w + ".image", "unknown image \"" + n.ref + "\"");
                        break;
                    case AtlasNode::Kind::Button:
                        if (!atlas->buttons_.count(n.ref)) fail(w + ".button", "unknown button \"" + n.ref + "\"");
                        break;
                    case AtlasNode::Kind::Group: sub = walk(n.children, w, level + 1); break;
                    case AtlasNode::Kind::Sprite: {
                        if (!atlas->sprites_.count(n.ref)) fail(w + ".sprite", "unknown sprite \"" + n.ref + "\"");
                        // State 1 means the sprite is further up on the current path, so meeting
                        // it again is a cycle, direct or through others. State 2 is a sprite
                        // merely used twice, which is allowed.
                        if (state[n.ref] == 1) fail(w + ".sprite", "sprite \"" + n.ref + "\" contains itself");
                        sub = visit(n.ref, level + 1);
                        // A finished sprite comes back from the stored result without a walk at
                        // this level, so its depth is added here: one with depth 3, named at level
                        // 5, reaches level 8.
                        if (level + sub.depth > TextureAtlas::MAX_DEPTH) failTooDeep(w + ".sprite");
                        break;
                    }
                    }
                    // The node counts as one object on top of what it builds. If A holds three
                    // images, a sprite naming A twice gives 2 x (1 + 3) = 8 objects and depth 2.
                    e.objects += 1 + sub.objects;
                    e.depth = std::max(e.depth, 1 + sub.depth);
                    // Tested after each node, not at the end. Since no stored count exceeds the
                    // limit, the sum cannot grow far beyond it, and sprites that double at every
                    // level are stopped before the number overflows.
                    if (e.objects > TextureAtlas::MAX_OBJECTS)
                        fail(where, "expands to more than " + std::to_string(TextureAtlas::MAX_OBJECTS) +
                                        " display objects");
                }
                return e;
            };
            visit = [&](const std::string& name, int level) {
                // The level matters just for the first walk; the stored extent is relative to the
                // sprite, so it holds wherever the sprite is named.
                if (state[name] != 2) {
                    state[name] = 1;
                    extent[name] = walk(atlas->sprites_[name].children, "sprites." + name, level);
                    state[name] = 2;
                }
                return extent[name];
            };
            // Starts from every sprite, so one that no other sprite names is checked as well.
            for (auto& [name, s] : atlas->sprites_) visit(name, 1);
        }
    } catch (const Problem& p) {
        return report(file + ": " + p.text);
    } catch (const Json::exception& e) {
        return report(file + ": " + e.what());
    }
    return atlas;
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
    auto it = images_.find(name);
    return it == images_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    // An empty prefix matches every name. The order is that of text, so "walk_10" comes before
    // "walk_2"; numbered frames need leading zeros to play in sequence.
    for (auto& [name, tex] : images_)
        if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
    return out; // std::map keeps them sorted
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    for (auto& name : getNames(prefix)) out.push_back(images_.at(name));
    return out;
}

const AtlasSprite* TextureAtlas::sprite(const std::string& name) const {
    // The pointer leads into the atlas's own map, so it must not be kept longer than the atlas.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const AtlasButton* TextureAtlas::button(const std::string& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

std::vector<std::string> TextureAtlas::spriteNames() const {
    std::vector<std::string> out;
    for (auto& [n, s] : sprites_) out.push_back(n);
    return out;
}

std::vector<std::string> TextureAtlas::buttonNames() const {
    std::vector<std::string> out;
    for (auto& [n, b] : buttons_) out.push_back(n);
    return out;
}

void TextureAtlas::dispose() {
    // Disposing the roots is enough, as the sub-textures share their storage. The names stay in
    // the map, so getTexture() afterwards returns a texture whose disposed() is true, not null.
    for (auto& p : pictures_) p->dispose();
}

} // namespace rt::gpu
