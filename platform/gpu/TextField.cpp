/*
 * Keeps a boxed text in two stages made on demand: a layout built from the text and format, and a
 * picture of the box drawn from that layout. The setters drop both through changed(), and the next
 * measurement or draw makes what it needs: textWidth() and textHeight() stop at the layout,
 * drawItem() goes on to the picture. collectSelf() queues an item without making either.
 */
#include "gpu/TextField.h"

#include <cairo.h>

#include <cmath>

namespace rt::gpu {

RT_DEFINE_CLASS(TextField, "rt.gpu::TextField", DisplayObject)

namespace {
// The text sits inside a 2-pixel gutter, as in the classic text field.
constexpr double GUTTER = 2;
} // namespace

TextField::TextField(double width, double height, std::string text, std::string font, double size, uint32_t color,
                     bool bold)
    : w_(width), h_(height), text_(std::move(text)), font_(std::move(font)), size_(size), color_(color & 0xFFFFFF),
      bold_(bold) {}

TextField::~TextField() = default;

void TextField::changed() {
    layoutValid_ = pictureValid_ = false;
    contentChanged();
}

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}
void TextField::setFont(std::string font) {
    if (font == font_) return;
    font_ = std::move(font);
    changed();
}
void TextField::setFontSize(double size) {
    if (size == size_) return;
    size_ = size;
    changed();
}
// The top byte is dropped before comparing, so 0xFF112233 after 0x112233 counts as the same colour
// and keeps the caches.
void TextField::setColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (rgb == color_) return;
    color_ = rgb;
    changed();
}
void TextField::setBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    changed();
}
void TextField::setHAlign(text::Align align) {
    if (align == hAlign_) return;
    hAlign_ = align;
    changed();
}
void TextField::setVAlign(VAlign align) {
    if (align == vAlign_) return;
    vAlign_ = align;
    changed();
}
void TextField::setBoxSize(double width, double height) {
    if (width == w_ && height == h_) return;
    w_ = width;
    h_ = height;
    changed();
}

const text::TextLayout& TextField::layout() const {
    if (!layoutValid_) {
        text::TextFormat f;
        f.font = font_;
        f.size = size_;
        f.color = color_;
        f.bold = bold_;
        f.align = hAlign_;
        layout_.setDefaultFormat(f);
        // A box 100 wide leaves 96 for the lines; one narrower than both gutters gives 0 rather
        // than a negative width.
        layout_.setWidth(std::max(0.0, w_ - 2 * GUTTER));
        layout_.setWordWrap(true);
        layout_.setText(text_);
        layoutValid_ = true;
    }
    return layout_;
}

double TextField::textWidth() const { return layout().textWidth(); }
double TextField::textHeight() const { return layout().textHeight(); }

const render::Surface& TextField::picture() const {
    if (pictureValid_) return picture_;
    // Set before the early returns, so an empty text or a failed allocation is remembered as a
    // null picture and not tried again until the next change.
    pictureValid_ = true;
    picture_ = render::Surface();
    const int pw = int(std::ceil(w_)), ph = int(std::ceil(h_));
    if (text_.empty() || pw <= 0 || ph <= 0) return picture_;
    picture_ = render::Surface::create(pw, ph);
    if (!picture_) return picture_;
    const text::TextLayout& l = layout();
    const double room = h_ - 2 * GUTTER - l.textHeight();
    // In a box 30 high with text 14 high, room is 30 - 4 - 14 = 12, so centring draws from y = 2 +
    // 6 = 8. Text taller than the box makes room negative, and Center and Bottom then move it up
    // past the top gutter.
    const double dy = vAlign_ == VAlign::Top ? 0 : vAlign_ == VAlign::Center ? room / 2 : room;
    {
        render::CairoPtr cr = picture_.context();
        l.draw(cr.get(), GUTTER, GUTTER + dy, 1.0);
    }
    picture_.flush();
    return picture_;
}

void TextField::collectSelf(DrawList& list, const RenderState& own) const {
    if (text_.empty()) return;
    DrawItem item = makeItem(own);
    if (!item.bounds.empty()) list.items.push_back(item);
}

void TextField::drawItem(const raster::Target& target, const DrawItem& item, const render::IRect& clip) const {
    const render::Surface& pic = picture();
    if (!pic) return;
    raster::TextureDraw d;
    d.surface = &pic;
    d.region = pic.rect();
    d.matrix = item.state.matrix;
    d.alpha = item.state.alpha;
    d.mode = item.state.blend;
    d.clip = clip;
    raster::drawTexture(target, d);
}

} // namespace rt::gpu
