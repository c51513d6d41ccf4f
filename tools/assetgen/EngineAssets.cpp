/*
 * Builds the engine's asset set in memory as a list of relative paths with their bytes, then hands
 * it to writeFiles in one go. Pictures are drawn as plates or taken by name from the asset groups,
 * resized or tinted where needed, and encoded to PNG. Each builder adds its pictures and, from the
 * same names, the description that refers to them: an XML configuration for the widgets, a JSON
 * atlas for the board and a skin for the engine. Descriptions are written out after their pictures
 * are registered, so a renamed picture must change in both places.
 */
#include "assetgen/EngineAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "assetgen/Draw.h"
#include "assetgen/ShellLibrary.h"
#include "assetgen/SkinNodes.h"
#include "assetgen/Skins.h"

namespace assetgen {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

std::string pngBytes(const Image& image) {
    // The string serves as a byte container. PNG data holds zero bytes, so its length counts, not
    // a terminator.
    auto bytes = encodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// Area-averaged resampling in premultiplied space (straight RGBA in and out).
Image scaled(const Image& src, int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each target pixel covers a rectangle of the source. Going from 3 pixels to 2, the
            // first covers 0 to 1.5 and so takes all of source pixel 0 and half of pixel 1.
            const double x0 = double(x) * src.width / w, x1 = double(x + 1) * src.width / w;
            const double y0 = double(y) * src.height / h, y1 = double(y + 1) * src.height / h;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int sy = int(y0); sy < int(std::ceil(y1)) && sy < src.height; ++sy)
                for (int sx = int(x0); sx < int(std::ceil(x1)) && sx < src.width; ++sx) {
                    // The weight is the overlap of the source pixel with that rectangle, so partly
                    // covered pixels count in proportion.
                    const double wx = std::min(x1, sx + 1.0) - std::max(x0, double(sx));
                    const double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
                    const double wgt = wx * wy;
                    const std::uint8_t* p = src.at(sx, sy);
                    const double a = p[3] / 255.0;
                    // Weighting colour by alpha keeps the hidden colour of transparent pixels from
                    // bleeding into the edges.
                    for (int c = 0; c < 3; ++c) acc[c] += p[c] * a * wgt;
                    acc[3] += a * wgt;
                    area += wgt;
                }
            std::uint8_t* o = out.at(x, y);
            const double a = area > 0 ? acc[3] / area : 0;
            if (a <= 0) continue;
            // Dividing by the averaged alpha returns to straight colour. An opaque red pixel
            // averaged with a transparent one stays at 255 red, with alpha 128.
            for (int c = 0; c < 3; ++c) o[c] = std::uint8_t(std::clamp(std::lround(acc[c] / area / a), 0L, 255L));
            o[3] = std::uint8_t(std::clamp(std::lround(a * 255), 0L, 255L));
        }
    return out;
}

// Straight-alpha "over" of src onto dst at (dx, dy).
void over(Image& dst, const Image& src, int dx, int dy) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const int tx = x + dx, ty = y + dy;
            // Parts of src that fall outside dst are dropped, so negative offsets are allowed.
            if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
            const std::uint8_t* s = src.at(x, y);
            std::uint8_t* d = dst.at(tx, ty);
            const double sa = s[3] / 255.0, da = d[3] / 255.0;
            // Combined coverage: src takes its own share and dst shows through the rest. When both
            // are transparent this is zero, and the pixel is skipped to avoid dividing by it.
            const double oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
            d[3] = std::uint8_t(std::lround(oa * 255));
        }
}

Image plate(int w, int h, Rgb fill, double radius, double alpha = 1, Rgb edge = Rgb{1, 1, 1}) {
    Canvas c(w, h);
    // The outline is inset by 1 because the 2-pixel stroke is centred on it, which makes the
    // stroke end exactly at the picture's border.
    roundRect(c.cr(), 1, 1, w - 2, h - 2, radius);
    setColor(c.cr(), fill, alpha);
    // Keeps the path so that the stroke follows the same outline. The edge has its own opacity of
    // 0.8, whatever alpha the fill has.
    cairo_fill_preserve(c.cr());
    setColor(c.cr(), edge, 0.8);
    cairo_set_line_width(c.cr(), 2);
    cairo_stroke(c.cr());
    return c.toImage();
}

