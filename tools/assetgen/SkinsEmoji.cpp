// The emoji faces of the skin library, the emoji panel's frame and grid ground, and the shipped
// emoji folder with its list.
#include <string>
#include <vector>

#include "assetgen/Art.h"
#include "assetgen/Draw.h"
#include "assetgen/Jpeg.h"
#include "assetgen/ShellLibrary.h"
#include "assetgen/Skins.h"

namespace assetgen {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Draws the faces once, on the first call, and keeps them until the program ends, so callers may
// hold the reference.
const AssetList& faces() {
    static const AssetList list = [] {
        AssetList out;
        art::emoji(out);
        return out;
    }();
    return list;
}

// Ids of the shipped list: 1, 3 and 7 to 27.
std::vector<int> shippedIds() {
    // Gives 23 ids. They have gaps, so an id is not a position in this list.
    std::vector<int> ids{1, 3};
    for (int i = 7; i <= 27; ++i) ids.push_back(i);
    return ids;
}

Image panelFrame() {
    Canvas c(742, 334);
    cairo_t* cr = c.cr();
    // Inset 2 with a line of 4 brings the outline exactly to the picture's edge.
    roundRect(cr, 2, 2, 738, 330, 22);
    setColor(cr, hex("#FFFDF6"));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, hex("#D9C7AE"));
    cairo_stroke(cr);
    return c.toImage();
}

Image gridGround() {
    Canvas c(726, 301);
    cairo_t* cr = c.cr();
    setColor(cr, hex("#FBF3E4"));
    cairo_paint(cr);
    setColor(cr, hex("#F1E4CC"));
    // Each step is a cell of 98 and a line of 3. The lines fall at y 98, 199 and 300, and only the
    // first row of the last one fits into the 301 high picture.
    for (int y = 0; y < 301; y += 101) {
        cairo_rectangle(cr, 0, y + 98, 726, 3);
        cairo_fill(cr);
    }
    return c.toImage();
}

} // namespace

namespace skins {

// Registers every face that art::emoji() supplies, not just the shipped ids.
void emojiFaces(SkinLibraryText& lib) {
    for (const Asset& face : faces()) {
        // Drops the four characters of the extension, so 7.png gives the id 7.
        std::string id = face.name.substr(0, face.name.size() - 4);
        lib.images[id] = "biaoqing/" + face.name;
        lib.files.emplace_back("biaoqing/" + face.name, encodePng(face.image));
    }
}

void emojiPanel(SkinLibraryText& lib) {
    lib.images["biaoqingkuang"] = "pinglun/biaoqingkuang.png";
    lib.files.emplace_back("pinglun/biaoqingkuang.png", encodePng(panelFrame()));
    lib.images["em_di"] = "pinglun/em_di.jpg";
    lib.files.emplace_back("pinglun/em_di.jpg", encodeJpeg(gridGround()));
}

} // namespace skins

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> emojiFolderFiles() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config update=\"0\">\n"
                      "  <resource name=\"biaoqing\" width=\"0\" height=\"0\">\n";
    // The list and the pictures are built from the same ids, so each entry in the XML has its
    // file.
    const auto ids = shippedIds();
    for (int id : ids) xml += "    <img id=\"" + std::to_string(id) + "\" src=\"biaoqing/" + std::to_string(id) + ".png\"/>\n";
    xml += "  </resource>\n</config>\n";
    files.emplace_back("emoji_config.xml", std::vector<std::uint8_t>(xml.begin(), xml.end()));
    // Ids count from 1 and positions from 0, so id 27 reads faces()[26]. The faces must therefore
    // stay in id order and number at least 27.
    for (int id : ids)
        files.emplace_back("biaoqing/" + std::to_string(id) + ".png", encodePng(faces()[std::size_t(id - 1)].image));
    return files;
}

RunResult generateEmojiFolder(const fs::path& outdir) {
    std::vector<ShellFile> files;
    // Copies the bytes by iterator range, so zero bytes inside a PNG do not end the string early.
    for (auto& [rel, bytes] : emojiFolderFiles()) files.push_back({rel, std::string(bytes.begin(), bytes.end())});
    return writeFiles(outdir, files, {"biaoqing"});
}

// Starts from the parent, so the emoji folder lies beside the committed folder and not inside it.
fs::path committedEmojiFolder() { return committedFolder().parent_path() / "com.tavrin" / "emoji"; }

} // namespace assetgen
