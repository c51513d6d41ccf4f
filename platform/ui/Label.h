#pragma once
// Text components: Label (a text field sized to its text unless a size is set) and TextInput (an
// input field over an optional background picture).
//
// Without a set width the box fits the text's width; without a set height it fits the text's
// height (with word wrap and a set width the text grows downwards). Format setters apply to the
// text already there and to what comes later.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/TextField.h"
#include "ui/Component.h"
#include "ui/Image.h"

namespace rt::ui {

class Label : public Component {
    RT_CLASS(Label)
public:
    explicit Label(const std::string& text = "");
    ~Label() override;

    std::string text() const { return field_->text(); }
    virtual void setText(const std::string& text);
    void setHtmlText(const std::string& html);
    const std::shared_ptr<TextField>& textField() const { return field_; }

    // Merges the set fields of `format` into the label's format.
    void setFormat(const TextFormat& format);
    TextFormat format() const { return field_->defaultTextFormat(); }
    void setFont(const std::string& font);
    void setFontSize(double size);
    void setColor(uint32_t rgb);
    void setBold(bool v);
    void setItalic(bool v);
    void setUnderline(bool v);
    // "left", "center", "right" or "justify".
    void setAlign(const std::string& align);
    void setLeading(double v);
    void setLetterSpacing(double v);
    void setIndent(double v);
    void setMultiline(bool v);
    void setWordWrap(bool v);
    void setSelectable(bool v) { field_->setSelectable(v); }

    double measureWidth() const override;
    double measureHeight() const override;
    // An untouchable label is untouchable as a whole, its text field included.
    void setMouseEnabled(bool v) override;

protected:
    void changeSize() override;
    // Fits the box to the text and the set size.
    void layoutField();
    // Sets one field of the format, leaving the others as they are.
    template <class T, class V>
    void setFormatField(std::optional<T> TextFormat::*field, const V& value) {
        TextFormat f;
        f.*field = value;
        setFormat(f);
    }

    std::shared_ptr<TextField> field_;
};

class TextInput : public Label {
    RT_CLASS(TextInput)
public:
    // A background picture when the library "comp" has it; setSkin("") clears it.
    static constexpr const char* DEFAULT_SKIN = "png.comp.textinput";

    explicit TextInput(const std::string& text = "", const std::string& skin = DEFAULT_SKIN);
    ~TextInput() override;

    const std::string& skin() const { return skin_; }
    void setSkin(const std::string& skin);
    int maxChars() const { return field_->maxChars(); }
    void setMaxChars(int n) { field_->setMaxChars(n); }
    void setRestrict(const std::optional<std::string>& pattern) { field_->setRestrict(pattern); }
    void setDisplayAsPassword(bool v) { field_->setDisplayAsPassword(v); }
    bool editable() const;
    void setEditable(bool v);
    // Gives the field the stage's focus (when it is on the stage).
    void focus();

protected:
    void changeSize() override;

private:

    std::string skin_;
    std::shared_ptr<Image> background_;
};

} // namespace rt::ui