// A widget's button: a cream plate with the picture fitted in its middle.
Image buttonOf(const Image& picture, Rgb ground = hex("#FFF6E6")) {
    const int size = 96, inner = 72;
    Image out = plate(size, size, ground, 18, 1, hex("#E8C9A0"));
    // The smaller ratio keeps the proportions and lets both sides fit: a 128 by 64 picture gets k
    // = 0.5625, becomes 72 by 36 and lands at (12, 30). Small pictures are enlarged in the same
    // way.
    const double k = std::min(double(inner) / picture.width, double(inner) / picture.height);
    const int w = std::max(1, int(picture.width * k)), h = std::max(1, int(picture.height * k));
    over(out, scaled(picture, w, h), (size - w) / 2, (size - h) / 2);
    return out;
}

// A soft white tip tinted for a button (tips are white on transparent).
Image tinted(const Image& src, Rgb c) {
    Image out = src;
    for (int i = 0; i < out.width * out.height; ++i) {
        // The shape lives in the alpha alone, so colour can be overwritten everywhere, transparent
        // pixels included.
        out.rgba[std::size_t(i) * 4] = std::uint8_t(c.r * 255);
        out.rgba[std::size_t(i) * 4 + 1] = std::uint8_t(c.g * 255);
        out.rgba[std::size_t(i) * 4 + 2] = std::uint8_t(c.b * 255);
    }
    return out;
}

// Builds a whole group and indexes its pictures by name. The group must exist, since the lookup
// result is dereferenced directly. Callers fetch pictures with at(), so a missing name throws
// instead of yielding an empty picture.
std::map<std::string, Image> byName(const char* group) {
    std::map<std::string, Image> out;
    for (auto& a : buildGroup(*findGroup(group))) out.emplace(a.name, std::move(a.image));
    return out;
}

// A letter and a zero-padded number: 'B' and 1 give "B001", while 'C' and 101 give "C101". A
// number longer than the width is not cut.
std::string code(char letter, int n, int width = 3) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%0*d", letter, width, n);
    return buf;
}
std::string two(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// The colours of the colour bar: 18 free ones, then 12 to exchange.
const char* FREE_COLOURS[18] = {"#4a4a4a", "#000000", "#ffffff", "#9b9b9b", "#e8413c", "#ff7b6b", "#ff9f1c", "#ffd23f",
                                "#fff3a0", "#a6e05a", "#4cb944", "#1f8a4c", "#4ec3c9", "#5bc0f8", "#2f6fd6", "#7a4fd0",
                                "#d46fd0", "#8b5a2b"};
const char* COST_COLOURS[12] = {"#ffb3c7", "#c9a0ff", "#a0e7e5", "#b4f8c8", "#fbe7c6", "#ffd6a5",
                                "#e63946", "#f4a261", "#2a9d8f", "#264653", "#e9c46a", "#6d597a"};

// One resource element of the configuration. Each entry is a list of pairs, not a map, so
// attributes appear in the order they were added.
struct XmlGroup {
    std::string name, type;
    std::vector<std::vector<std::pair<std::string, std::string>>> entries; // attribute lists
};

// Text goes in without escaping, so names, paths and values must hold no quotes, ampersands or
// angle brackets.
std::string xmlText(const std::vector<XmlGroup>& groups) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config update=\"0\">\n";
    for (const auto& g : groups) {
        out += "  <resource name=\"" + g.name + "\" type=\"" + g.type + "\" width=\"0\" height=\"0\">\n";
        for (const auto& e : g.entries) {
            out += "    <img";
            for (const auto& [k, v] : e) out += " " + k + "=\"" + v + "\"";
            out += "/>\n";
        }
        out += "  </resource>\n";
    }
    return out + "</config>\n";
}

