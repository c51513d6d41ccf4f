/*
 * Builds the shop's list of items, either from widget_config.xml in the assets folder or, when
 * that cannot be loaded, from a generated stand-alone list. loadCatalogue() reads the groups,
 * sorts their images into sections, then attaches pictures. Free codes come from unsock.dat when
 * it can be read, otherwise from a default rule, and both routes end by adding the unlock item. An
 * item's section name is what leads to its price and title.
 */
#include "Catalogue.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace localserver {

// These spellings are compared as plain strings by sectionPrice(), sectionTitle() and sectionOf(),
// so a rename has to be made in all of them.
const char* const kSections[5] = {"Color", "Brush", "Sticker", "Stamp", "Scrape"};

// Any name other than Color and Brush costs 40, unknown ones included.
int sectionPrice(const std::string& section) {
    if (section == "Color") return 30;
    if (section == "Brush") return 50;
    return 40;
}

const char* sectionTitle(const std::string& section) {
    if (section == "Color") return "颜色";
    if (section == "Brush") return "画笔";
    if (section == "Sticker") return "贴图";
    if (section == "Stamp") return "印章";
    return "刮图";
}

// freeCodes may hold codes that no item has, since unsock.dat is not checked against the items.
bool Catalogue::isFree(const std::string& code) const {
    return std::find(freeCodes.begin(), freeCodes.end(), code) != freeCodes.end();
}

std::vector<std::string> Catalogue::codes(const std::string& section) const {
    std::vector<std::string> out;
    for (const auto& item : items)
        if (item.section == section) out.push_back(item.code);
    return out;
}

