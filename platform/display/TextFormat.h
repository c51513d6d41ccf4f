#pragma once
// TextFormat: character and paragraph formatting of a text field. Every field may be unset
// (std::nullopt, the runtime's null); merging copies only the fields that are set, and a format
// read back from a range leaves unset what differs inside the range.
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

struct TextFormatAlign {
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";
    static constexpr const char* START = "start";
    static constexpr const char* END = "end";
};

struct TextFormat {
    // Character formats.
    std::optional<std::string> font;
    std::optional<double> size; // pixels
    std::optional<uint32_t> color; // RGB
    std::optional<bool> bold, italic, underline;
    std::optional<std::string> url, target;
    std::optional<double> letterSpacing;
    std::optional<bool> kerning;
    // Paragraph formats (they apply to whole paragraphs).
    std::optional<std::string> align; // a TextFormatAlign value
    std::optional<double> leading, indent, blockIndent, leftMargin, rightMargin;

    TextFormat() = default;
    // The runtime's constructor order.
    explicit TextFormat(std::optional<std::string> font, std::optional<double> size = std::nullopt,
                        std::optional<uint32_t> color = std::nullopt, std::optional<bool> bold = std::nullopt,
                        std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
                        std::optional<std::string> url = std::nullopt, std::optional<std::string> target = std::nullopt,
                        std::optional<std::string> align = std::nullopt, std::optional<double> leftMargin = std::nullopt,
                        std::optional<double> rightMargin = std::nullopt, std::optional<double> indent = std::nullopt,
                        std::optional<double> leading = std::nullopt);

    // The format a new text field starts with: every field set.
    static TextFormat fieldDefault();

    // Copies every field that `other` sets.
    void merge(const TextFormat& other);
    // Keeps the fields on which both agree; the others become unset.
    TextFormat common(const TextFormat& other) const;
    // Only the paragraph fields (or only the character fields) of this format.
    TextFormat paragraphPart() const;
    TextFormat characterPart() const;
    bool hasParagraphPart() const;
    bool hasCharacterPart() const;

    bool operator==(const TextFormat&) const = default;
};

} // namespace rt
