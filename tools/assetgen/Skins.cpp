#include "assetgen/Skins.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace assetgen {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

const char* const kLibraries[] = {"comp", "pinglun", "biaoqing"};

// Every part, by library. Add a line here for new symbols.
const std::vector<SkinPart>& skinParts() {
    static const std::vector<SkinPart> parts = {
        {"comp", skins::shell},
        {"comp", skins::screens},
        {"comp", skins::browsing},
        {"pinglun", skins::comments},
    };
    return parts;
}

// A symbol with one line per child node or frame: short lines, and a change shows as that line.
std::string dumpSymbol(const json& symbol) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : symbol.items()) {
        out += first ? "" : ", ";
        first = false;
        out += json(key).dump() + ": ";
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
    fs::create_directories(outdir, ec);
    if (ec) {
        result.error = "cannot make " + outdir.string() + ": " + ec.message();
        return result;
    }
    std::vector<SkinLibraryText> libs;
    try {
        libs = skinLibraries();
    } catch (const std::exception& e) {
        result.error = e.what();
        return result;
    }
    for (const SkinLibraryText& lib : libs) {
        const std::string text = lib.text();
        const fs::path file = outdir / (lib.name + ".skin.json");
        fs::path tmp = file;
        tmp += ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(text.data(), std::streamsize(text.size()));
            out.close();
            if (!out) {
                result.error = "cannot write " + tmp.string();
                fs::remove(tmp, ec);
                return result;
            }
        }
        fs::rename(tmp, file, ec);
        if (ec) {
            result.error = "cannot replace " + file.string() + ": " + ec.message();
            fs::remove(tmp, ec);
            return result;
        }
        ++result.files;
        result.bytes += text.size();
    }
    result.ok = true;
    return result;
}

fs::path committedSkinFolder() { return committedFolder().parent_path() / "test"; }

} // namespace assetgen