namespace {

// The size test comes first because the subtraction would wrap around for a shorter string.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The section a widget group belongs to, or "" for groups the shop does not sell.
std::string sectionOf(const std::string& group) {
    // These four names must match exactly, while "pen" or "brush" may stand anywhere in the name.
    if (group == "color") return "Color";
    if (group == "sticker") return "Sticker";
    if (group == "stamp") return "Stamp";
    if (group == "scrape") return "Scrape";
    if (group.find("pen") != std::string::npos || group.find("brush") != std::string::npos) return "Brush";
    return "";
}

// A configuration path may only point inside the assets folder.
bool safeRelative(const std::string& src) {
    // Every part between slashes is tested, so "a//b", "./a" and "a/../b" are all refused, as is
    // an absolute path.
    if (src.empty() || src.front() == '/' || src.find('\\') != std::string::npos) return false;
    std::stringstream parts(src);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// Codes become addresses: keep them to plain characters.
bool safeCode(const std::string& code) {
    if (code.empty() || code.size() > 64) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Reads "#1A2B3C" as 0x1A2B3C. A missing attribute arrives as an empty string and gives no value.
std::optional<std::uint32_t> colorValue(const char* text) {
    std::string v = text ? text : "";
    if (v.size() != 7 || v[0] != '#') return std::nullopt;
    try {
        std::size_t used = 0;
        // stoul() stops at the first character that is no hex digit: "#12G456" uses only 2
        // characters and fails the test below. With no digit at the start it throws, which the
        // catch turns into no value.
        unsigned long n = std::stoul(v.substr(1), &used, 16);
        if (used != 6) return std::nullopt;
        return static_cast<std::uint32_t>(n);
    } catch (...) {
        return std::nullopt;
    }
}

Catalogue builtIn() {
    Catalogue c;
    auto add = [&](const std::string& code, const std::string& section, std::optional<std::uint32_t> color = {}) {
        c.items.push_back({code, section, color, {}});
    };
    char name[16];
    for (int i = 1; i <= 18; ++i) {
        std::snprintf(name, sizeof name, "C%03d", i);
        // The unsigned product wraps at 32 bits and its top 24 bits become the colour, so each
        // code has the same colour on every run: C001 gets 0x9E3779.
        add(name, "Color", (static_cast<std::uint32_t>(i * 2654435761u) >> 8) & 0xFFFFFF);
        c.freeCodes.push_back(name);
    }
    // These colours are left out of freeCodes, so the list also has some to sell.
    for (int i = 101; i <= 112; ++i) {
        std::snprintf(name, sizeof name, "C%03d", i);
        add(name, "Color", (static_cast<std::uint32_t>(i * 2246822519u) >> 8) & 0xFFFFFF);
    }
    const std::pair<const char*, const char*> groups[] = {{"Brush", "B"}, {"Sticker", "S"}, {"Stamp", "Z"}, {"Scrape", "G"}};
    for (const auto& [section, prefix] : groups) {
        for (int i = 1; i <= 8; ++i) {
            std::snprintf(name, sizeof name, "%s%03d", prefix, i);
            add(name, section);
            if (i <= 3) c.freeCodes.push_back(name);
        }
    }
    return c;
}

// No value means the file could not be opened, and the caller keeps its default free codes. An
// empty file gives an empty list instead, which makes nothing free.
std::optional<std::vector<std::string>> readOwned(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> codes;
    std::size_t start = 0;
    // The text is cut at commas with no trimming, and empty pieces are dropped: "C001,,C002,"
    // gives two codes.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string code = text.substr(start, end - start);
        if (!code.empty()) codes.push_back(code);
        start = end + 1;
    }
    return codes;
}

// "C999" unlocks the colour bar's partial transparency levels. It is sold in the colour section
// but is no colour: no value, and a generated picture, so the bar's colour grid never lists it.
void addUnlock(Catalogue& c) {
    // A configuration that already lists this code keeps its own entry.
    const std::string code = "C999";
    for (const auto& item : c.items)
        if (item.code == code) return;
    c.items.push_back({code, "Color", std::nullopt, {}});
}

} // namespace

Catalogue loadCatalogue(const std::filesystem::path& assetsDir) {
    pugi::xml_document doc;
    std::filesystem::path config = assetsDir / "widget_config.xml";
    // The generated list also serves when the XML does not parse. An unsock.dat in the folder
    // still replaces its free codes.
    if (assetsDir.empty() || !std::filesystem::exists(config) || !doc.load_file(config.c_str())) {
        Catalogue c = builtIn();
        if (!assetsDir.empty())
            if (auto owned = readOwned(assetsDir / "unsock.dat")) c.freeCodes = *owned;
        addUnlock(c);
        return c;
    }
    Catalogue c;
    c.fromAssets = true;
    c.assetsDir = assetsDir;
    std::map<std::string, std::filesystem::path> buttons, widgets;
    std::set<std::string> seen;
    for (pugi::xml_node group : doc.child("config").children("resource")) {
        std::string groupName = group.attribute("name").value();
        // Button groups add no items; they only supply pictures for codes listed in other groups.
        bool isButtons = endsWith(groupName, "button");
        std::string section = isButtons ? "" : sectionOf(groupName);
        for (pugi::xml_node img : group.children("img")) {
            std::string code = img.attribute("name").value();
            std::string src = img.attribute("src").value();
            if (!safeCode(code)) continue;
            std::filesystem::path picture;
            // An item whose path is refused or whose file is missing stays in the catalogue, just
            // without a picture.
            if (safeRelative(src) && std::filesystem::is_regular_file(assetsDir / src)) picture = assetsDir / src;
            if (isButtons) {
                if (!picture.empty()) buttons[code] = picture;
                continue;
            }
            if (!picture.empty()) widgets[code] = picture;
            // The first entry of a code decides its section and colour. The section is tested
            // first so that a group the shop does not sell cannot claim a code and hide a later
            // entry. Its picture has been recorded by then and may still be used.
            if (section.empty() || !seen.insert(code).second) continue;
            c.items.push_back({code, section, colorValue(img.attribute("value").value()), {}});
        }
    }
    // Pictures are attached in a second pass because a button group may come after the group that
    // lists the item. The button picture wins over the widget's own.
    for (auto& item : c.items) {
        if (auto b = buttons.find(item.code); b != buttons.end())
            item.picture = b->second;
        else if (auto w = widgets.find(item.code); w != widgets.end())
            item.picture = w->second;
    }
    // Without the file, colours that sort before "C100" as text are free: C018 is, C101 is not.
    if (auto owned = readOwned(assetsDir / "unsock.dat"))
        c.freeCodes = *owned;
    else
        for (const auto& item : c.items)
            if (item.section == "Color" && item.code < "C100") c.freeCodes.push_back(item.code);
    addUnlock(c);
    return c;
}

} // namespace localserver
