/*
 * Wraps a text field so that its box follows either the text or a set size, and adds an input
 * variant with a background picture. Changes to text, format or wrapping go to the field first and
 * then through layoutField, which measures the result. TextInput extends changeSize so that the
 * background takes the field's box.
 */
#include "ui/Label.h"

#include "display/Stage.h"
#include "ui/Skins.h"

namespace rt::ui {

RT_DEFINE_CLASS(Label, "rt.ui::Label", Component)
RT_DEFINE_CLASS(TextInput, "rt.ui::TextInput", Label)

Label::Label(const std::string& text) : field_(std::make_shared<TextField>()) {
    field_->setSelectable(false);
    addChild(field_);
    setText(text);
}

Label::~Label() = default;

void Label::setText(const std::string& text) {
    field_->setText(text);
    layoutField();
}

void Label::setHtmlText(const std::string& html) {
    field_->setHtmlText(html);
    layoutField();
}

void Label::setFormat(const TextFormat& format) {
    field_->setDefaultTextFormat(format);
    // The default format covers text set later; text already in the field has to be formatted
    // separately.
    if (field_->length() > 0) field_->setTextFormat(format);
    layoutField();
}

// This and the setters below pass a format with one field filled in, so the rest of the label's
// format stays as it was.
void Label::setFont(const std::string& font) { setFormatField(&TextFormat::font, font); }
void Label::setFontSize(double size) { setFormatField(&TextFormat::size, size); }
void Label::setColor(uint32_t rgb) { setFormatField(&TextFormat::color, rgb); }
void Label::setBold(bool v) { setFormatField(&TextFormat::bold, v); }
void Label::setItalic(bool v) { setFormatField(&TextFormat::italic, v); }
void Label::setUnderline(bool v) { setFormatField(&TextFormat::underline, v); }
void Label::setAlign(const std::string& align) { setFormatField(&TextFormat::align, align); }
void Label::setLeading(double v) { setFormatField(&TextFormat::leading, v); }
void Label::setLetterSpacing(double v) { setFormatField(&TextFormat::letterSpacing, v); }
void Label::setIndent(double v) { setFormatField(&TextFormat::indent, v); }
void Label::setMultiline(bool v) {
    field_->setMultiline(v);
    layoutField();
}
void Label::setWordWrap(bool v) {
    field_->setWordWrap(v);
    layoutField();
}

double Label::measureWidth() const { return field_->boxWidth(); }
double Label::measureHeight() const { return field_->boxHeight(); }

void Label::changeSize() { layoutField(); }

void Label::setMouseEnabled(bool v) {
    Component::setMouseEnabled(v);
    setMouseChildren(v);
}

void Label::layoutField() {
    if (!hasWidth() && !hasHeight()) {
        // With no set size at all, the field sizes itself and needs no measuring here.
        field_->setAutoSize(TextFieldAutoSize::LEFT);
        return;
    }
    field_->setAutoSize(TextFieldAutoSize::NONE);
    // The width must be set before the height, since with word wrap the text height read next
    // depends on it. A set width of 200 and a text height of 30 give a box of 200 x 34.
    field_->setWidth(hasWidth() ? explicitWidth() : field_->textWidth() + 4);
    field_->setHeight(hasHeight() ? explicitHeight() : field_->textHeight() + 4);
}

TextInput::TextInput(const std::string& text, const std::string& skin) : Label(text) {
    field_->setType(TextFieldType::INPUT);
    field_->setSelectable(true);
    setSkin(skin);
}

TextInput::~TextInput() = default;

void TextInput::setSkin(const std::string& skin) {
    skin_ = skin;
    // A name that finds no picture is treated like an empty skin and drops the background, though
    // skin() still returns the name.
    auto data = skin.empty() ? nullptr : Skins::resource(skin);
    if (!data) {
        if (background_) removeChild(background_);
        background_ = nullptr;
        return;
    }
    if (!background_) {
        background_ = std::make_shared<Image>();
        // Index 0 puts the picture beneath the text field, which the Label constructor has already
        // added.
        addChildAt(background_, 0);
    }
    background_->setBitmapData(data);
    changeSize();
}

bool TextInput::editable() const { return field_->type() == TextFieldType::INPUT; }

void TextInput::setEditable(bool v) { field_->setType(v ? TextFieldType::INPUT : TextFieldType::DYNAMIC); }

void TextInput::focus() {
    if (auto s = field_->stage()) s->setFocus(field_);
}

void TextInput::changeSize() {
    // The field must be laid out first, because the background copies its box size.
    Label::changeSize();
    if (background_) background_->setSize(field_->boxWidth(), field_->boxHeight());
}

} // namespace rt::ui
