#pragma once
// A simple text field of the GPU-style layer: one text in one format inside a box of a given
// size, aligned horizontally and vertically (centred by default), wrapped at the box width.
// The text is laid out by the text module and drawn from a cached picture that is remade only
// when the text, the format or the size changes. Hit by its box.
#include <cstdint>
#include <string>

#include "gpu/DisplayObject.h"
#include "render/Surface.h"
#include "text/TextLayout.h"

namespace rt::gpu {

class TextField : public DisplayObject {
    RT_CLASS(TextField)
public:
    enum class VAlign { Top, Center, Bottom };

    TextField() : TextField(100, 30, "") {}
    TextField(double width, double height, std::string text, std::string font = "_sans", double size = 12,
              uint32_t color = 0, bool bold = false);
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }
    void setFont(std::string font);
    double fontSize() const { return size_; }
    void setFontSize(double size);
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb);
    bool bold() const { return bold_; }
    void setBold(bool bold);
    text::Align hAlign() const { return hAlign_; }
    void setHAlign(text::Align align);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign align);
    // The box (before scaling); DisplayObject::width/height read the scaled bounds.
    double boxWidth() const { return w_; }
    double boxHeight() const { return h_; }
    void setBoxSize(double width, double height);

    // Size of the laid-out text.
    double textWidth() const;
    double textHeight() const;

    void collectSelf(DrawList& list, const RenderState& own) const override;
    void drawItem(const raster::Target& target, const DrawItem& item, const render::IRect& clip) const override;

protected:
    render::RectF localBounds() const override { return {0, 0, w_, h_}; }

private:
    void changed();
    const text::TextLayout& layout() const;
    const render::Surface& picture() const;

    double w_, h_;
    std::string text_, font_;
    double size_;
    uint32_t color_;
    bool bold_;
    text::Align hAlign_ = text::Align::Center;
    VAlign vAlign_ = VAlign::Center;
    mutable text::TextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable render::Surface picture_;
    mutable bool pictureValid_ = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace rt::gpu
