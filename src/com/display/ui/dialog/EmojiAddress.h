#pragma once
// How an emoji id, its skin picture and the address the comment service stores belong together.
#include <optional>
#include <string>

namespace com::display::ui::dialog {

class EmojiAddress {
public:
    EmojiAddress() = delete;

    static constexpr const char* SKIN_PREFIX = "png.biaoqing.";
    static constexpr const char* FOLDER = "app_Selvane/comment/emoji/";

    // "png.biaoqing." + id.
    static std::string skinOf(int id);
    // The id after "png.biaoqing." in a skin name, or nothing when the skin is not an emoji's.
    static std::optional<int> idOfSkin(const std::string& skin);
    // The server root, the emoji folder, id, ".png".
    static std::string addressOf(int id);
    // A stored content back to its id: the folder address and the first ".png" dropped; nothing
    // when the content lies outside that folder or what is left is not a whole number.
    static std::optional<int> idOfAddress(const std::string& content);

private:
    static std::optional<int> wholeNumber(const std::string& text);
};

} // namespace com::display::ui::dialog