// Adds the pictures for colours, brushes, stamps, scrapes and stickers, collecting an XmlGroup for
// each kind as it goes. The configuration can only be written once all groups are in.
void widgets(std::vector<EngineFile>& files) {
    std::vector<XmlGroup> groups;
    auto add = [&](const std::string& path, const Image& img) { files.push_back({path, pngBytes(img)}); };
    auto entry = [](int id, const std::string& name, const std::string& src) {
        return std::vector<std::pair<std::string, std::string>>{{"id", std::to_string(id)}, {"name", name}, {"src", src}};
    };

    XmlGroup colour{"color", "png", {}};
    for (int i = 0; i < 30; ++i) {
        // The first 18 are free and the rest cost. Ids run on from 1 to 30, but file numbers and
        // names restart: i = 0 is color_free/01.png, C001, and i = 18 is color_cost/01.png, C101
        // with id 19.
        const bool free = i < 18;
        const std::string src = free ? "color/color_free/" + two(i + 1) + ".png" : "color/color_cost/" + two(i - 17) + ".png";
        const std::string value = free ? FREE_COLOURS[i] : COST_COLOURS[i - 18];
        // 56 px: six of them and five gaps of 53.25 fill the colour bar's 607-pixel grid.
        add(src, plate(56, 56, hex(value), 12, 1, hex("#E8C9A0")));
        auto e = entry(i + 1, free ? code('C', i + 1) : code('C', 101 + i - 18), src);
        e.push_back({"value", value});
        e.push_back({"appid", "301"});
        colour.entries.push_back(std::move(e));
    }
    groups.push_back(std::move(colour));

    const auto brushes = byName("brushes");
    const char* tips[8] = {"soft_64.png", "crayon_64.png", "chalk_64.png", "watercolor_64.png",
                           "spray_64.png", "soft_32.png",  "soft_128.png", "soft_16.png"};
    // Matched to tips by position, so the two arrays must be reordered together.
    const char* spaces[8] = {"0.1", "0.2", "0.25", "0.15", "0.4", "0.1", "0.08", "0.05"};
    XmlGroup pen{"pen", "png", {}}, thickness{"thickness", "png", {}}, penbutton{"penbutton", "png", {}};
    // Counts across all brushes, unlike the brush ids: seven brushes with three sizes and one with
    // two end at 23.
    int thickId = 0;
    for (int i = 0; i < 8; ++i) {
        const std::string name = code('B', i + 1);
        const Image& tip = brushes.at(tips[i]);
        add("pen/" + name + ".png", tip);
        auto e = entry(i + 1, name, "pen/" + name + ".png");
        e.push_back({"space", spaces[i]});
        // Only the third and fifth brushes, chalk and spray, are marked to rotate.
        e.push_back({"rotate", i == 2 || i == 4 ? "1" : "0"});
        e.push_back({"a25", "0.2"}), e.push_back({"a50", "0.45"}), e.push_back({"a75", "0.7"}), e.push_back({"a100", "1"});
        pen.entries.push_back(std::move(e));
        // The tip is white and would hardly show on the cream plate, so the button gets a brown
        // copy. The brush picture itself stays white.
        add("pen/button/" + name + ".png", buttonOf(tinted(tip, hex("#5B4036"))));
        penbutton.entries.push_back(entry(i + 1, name, "pen/button/" + name + ".png"));
        // The last brush gets two sizes, the others three.
        const std::string letters = i == 7 ? "ab" : "abc";
        for (std::size_t k = 0; k < letters.size(); ++k) {
            // Each step drops 30 percent of the full width, and never goes below 4 pixels: a tip
            // 64 wide gives 64, 45 and 26. The result is square, with both sides taken from the
            // width.
            const int side = std::max(4, int(std::lround(tip.width * (1.0 - 0.3 * double(k)))));
            const std::string v = name + letters[k];
            add("pen/thickness/" + v + ".png", scaled(tip, side, side));
            thickness.entries.push_back(entry(++thickId, v, "pen/thickness/" + v + ".png"));
        }
    }
    groups.push_back(std::move(pen));
    groups.push_back(std::move(thickness));
    groups.push_back(std::move(penbutton));

    // Stamps, scrapes and stickers with their buttons.
    auto family = [&](const char* group, const char* folder, char letter, const std::vector<std::pair<Image, Image>>& items,
                      bool rotate) {
        // Fills two parallel groups, one for the pictures and one for their buttons. An item has
        // the same id and name in both, which is what ties them together.
        XmlGroup g{group, "png", {}}, b{std::string(group) + "button", "png", {}};
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string name = code(letter, int(i) + 1);
            const std::string src = std::string(folder) + "/" + name + ".png";
            const std::string bsrc = std::string(folder) + "/button/" + name + ".png";
            add(src, items[i].first);
            add(bsrc, items[i].second);
            auto e = entry(int(i) + 1, name, src);
            // Alternates by position, starting with "0". Families called without rotate leave the
            // attribute out altogether.
            if (rotate) e.push_back({"rotate", i % 2 ? "1" : "0"});
            g.entries.push_back(std::move(e));
            b.entries.push_back(entry(int(i) + 1, name, bsrc));
        }
        groups.push_back(std::move(g));
        groups.push_back(std::move(b));
    };
    const auto stamps = byName("stamps");
    std::vector<std::pair<Image, Image>> stampItems;
    // A stamp places its mask, while its button shows the preview. The order of this list sets the
    // ids and the Z numbers, so inserting a name in the middle renumbers those after it.
    for (const char* s : {"star", "heart", "flower", "cloud", "sun", "moon", "leaf", "paw", "butterfly", "fish", "house", "tree"})
        stampItems.push_back({stamps.at(std::string(s) + "_mask.png"), buttonOf(stamps.at(std::string(s) + "_preview.png"))});
    family("stamp", "stamp", 'Z', stampItems, true);
    const auto scrapes = byName("scrapes");
    std::vector<std::pair<Image, Image>> scrapeItems;
    for (const char* s : {"rainbow", "gold_foil", "stars", "dots", "wood", "grass"}) {
        const Image& t = scrapes.at(std::string(s) + ".png");
        // Scrapes have no separate preview, so the button shows the texture itself.
        scrapeItems.push_back({t, buttonOf(t)});
    }
    family("scrape", "scrape", 'G', scrapeItems, false);
    const auto stickers = byName("stickers");
    std::vector<std::pair<Image, Image>> stickerItems;
    for (const char* s : {"cat", "dog", "rabbit", "balloon", "rocket", "rainbow", "ice_cream", "crown", "flower_pot", "car",
                          "fish_bowl", "cake"}) {
        const Image& t = stickers.at(std::string(s) + ".png");
        stickerItems.push_back({t, buttonOf(t)});
    }
    family("sticker", "sticker", 'S', stickerItems, false);

    files.push_back({"widget_config.xml", xmlText(groups)});

    // A comma-separated list of 30 names: the 18 free colours C001 to C018, then the first three
    // brushes, stamps, scrapes and stickers, as in B001, B002, B003, Z001. The letters must match
    // those used for the names above.
    std::string owned;
    for (int i = 1; i <= 18; ++i) owned += (owned.empty() ? "" : ",") + code('C', i);
    for (char letter : {'B', 'Z', 'G', 'S'})
        for (int i = 1; i <= 3; ++i) owned += "," + code(letter, i);
    files.push_back({"unsock.dat", owned});
}

