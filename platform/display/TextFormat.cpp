/*
 * Combines, compares and splits formats whose fields may be unset. merge() and common() both go
 * through eachField(), which pairs the same field of two formats. paragraphPart() and
 * characterPart() divide a format into two halves that share no field, and the two queries test
 * whether a half has something set.
 */
#include "display/TextFormat.h"

namespace rt {

TextFormat::TextFormat(std::optional<std::string> font_, std::optional<double> size_, std::optional<uint32_t> color_,
                       std::optional<bool> bold_, std::optional<bool> italic_, std::optional<bool> underline_,
                       std::optional<std::string> url_, std::optional<std::string> target_,
                       std::optional<std::string> align_, std::optional<double> leftMargin_,
                       std::optional<double> rightMargin_, std::optional<double> indent_,
                       std::optional<double> leading_)
    : font(std::move(font_)), size(size_), color(color_), bold(bold_), italic(italic_), underline(underline_),
      url(std::move(url_)), target(std::move(target_)), align(std::move(align_)), leading(leading_), indent(indent_),
      leftMargin(leftMargin_), rightMargin(rightMargin_) {}

TextFormat TextFormat::fieldDefault() {
    TextFormat f("Times New Roman", 12, 0x000000, false, false, false, "", "", TextFormatAlign::LEFT, 0, 0, 0, 0);
    // These three have no constructor parameter and must be set here to make the format complete.
    f.letterSpacing = 0;
    f.kerning = false;
    f.blockIndent = 0;
    return f;
}

namespace {

// `f` is called with optionals of different types and so must be generic. A new field has to be
// added here, or merge() and common() would miss it while the defaulted operator== already
// compares it.
template <class F>
void eachField(TextFormat& a, const TextFormat& b, F&& f) {
    f(a.font, b.font);
    f(a.size, b.size);
    f(a.color, b.color);
    f(a.bold, b.bold);
    f(a.italic, b.italic);
    f(a.underline, b.underline);
    f(a.url, b.url);
    f(a.target, b.target);
    f(a.letterSpacing, b.letterSpacing);
    f(a.kerning, b.kerning);
    f(a.align, b.align);
    f(a.leading, b.leading);
    f(a.indent, b.indent);
    f(a.blockIndent, b.blockIndent);
    f(a.leftMargin, b.leftMargin);
    f(a.rightMargin, b.rightMargin);
}

} // namespace

void TextFormat::merge(const TextFormat& other) {
    eachField(*this, other, [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    });
}

TextFormat TextFormat::common(const TextFormat& other) const {
    TextFormat out = *this;
    eachField(out, other, [](auto& mine, const auto& theirs) {
        // Set against unset also counts as a difference. 12 and 14 for size leave it unset; bold
        // set to true in both stays.
        if (mine != theirs) mine.reset();
    });
    return out;
}

TextFormat TextFormat::paragraphPart() const {
    TextFormat p;
    p.align = align;
    p.leading = leading;
    p.indent = indent;
    p.blockIndent = blockIndent;
    p.leftMargin = leftMargin;
    p.rightMargin = rightMargin;
    return p;
}

// Clears the paragraph fields from a copy, so a field not listed here counts as a character field.
TextFormat TextFormat::characterPart() const {
    TextFormat c = *this;
    c.align.reset();
    c.leading.reset();
    c.indent.reset();
    c.blockIndent.reset();
    c.leftMargin.reset();
    c.rightMargin.reset();
    return c;
}

// A field set to 0 or false still counts as set; only unset fields are ignored.
bool TextFormat::hasParagraphPart() const { return paragraphPart() != TextFormat(); }
bool TextFormat::hasCharacterPart() const { return characterPart() != TextFormat(); }

} // namespace rt
