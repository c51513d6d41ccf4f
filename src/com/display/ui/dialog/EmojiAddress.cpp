/*
 * Converts a numeric id to a skin name and to a server address, and back again through two parsers
 * that share one strict digit check. Both parsers give nothing for input they can't read, so
 * callers must test the result.
 */
#include "com/display/ui/dialog/EmojiAddress.h"

#include "com/util/GlobalConstants.h"

namespace com::display::ui::dialog {

std::string EmojiAddress::skinOf(int id) { return SKIN_PREFIX + std::to_string(id); }

std::optional<int> EmojiAddress::wholeNumber(const std::string& text) {
    // Nine digits at most keep n within a 32-bit int, as 999999999 is the largest.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<int> EmojiAddress::idOfSkin(const std::string& skin) {
    auto at = skin.find(SKIN_PREFIX);
    if (at == std::string::npos) return std::nullopt;
    return wholeNumber(skin.substr(at + std::string(SKIN_PREFIX).size()));
}

std::string EmojiAddress::addressOf(int id) {
    return util::GlobalConstants::SERVER_ROOT + FOLDER + std::to_string(id) + ".png";
}

std::optional<int> EmojiAddress::idOfAddress(const std::string& content) {
    const std::string folder = util::GlobalConstants::SERVER_ROOT + FOLDER;
    if (content.rfind(folder, 0) != 0) return std::nullopt;
    std::string rest = content.substr(folder.size());
    auto png = rest.find(".png");
    // "12.png" leaves "12"; a bare "12" passes too.
    if (png != std::string::npos) rest.erase(png, 4);
    return wholeNumber(rest);
}

} // namespace com::display::ui::dialog