// --- the board's atlas ---

struct AtlasImage {
    // Serves both as the key in the atlas and as the file name without its extension.
    const char* name;
    int w, h;
    const char* fill;
    // Applies to the fill only; plate gives the edge its own opacity.
    double alpha;
};

// Panels and marks of the draw panel and its bars.
const AtlasImage PANELS[] = {
    {"imgzhiyin", 640, 180, "#FFF6E6", 0.95},     {"imgClear", 220, 96, "#FF7B6B", 1},
    {"imgBoardScrollH", 148, 5, "#B89B7A", 1},    {"imgBoardScrollV", 18, 48, "#5B4036", 1},
    {"imgAlphaBG", 820, 262, "#FFF6E6", 0.95},    {"imgA25", 56, 56, "#55B2EE", 0.25},
    {"imgA50", 56, 56, "#55B2EE", 0.5},           {"imgA75", 56, 56, "#55B2EE", 0.75},
    {"imgA100", 56, 56, "#55B2EE", 1},          {"imgColorBG", 820, 390, "#FFF6E6", 0.95},
    {"imgColorGou", 40, 40, "#4EC3A3", 1},        {"imgCBtnGouMai", 820, 90, "#FFC93A", 1},
    {"imgThickBG", 820, 223, "#FFF6E6", 0.95},    {"imgThick1", 90, 90, "#E8C9A0", 1},
    {"imgThick2", 90, 90, "#E8C9A0", 1},          {"imgThick3", 90, 90, "#E8C9A0", 1},
    {"imgPencilBG", 820, 288, "#FFF6E6", 0.95},   {"imgPencilGou", 40, 40, "#4EC3A3", 1},
    {"imgBBtnGouMai", 820, 90, "#FFC93A", 1},     {"imgYinZhangBG", 820, 600, "#FFF6E6", 0.95},
    {"imgWenLiBG", 820, 600, "#FFF6E6", 0.95},    {"imgbtnYinZhang", 200, 80, "#FFCD45", 1},
    {"imgBtnWenLi", 200, 80, "#4EC3A3", 1},       {"imgYWBtnGouMai", 820, 90, "#FFC93A", 1},
    {"imgTieZhiBG", 820, 600, "#FFF6E6", 0.95},   {"imgTBtnGouMai", 820, 90, "#FFC93A", 1},
    {"imgViewLeft", 90, 200, "#55B2EE", 1},       {"imgViewLeftDown", 90, 200, "#2F6FD6", 1},
    {"imgViewRight", 90, 200, "#55B2EE", 1},      {"imgViewRightDown", 90, 200, "#2F6FD6", 1},
    {"btnClose", 80, 80, "#FF7B6B", 1},           {"brnEdit", 80, 80, "#4EC3A3", 1},
};

