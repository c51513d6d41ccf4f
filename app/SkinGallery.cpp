/*
 * Draws the symbols of a skin library, or the images of a texture atlas, into one PNG each and
 * lists them in an index.html. runSkinGallery looks at the path and chooses skinGallery or
 * atlasGallery. Both hand their pixels to one Gallery, which picks a file name, writes the picture
 * and remembers an Entry for it. Gallery::finish builds the index from those entries, so it has to
 * come after the last add. The first picture that cannot be written ends the run with 1 and no new
 * index, while pictures already written stay.
 */
#include "SkinGallery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "codec/Xml.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "display/SimpleButton.h"
#include "gpu/TextureAtlas.h"
#include "render/Png.h"
#include "runtime/Runtime.h"
#include "ui/Skins.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// One figure of the index. The size is that of the written picture, after any cropping, not the
// size of the object on a stage.
struct Entry {
    std::string name;  // symbol or image, with the frame or state it shows
    std::string file;  // in the output folder
    std::string kind;  // symbol type, or "atlas image"
    int width = 0, height = 0;
};

// A file name from a symbol name: no path separators, control or shell-special characters.
std::string safeFileName(const std::string& name, std::set<std::string>& used) {
    // Works on bytes, so UTF-8 letters pass through unchanged. "ui/ok" becomes "ui_ok"; if "ui:ok"
    // follows, it maps to the same text and is stored as "ui_ok~2".
    std::string s;
    for (unsigned char c : name) {
        bool bad = c < 0x20 || c == 0x7F || std::string("/\\:*?\"<>|%").find(char(c)) != std::string::npos;
        s += bad ? '_' : char(c);
    }
    // The underscore gives an empty name something to stand on and keeps names such as ".." from
    // being read as a folder or a hidden file.
    if (s.empty() || s[0] == '.') s = "_" + s;
    // Cut before the number is added, so the "~2" that tells two long names apart is not cut off
    // again.
    if (s.size() > 180) s.resize(180);
    std::string out = s;
    for (int n = 2; used.count(out); ++n) out = s + "~" + std::to_string(n);
    used.insert(out);
    return out;
}

// Pixels of `source` drawn in its own space, cropped to what is not transparent.
rt::render::Surface snapshot(const rt::DisplayObject& source) {
    auto b = source.getBounds(&source);
    // Rounded outwards so that partly covered edge pixels stay in: x 0.5 with width 9.7 ends at
    // 10.2, which gives columns 0 to 11 and a width of 11.
    double x0 = std::floor(b.x), y0 = std::floor(b.y);
    double x1 = std::ceil(b.x + b.width), y1 = std::ceil(b.y + b.height);
    // An object larger than a surface may be is cut at the right and bottom, not scaled down. If
    // the area is still too large, only the height is halved until it fits.
    int w = int(std::clamp(x1 - x0, 1.0, double(rt::render::MAX_SURFACE_SIDE)));
    int h = int(std::clamp(y1 - y0, 1.0, double(rt::render::MAX_SURFACE_SIDE)));
    while ((long long)w * h > rt::render::MAX_SURFACE_PIXELS) h /= 2;
    // An object without an area still gets a one-pixel bitmap, and the drawing below is skipped
    // for it.
    if (!(b.width > 0 && b.height > 0)) w = h = 1;
    auto data = std::make_shared<rt::BitmapData>(w, h, true, 0);
    // The shift brings the top left of the bounds to pixel 0,0. Without it, anything drawn at
    // negative coordinates would miss the bitmap.
    if (b.width > 0 && b.height > 0) data->draw(source, rt::Matrix(1, 0, 0, 1, -x0, -y0));
    const auto& s = data->surface();
    s.flush();
    // The box starts inside out, so the first pixel with a non-zero alpha byte sets all four
    // sides, and right stays -1 when there is none.
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = s.row(y);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    if (right < 0) {
        auto none = rt::render::Surface::create(1, 1);
        none.clear();
        return none;
    }
    // Both edges belong to the box, hence the + 1: left 3 and right 7 are 5 columns.
    auto out = rt::render::Surface::create(right - left + 1, bottom - top + 1);
    out.copyPixels(s, {left, top, right - left + 1, bottom - top + 1}, 0, 0);
    return out;
}


