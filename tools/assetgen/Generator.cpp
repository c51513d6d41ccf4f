/*
 * Draws the registered groups of art, encodes each picture as PNG and writes it into one folder
 * per group, then lists the results in a JSON index. generate runs the whole path: it checks the
 * group name and the font, builds each group in memory, and passes every file through writeWhole.
 * The index goes out last, once the pictures it names are on disk. When only one group is drawn,
 * the old index supplies the entries of the others. contactSheet stands apart and only lays out
 * the pictures it is given.
 */
#include "assetgen/Generator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <system_error>

#include "assetgen/Art.h"
#include "assetgen/Draw.h"
#include "assetgen/Text.h"

namespace assetgen {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// The order here is the order of the entries in the index, and a name serves as folder name as
// well as the value of `only`. The list is built on the first call and lives on, so pointers from
// findGroup stay valid.
const std::vector<Group>& groups() {
    static const std::vector<Group> list = {
        {"ui", art::ui},           {"brushes", art::brushes}, {"stamps", art::stamps}, {"scrapes", art::scrapes},
        {"stickers", art::stickers}, {"emoji", art::emoji},   {"board", art::board},
    };
    return list;
}

const Group* findGroup(std::string_view name) {
    for (const Group& g : groups())
        if (g.name == name) return &g;
    return nullptr;
}

AssetList buildGroup(const Group& group) {
    AssetList list;
    group.build(list);
    return list;
}

// Whole file or nothing: a crash mid-write leaves the old file.
bool writeWhole(const fs::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    // The outcome is not tested here, because a folder that could not be made shows up as a failed
    // write of the temporary file.
    fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing flushes the stream's buffer, so the test after it also catches errors that
        // appear only when the last bytes are written.
        out.close();
        if (!out) {
            error = "cannot write " + tmp.string();
            fs::remove(tmp, ec);
            return false;
        }
    }
    // The temporary file sits beside its target, which keeps the rename within one folder.
    fs::rename(tmp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

namespace {

// Gives null for an index that is absent, does not parse or has no "files" array. Parsing is told
// not to throw, so a damaged index just means there are no old entries to carry over.
json readIndex(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return json();
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("files") || !j["files"].is_array()) return json();
    return j;
}

} // namespace

RunResult generate(const fs::path& outdir, std::optional<std::string> only) {
    RunResult result;
    // Both this check and the font check come before the first write, so either failure leaves the
    // folder as it was.
    if (only && !findGroup(*only)) {
        result.error = "unknown group: " + *only;
        return result;
    }
    if (!fontReady()) {
        result.error = fontError();
        return result;
    }
    std::error_code ec;
    fs::create_directories(outdir, ec);
    if (ec) {
        result.error = "cannot make " + outdir.string() + ": " + ec.message();
        return result;
    }
    // A full run makes every entry anew and needs no old index.
    const json previous = only ? readIndex(outdir / INDEX_FILE) : json();

    json files = json::array();
    for (const Group& group : groups()) {
        // Old entries are copied at the group's own place in the loop, so a run for one group
        // keeps the same group order as a full run.
        if (only && group.name != *only) {
            if (previous.is_object())
                for (const auto& entry : previous["files"])
                    if (entry.value("group", "") == group.name) files.push_back(entry);
            continue;
        }
        const fs::path folder = outdir / group.name;
        fs::create_directories(folder, ec);
        if (ec) {
            result.error = "cannot make " + folder.string() + ": " + ec.message();
            return result;
        }
        // The names drawn in this run; the sweep below spares these and deletes the folder's other
        // PNG files.
        std::set<std::string> written;
        for (const Asset& asset : buildGroup(group)) {
            const std::vector<std::uint8_t> png = encodePng(asset.image);
            if (png.empty()) {
                result.error = "cannot encode " + group.name + "/" + asset.name;
                return result;
            }
            if (!writeWhole(folder / asset.name,
                           std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), result.error))
                return result;
            written.insert(asset.name);
            json entry = {{"path", group.name + "/" + asset.name}, {"group", group.name},
                          {"width", asset.image.width},           {"height", asset.image.height},
                          {"bytes", png.size()}};
            // Extra facts follow the standard fields, and a key that repeats one replaces its
            // value: an extra "width" would win over the picture's own.
            for (const auto& [key, value] : asset.extra.items()) entry[key] = value;
            files.push_back(std::move(entry));
            ++result.files;
            result.bytes += png.size();
        }
        // Reached only when every picture of the group has been written, so a failed encode or
        // write removes no old picture. Subfolders and other file types stay.
        for (const auto& item : fs::directory_iterator(folder, ec)) {
            const std::string name = item.path().filename().string();
            if (item.is_regular_file() && item.path().extension() == ".png" && !written.count(name))
                fs::remove(item.path(), ec);
        }
    }
    // One file a line: short, and a change shows as a change of that line.
    std::string text = "{\n \"format\": \"assetgen-index/1\",\n \"files\": [\n";
    for (std::size_t i = 0; i < files.size(); ++i)
        text += "  " + files[i].dump() + (i + 1 < files.size() ? ",\n" : "\n");
    text += " ]\n}\n";
    if (!writeWhole(outdir / INDEX_FILE, text, result.error)) return result;
    result.ok = true;
    return result;
}

fs::path committedFolder() { return fs::path(ASSETGEN_SOURCE_ROOT) / "assets" / "generated"; }

Image contactSheet(const std::vector<std::pair<std::string, Image>>& pictures, int columns) {
    const int cell = 160, label = 0, pad = 8;
    const int count = int(pictures.size());
    // Rounds up: 13 pictures in 12 columns give (13 + 11) / 12 = 2 rows. An empty list still gets
    // one row.
    const int rows = std::max(1, (count + columns - 1) / columns);
    Canvas sheet(columns * (cell + pad) + pad, rows * (cell + pad + label) + pad);
    cairo_t* cr = sheet.cr();
    for (int y = 0; y < sheet.height(); y += 16)
        for (int x = 0; x < sheet.width(); x += 16) {
            double v = ((x / 16 + y / 16) % 2) ? 0.52 : 0.62;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    for (int i = 0; i < count; ++i) {
        const Image& img = pictures[std::size_t(i)].second;
        Canvas c(img.width, img.height);
        // Cairo needs a flush before its pixels are touched directly and a mark-dirty afterwards,
        // or it may paint from stale data.
        cairo_surface_flush(c.surface());
        unsigned char* data = cairo_image_surface_get_data(c.surface());
        const int stride = cairo_image_surface_get_stride(c.surface());
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::uint8_t* p = img.at(x, y);
                unsigned a = p[3];
                // The surface takes colour premultiplied by alpha: 200 at alpha 128 becomes (25600
                // + 127) / 255 = 100.
                auto pm = [a](unsigned v) { return (v * a + 127) / 255; };
                reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride))[x] =
                    (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
            }
        cairo_surface_mark_dirty(c.surface());
        // Only ever shrinks. A 320 by 80 picture gets scale 0.5 and is shown as 160 by 40, with 60
        // pixels above it to centre it in the cell.
        const double scale = std::min(1.0, double(cell) / std::max(img.width, img.height));
        const int col = i % columns, row = i / columns;
        const double x0 = pad + col * (cell + pad) + (cell - img.width * scale) / 2;
        const double y0 = pad + row * (cell + pad + label) + (cell - img.height * scale) / 2;
        cairo_save(cr);
        cairo_translate(cr, x0, y0);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, c.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return sheet.toImage();
}

} // namespace assetgen