// The toolbar's thirteen buttons in their order, with the house icon each borrows, if any.
const std::pair<const char*, const char*> TOOLS[13] = {
    {"btnToolBack", "btn_back_up.png"},   {"btnToolView", "btn_replay_up.png"}, {"btnToolColor", nullptr},
    {"btnToolPencil", nullptr},           {"btnToolYinZhang", nullptr},         {"btnToolTieZhi", nullptr},
    {"btnToolCha", "btn_eraser_up.png"},  {"btnToolHisBack", "btn_undo_up.png"}, {"btnToolHisAntiBack", "btn_redo_up.png"},
    {"btnToolStore", nullptr},            {"btnToolFinish", "btn_upload_up.png"}, {"btnToolUp", "btn_left_up.png"},
    {"btnToolDown", "btn_right_up.png"},
};

// Gathers images, sprites and buttons in three JSON objects that refer to each other by name, and
// adds the PNG files along the way. The objects keep insertion order, so the written file follows
// the order of the code.
void atlas(std::vector<EngineFile>& files) {
    json images = json::object(), sprites = json::object(), buttons = json::object();
    auto image = [&](const std::string& name, const Image& img) {
        files.push_back({"QuilletBoardUI/" + name + ".png", pngBytes(img)});
        // nlohmann reads a braced list of pairs that start with strings as an object, hence the
        // double braces even for a single key.
        images[name] = {{"file", name + ".png"}};
    };
    const auto board = byName("board");
    const auto ui = byName("ui");
    {
        // A plain paper sheet: the board's own canvas lies over most of it.
        Canvas c(2048, 1536);
        setColor(c.cr(), hex("#FFFDF6"));
        cairo_paint(c.cr());
        image("imgBoardBG", c.toImage());
    }
    {
        // The page-background guide: thin lines over a transparent sheet.
        Canvas c(2048, 1536);
        setColor(c.cr(), hex("#55B2EE"), 0.6);
        cairo_set_line_width(c.cr(), 3);
        // The lines divide the sheet into quarters both ways: 2048 / 4 = 512 and 1536 / 4 = 384.
        // All six go into one path and are stroked once, so the crossings do not turn darker at
        // opacity 0.6.
        for (double x : {512.0, 1024.0, 1536.0}) cairo_move_to(c.cr(), x, 0), cairo_line_to(c.cr(), x, 1536);
        for (double y : {384.0, 768.0, 1152.0}) cairo_move_to(c.cr(), 0, y), cairo_line_to(c.cr(), 2048, y);
        cairo_stroke(c.cr());
        image("imgBoardXLine", c.toImage());
    }
    // The corner radius is a fifth of the shorter side: 36 for a 640 by 180 panel and 1 for the
    // 5-pixel scroll bar.
    for (const AtlasImage& p : PANELS) image(p.name, plate(p.w, p.h, hex(p.fill), std::min(p.w, p.h) / 5.0, p.alpha));

    json bar = json::array();
    const Image back = board.at("toolbar.png");
    image("imgToolBarBG", back);
    bar.push_back({{"name", "imgToolBarBG"}, {"image", "imgToolBarBG"}, {"x", 0}, {"y", 0}});
    for (int i = 0; i < 13; ++i) {
        // The position in TOOLS decides the place on the bar, so the order of the table matters to
        // the tests on i below.
        const auto [name, icon] = TOOLS[i];
        // Up and down share the right end; down hangs below the bar so it stays reachable when the
        // bar has slid up by 126.
        const double x = i < 11 ? 24 + i * 150 : 1900;
        // The first eleven buttons stand 150 apart, from x = 24 to x = 1524. The last one sits at
        // y = 140, which leaves it at 14 once the bar has moved up by 126.
        const double y = i == 12 ? 140 : 20;
        // Compared as a string, because == on two char pointers would compare addresses.
        if (std::string(name) == "btnToolColor") {
            // A white swatch inside a group of the same name: the panel tints the swatch with the
            // current colour and sets the group's alpha to the current transparency.
            image(name, plate(110, 110, Rgb{1, 1, 1}, 24, 1, hex("#E8C9A0")));
            json swatch = json::array();
            swatch.push_back({{"name", name}, {"image", name}, {"x", 0}, {"y", 0}});
            // The group carries the position and the swatch inside it stays at (0, 0), so the
            // offset is not applied twice.
            bar.push_back({{"name", name}, {"children", swatch}, {"x", x}, {"y", y}});
            continue;
        }
        // Borrowed icons are stretched to 110 by 110 whatever their proportions. Buttons without
        // an icon get a plain plate, yellow at odd positions and green at even ones.
        Image look = icon ? scaled(ui.at(icon), 110, 110) : plate(110, 110, hex(i % 2 ? "#FFCD45" : "#4EC3A3"), 24);
        image(name, look);
        bar.push_back({{"name", name}, {"image", name}, {"x", x}, {"y", y}});
    }
    sprites["sprBoardToolBar"] = {{"children", bar}};
    json tt = json::array();
    tt.push_back({{"name", "btnClose"}, {"image", "btnClose"}, {"x", 0}, {"y", 0}});
    // The buttons are 80 wide, so x = 100 leaves a gap of 20.
    tt.push_back({{"name", "brnEdit"}, {"image", "brnEdit"}, {"x", 100}, {"y", 0}});
    sprites["sprTTButton"] = {{"children", tt}};
    // The up and down names must be entries of PANELS, where these pictures are made.
    buttons["btnViewLeft"] = {{"up", "imgViewLeft"}, {"down", "imgViewLeftDown"}};
    buttons["btnViewRight"] = {{"up", "imgViewRight"}, {"down", "imgViewRightDown"}};
    json doc = {{"format", "atlas/1"}, {"images", images}, {"sprites", sprites}, {"buttons", buttons}};
    // Comes last, because the document copies the three objects as they stand when it is built.
    files.push_back({"QuilletBoardUI/atlas.json", doc.dump(1) + "\n"});
}