// Needed because safeFileName lets characters such as "#" and the space through: an unescaped "#"
// in an img address would start a fragment. "a #1.png" becomes "a%20%231.png".
std::string urlEscape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '@') out += char(c);
        else out += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return out;
}

// Written beside the target and renamed over it, so no half-written index is left behind.
bool writeText(const fs::path& path, const std::string& text, std::string& error) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename. The flush is part of the test so
        // that a full disk is reported here and does not go unnoticed when the stream closes.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text.data(), std::streamsize(text.size())) || !out.flush()) {
            error = "cannot write " + tmp.string();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        // The message is put together before the clean-up, because remove overwrites ec.
        error = "cannot write " + path.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// Names reach the page as text and as attribute values, so they go through escapeXml, while the
// file address goes through urlEscape. The chequered background makes transparent parts visible;
// the styles limit only the shown size, and the caption gives the real one.
std::string indexHtml(const std::string& title, const std::vector<Entry>& entries) {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + rt::codec::escapeXml(title) +
                       "</title>\n<style>body{font-family:sans-serif;background:#ddd}figure{display:inline-block;"
                       "vertical-align:top;margin:8px;padding:8px;background:repeating-conic-gradient(#fff 0 25%,#eee 0 50%)"
                       " 0 0/16px 16px}img{max-width:480px;max-height:480px}figcaption{font-size:13px}</style></head>\n"
                       "<body><h1>" + rt::codec::escapeXml(title) + "</h1>\n";
    for (const auto& e : entries)
        html += "<figure><img src=\"" + urlEscape(e.file) + "\" alt=\"" + rt::codec::escapeXml(e.name) + "\"><figcaption>" +
                rt::codec::escapeXml(e.name) + " <small>" + rt::codec::escapeXml(e.kind) + ", " + std::to_string(e.width) + "×" +
                std::to_string(e.height) + "</small></figcaption></figure>\n";
    html += "</body></html>\n";
    return html;
}

// Holds what has to last for the whole run: the file names already taken and the entries in the
// order they were added, which is also the order of the index.
class Gallery {
public:
    explicit Gallery(fs::path dir) : dir_(std::move(dir)) {}

    bool add(const std::string& name, const std::string& kind, const rt::render::Surface& pixels) {
        if (!ensureFolder()) return false;
        Entry e;
        e.name = name;
        e.kind = kind;
        // The name is claimed without its extension, and it stays claimed even if the write below
        // fails.
        e.file = safeFileName(name, used_) + ".png";
        e.width = pixels.width();
        e.height = pixels.height();
        std::string error;
        if (!rt::render::writePng(pixels, (dir_ / e.file).string(), &error)) {
            std::fprintf(stderr, "vindrel: %s\n", error.c_str());
            return false;
        }
        // Recorded only once the PNG is written, so the index does not list a picture that failed.
        entries_.push_back(std::move(e));
        return true;
    }

    // With no entries this still makes the folder and writes an index that holds just the heading.
    bool finish(const std::string& title) {
        if (!ensureFolder()) return false;
        std::string error;
        if (!writeText(dir_ / "index.html", indexHtml(title, entries_), error)) {
            std::fprintf(stderr, "vindrel: %s\n", error.c_str());
            return false;
        }
        std::printf("vindrel: %zu pictures of %s in %s\n", entries_.size(), title.c_str(), dir_.string().c_str());
        return true;
    }

private:
    // Made once something is to be written, so a broken library leaves no folder behind.
    bool ensureFolder() {
        // The result of create_directories is not used, since it is also false for a folder that
        // already exists. The is_directory test decides, and it also catches a plain file of that
        // name.
        std::error_code ec;
        fs::create_directories(dir_, ec);
        if (fs::is_directory(dir_, ec)) return true;
        std::fprintf(stderr, "vindrel: cannot make the folder %s\n", dir_.string().c_str());
        return false;
    }

    fs::path dir_;
    std::set<std::string> used_;
    std::vector<Entry> entries_;
};

