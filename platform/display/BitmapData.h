#pragma once
// BitmapData: pixels (a render::Surface: premultiplied in memory, straight ARGB at this API). Copies
// of the object are shared by pointer and pixel buffers by reference count; clone() copies. Every
// call on a disposed BitmapData throws ArgumentError "Error #2015: Invalid BitmapData.", as does
// creating one with a size outside 1..8192 per side or more than 16777216 pixels.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "core/Object.h"
#include "core/Value.h"
#include "display/ColorTransform.h"
#include "display/Matrix.h"
#include "display/Point.h"
#include "display/Rectangle.h"
#include "render/Surface.h"

namespace rt {

class Bitmap;
class BitmapFilter;
class DisplayObject;

class BitmapData : public Object {
    RT_CLASS(BitmapData)
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    // Wraps existing pixels (shared, not copied).
    static std::shared_ptr<BitmapData> fromSurface(const render::Surface& surface, bool transparent = true);
    ~BitmapData() override;

    int width() const;
    int height() const;
    Rectangle rect() const;
    bool transparent() const { return transparent_; }

    // Straight ARGB; 0 outside. A non-transparent bitmap reads alpha 0xFF and ignores written alpha.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    // RGB only (alpha dropped on reading; kept on writing).
    uint32_t getPixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t rgb);
    void fillRect(const Rectangle& rect, uint32_t argb);
    // Copies `sourceRect` of `source` to `destPoint`. With an alpha bitmap the copy is masked by its
    // alpha (read from alphaPoint on); mergeAlpha composites over the destination instead of
    // replacing it.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    const BitmapData* alphaBitmapData = nullptr, const Point& alphaPoint = {}, bool mergeAlpha = false);
    // Renders a display object (its own transform ignored; its children's applied) with the same
    // painting code as the screen, or another bitmap.
    void draw(const DisplayObject& source, const std::optional<Matrix>& matrix = std::nullopt,
              const std::optional<render::ColorTransform>& colorTransform = std::nullopt,
              const std::string& blendMode = "", const std::optional<Rectangle>& clipRect = std::nullopt,
              bool smoothing = false);
    void draw(const BitmapData& source, const std::optional<Matrix>& matrix = std::nullopt,
              const std::optional<render::ColorTransform>& colorTransform = std::nullopt,
              const std::string& blendMode = "", const std::optional<Rectangle>& clipRect = std::nullopt,
              bool smoothing = false);
    void colorTransform(const Rectangle& rect, const render::ColorTransform& ct);
    // Filters `sourceRect` of `source` into this bitmap at `destPoint` (the source may be this).
    void applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     const BitmapFilter& filter);
    // Moves the pixels; the uncovered area keeps its old pixels.
    void scroll(int dx, int dy);
    std::shared_ptr<BitmapData> clone() const;
    // The runtime's compare: 0 when equal; -3 / -4 for a different width / height; otherwise a new
    // BitmapData of the differences (see render::Surface::compare).
    Value compare(const BitmapData& other) const;
    // Straight A, R, G, B bytes per pixel, row by row.
    std::vector<uint8_t> getPixels(const Rectangle& rect) const;
    // Throws RangeError "Error #2030: End of file was encountered." when the bytes run out.
    void setPixels(const Rectangle& rect, const std::vector<uint8_t>& bytes);
    std::vector<uint32_t> getVector(const Rectangle& rect) const;
    // The whole bitmap for the picture writers: straight ARGB; a non-transparent bitmap reads alpha
    // 0xFF. Where alpha is 0 the colour is gone (the pixels are kept premultiplied).
    codec::Pixels toCodecPixels() const;
    void setVector(const Rectangle& rect, const std::vector<uint32_t>& pixels);
    // Tests each pixel of sourceRect of `source` ((pixel & mask) op (threshold & mask), op one of
    // "<", "<=", ">", ">=", "==", "!=") and sets the matching pixels here to `color`; the others get
    // the source pixel when copySource. Returns the number of matching pixels.
    unsigned threshold(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                       const std::string& operation, uint32_t threshold, uint32_t color = 0,
                       uint32_t mask = 0xFFFFFFFF, bool copySource = false);
    // Fills the 4-connected area of pixels equal to the one at (x, y).
    void floodFill(int x, int y, uint32_t argb);
    // Smallest rectangle holding the pixels where (pixel & mask) == color (findColor) or != color.
    Rectangle getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor = true) const;
    void lock() {}
    void unlock(const std::optional<Rectangle>& changed = std::nullopt) {}
    // Frees the pixels; later use throws.
    void dispose();
    bool disposed() const { return !surface_.valid(); }

    // The pixels (for painters and the renderer). Call changed() after writing them directly.
    const render::Surface& surface() const { return surface_; }
    void changed(bool sizeChanged = false);

    // Bitmaps showing this data register here so that pixel changes redraw them.
    void addViewer(Bitmap* bitmap);
    void removeViewer(Bitmap* bitmap);

private:
    BitmapData() = default;
    void check() const;
    render::IRect clipRect(const Rectangle& r) const;

    render::Surface surface_;
    bool transparent_ = true;
    std::vector<Bitmap*> viewers_;
};

} // namespace rt