// Makes a twelve-frame spinner clip from the ui pictures and writes the skin that describes it.
// Each frame's picture is both registered in lib.images and added as a file under the same name.
void engineSkin(std::vector<EngineFile>& files) {
    using namespace nodes;
    SkinLibraryText lib;
    lib.name = "engine";
    const auto ui = byName("ui");
    std::vector<json> frames;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "spinner_" + two(i);
        lib.images[name] = name + ".png";
        files.push_back({"engine/" + name + ".png", pngBytes(ui.at(name + ".png"))});
        const Image& pic = ui.at(name + ".png");
        json bitmap = json::object();
        // Moves the picture back by half its size so that its centre lies on the clip's origin,
        // which keeps frames of different sizes centred: 64 wide gives x = -32.
        bitmap["type"] = "bitmap", bitmap["image"] = name, bitmap["x"] = -pic.width / 2, bitmap["y"] = -pic.height / 2;
        frames.push_back(frame({bitmap}));
    }
    lib.symbol("mc_buffer", clip(std::move(frames)));
    shopSkin(lib, files);
    // The text is taken only after the spinner symbol is in and shopSkin has had the library.
    files.push_back({"engine/engine.skin.json", lib.text()});
}

} // namespace

std::vector<EngineFile> engineFiles() {
    std::vector<EngineFile> files;
    widgets(files);
    atlas(files);
    engineSkin(files);
    engineSounds(files);
    return files;
}

// The top-level folders that the paths above begin with; widget_config.xml and unsock.dat lie
// beside them. A builder that starts using a new folder needs it listed here. The list is static,
// so the returned reference stays valid.
const std::vector<std::string>& engineFolders() {
    static const std::vector<std::string> folders = {"color", "pen", "stamp", "scrape", "sticker", "QuilletBoardUI", "engine", "musics"};
    return folders;
}

RunResult generateEngineAssets(const fs::path& folder) {
    const auto& names = engineFolders();
    // Passes the folder names along with the files, converted to paths.
    return writeFiles(folder, engineFiles(), std::vector<fs::path>(names.begin(), names.end()));
}

fs::path committedAssetsFolder() { return committedFolder().parent_path(); }

} // namespace assetgen