int skinGallery(const fs::path& file, Gallery& gallery) {
    // Libraries beside it first, so that "library:symbol" uses resolve; they are only helpers.
    std::error_code ec;
    // A bare file name has an empty parent path, so "." stands in for it. If the folder cannot be
    // read, ec takes the error and the loop has no rounds.
    for (const auto& e : fs::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
        std::string n = e.path().filename().string();
        // ".skin.json" has 10 characters. The length test comes first because size() - 10 would
        // wrap around for a shorter name.
        if (e.path() == file || n.size() <= 10 || n.compare(n.size() - 10, 10, ".skin.json") != 0) continue;
        auto other = rt::ui::Skins::load(e.path().string());
        // A broken neighbour is only reported; the run fails only if the requested library itself
        // does not load.
        if (!other.ok()) std::fprintf(stderr, "vindrel: (beside the library) %s\n", other.error().c_str());
    }
    auto loaded = rt::ui::Skins::load(file.string());
    if (!loaded.ok()) {
        std::fprintf(stderr, "vindrel: the skin library is broken:\n%s\n", loaded.error().c_str());
        return 1;
    }
    const auto& lib = *loaded.library;
    for (const auto& symbol : lib.symbolNames()) {
        auto object = lib.create(symbol);
        std::string type = lib.symbolType(symbol);
        // A symbol that cannot be created is left out without ending the run.
        if (!object) continue;
        if (!gallery.add(symbol, type, snapshot(*object))) return 1;
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(object)) {
            // Frames count from 1 and the picture above stands for the first, so this starts at 2:
            // a clip "walk" of 3 frames adds "walk@2" and "walk@3". The clip must be moved before
            // its label and its pixels are read.
            for (int f = 2; f <= clip->totalFrames(); ++f) {
                clip->gotoAndStop(f);
                std::string label = clip->currentFrameLabel();
                if (!gallery.add(symbol + "@" + std::to_string(f), type + (label.empty() ? "" : " \"" + label + "\""),
                                 snapshot(*clip)))
                    return 1;
            }
        } else if (auto button = std::dynamic_pointer_cast<rt::SimpleButton>(object)) {
            // Without an up state this surface is not valid, so nothing is compared and both other
            // states are kept.
            auto up = button->upState() ? snapshot(*button->upState()) : rt::render::Surface();
            for (auto [state, name] : {std::pair{button->overState(), "over"}, std::pair{button->downState(), "down"}}) {
                if (!state) continue;
                auto pixels = snapshot(*state);
                // The comparison is between cropped pictures, so it looks at the drawing itself
                // and not at where it sits in the button.
                if (up.valid() && pixels.samePixels(up)) continue;
                if (!gallery.add(symbol + "@" + name, type + " " + name, pixels)) return 1;
            }
        }
    }
    return gallery.finish(lib.name()) ? 0 : 1;
}

int atlasGallery(const fs::path& folder, Gallery& gallery) {
    std::string error;
    auto atlas = rt::gpu::TextureAtlas::load(folder.string(), &error);
    if (!atlas) {
        std::fprintf(stderr, "vindrel: the atlas is broken: %s\n", error.c_str());
        return 1;
    }
    for (const auto& name : atlas->getNames()) {
        auto texture = atlas->getTexture(name);
        if (!texture || !texture->surface().valid()) continue;
        const auto& region = texture->region();
        // Copies just this image's region out of the texture's surface. Unlike snapshot it keeps
        // transparent borders, so the picture has the region's full size, and at least one pixel
        // each way.
        auto pixels = rt::render::Surface::create(std::max(1, region.w), std::max(1, region.h));
        pixels.copyPixels(texture->surface(), region, 0, 0);
        if (!gallery.add(name, "atlas image", pixels)) return 1;
    }
    return gallery.finish(folder.filename().string()) ? 0 : 1;
}

} // namespace

int runSkinGallery(const std::string& library, const std::string& outDir) {
    rt::Runtime runtime; // clips and text expect a frame loop to exist
    std::error_code ec;
    fs::path source(library);
    // A folder counts as an atlas only with an atlas.json in it; any other folder ends in the
    // message below. The ec overloads make a missing path answer false instead of throwing.
    bool atlas = fs::is_directory(source, ec) && fs::is_regular_file(source / "atlas.json", ec);
    if (!atlas && !fs::is_regular_file(source, ec)) {
        std::fprintf(stderr, "vindrel: %s is neither a skin library file nor an atlas folder\n", library.c_str());
        return 1;
    }
    Gallery gallery{fs::path(outDir)};
    return atlas ? atlasGallery(source, gallery) : skinGallery(source, gallery);
}

} // namespace app
