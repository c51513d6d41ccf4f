/*
 * Assembles the skin libraries from their parts and writes each as JSON text. skinLibraries() runs
 * the add function of every part whose library name matches, and the parts fill the
 * SkinLibraryText through symbol(). text() then lays out the JSON by hand, and generateSkins()
 * writes it together with the library's extra files. The order of the two tables below decides the
 * order of libraries and symbols.
 */
#include "assetgen/Skins.h"

#include "assetgen/ShellLibrary.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace assetgen {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// A part whose library is not named here is never run, because skinLibraries() starts from this
// list.
const char* const kLibraries[] = {"comp", "pinglun", "biaoqing"};

// Every part, by library. Add a line here for new symbols.
const std::vector<SkinPart>& skinParts() {
    static const std::vector<SkinPart> parts = {
        {"comp", skins::shell},
        {"comp", skins::screens},
        {"comp", skins::browsing},
        {"comp", skins::handscroll},
        {"comp", skins::theme},
        {"comp", skins::personal},
        {"comp", skins::account},
        {"comp", skins::centres},
        {"comp", skins::module},
        {"pinglun", skins::comments},
        {"pinglun", skins::emojiPanel},
        {"biaoqing", skins::emojiFaces},
    };
    return parts;
}

// A symbol with one line per child node or frame: short lines, and a change shows as that line.
std::string dumpSymbol(const json& symbol) {
    // A sprite with two children becomes {"type": "sprite", "children": [, then one line per
    // child, then ]}. The indents of six and four spaces fit the place where text() puts a symbol.
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : symbol.items()) {
        out += first ? "" : ", ";
        first = false;
        out += json(key).dump() + ": ";
        // An empty list takes the other branch and stays on the line as [].
        if ((key == "children" || key == "frames") && value.is_array() && !value.empty()) {
            out += "[";
            for (std::size_t i = 0; i < value.size(); ++i) out += "\n      " + value[i].dump() + (i + 1 < value.size() ? "," : "");
            out += "\n    ]";
        } else {
            out += value.dump();
        }
    }
    return out + "}";
}

} // namespace

void SkinLibraryText::symbol(const std::string& symbolName, json definition) {
    // Checked before the assignment, which would otherwise replace the earlier symbol without a
    // word.
    if (symbols.contains(symbolName)) throw std::logic_error("skin symbol made twice: " + name + ":" + symbolName);
    symbols[symbolName] = std::move(definition);
}

std::string SkinLibraryText::text() const {
    std::string out = "{\n  \"format\": \"skin-library/1\",\n  \"images\": " + images.dump() +
                      ",\n  \"sounds\": " + sounds.dump() + ",\n  \"symbols\": {";
    bool first = true;
    for (const auto& [key, value] : symbols.items()) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "    " + json(key).dump() + ": " + dumpSymbol(value);
    }
    // With no symbols the brace closes at once, giving "symbols": {}.
    out += first ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

std::vector<SkinLibraryText> skinLibraries() {
    std::vector<SkinLibraryText> list;
    for (const char* name : kLibraries) {
        SkinLibraryText lib;
        lib.name = name;
        for (const SkinPart& part : skinParts())
            if (lib.name == part.library) part.add(lib);
        list.push_back(std::move(lib));
    }
    return list;
}

RunResult generateSkins(const fs::path& outdir) {
    RunResult result;
    std::error_code ec;
    // A folder that already exists leaves ec clear, so only a real failure stops the run.
    fs::create_directories(outdir, ec);
    if (ec) {
        result.error = "cannot make " + outdir.string() + ": " + ec.message();
        return result;
    }
    std::vector<SkinLibraryText> libs;
    try {
        // All libraries are built before the first write, so a repeated symbol name ends the run
        // with its message and no file changed.
        libs = skinLibraries();
    } catch (const std::exception& e) {
        result.error = e.what();
        return result;
    }
    for (const SkinLibraryText& lib : libs) {
        const std::string text = lib.text();
        // A failed write stops here; files written earlier remain on disk.
        if (!writeWhole(outdir / (lib.name + ".skin.json"), text, result.error)) return result;
        ++result.files;
        result.bytes += text.size();
        for (const auto& [rel, bytes] : lib.files) {
            if (!writeWhole(outdir / rel, std::string(bytes.begin(), bytes.end()), result.error)) return result;
            ++result.files;
            result.bytes += bytes.size();
        }
    }
    result.ok = true;
    return result;
}

fs::path committedSkinFolder() { return committedFolder().parent_path() / "test"; }

} // namespace assetgen
