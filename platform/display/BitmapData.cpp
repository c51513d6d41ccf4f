/*
 * Implements pixel access, copying, drawing, filtering and searching on one render::Surface. The
 * pixel-writing methods share an order: check() throws on disposed data, the area is clipped, the
 * surface is written, alpha is brought back to 0xFF on an opaque bitmap where the step could have
 * lowered it, and changed() tells the viewing Bitmaps to redraw. Code that goes through surface
 * rows works on premultiplied values and brackets the access with flush() before and markDirty()
 * after, while the pixel and vector calls take straight ARGB. An empty surface is the one sign of
 * disposal.
 */
#include "display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "core/Error.h"
#include "display/Bitmap.h"
#include "display/BitmapFilter.h"
#include "display/DisplayObject.h"
#include "display/DisplayRenderer.h"
#include "render/Blend.h"
#include "render/Painter.h"

namespace rt {

RT_DEFINE_CLASS(BitmapData, "flash.display::BitmapData", Object)

namespace {

[[noreturn]] void invalid() { throw ArgumentError("Error #2015: Invalid BitmapData.", 2015); }

// Truncates toward zero (2.9 gives 2, -2.9 gives -2) and turns NaN and infinities into 0. The
// clamp keeps the cast defined and leaves room for a sum: a position plus a width reaches at most
// 2e9, which still fits a 32-bit int.
int toInt(double v) {
    if (!std::isfinite(v)) return 0;
    return int(std::clamp(v, -1e9, 1e9));
}

// Each part is truncated on its own, so x 0.5 with width 1.5 becomes x 0 with width 1.
render::IRect toIRect(const Rectangle& r) { return {toInt(r.x), toInt(r.y), toInt(r.width), toInt(r.height)}; }

uint32_t premul(uint32_t argb) { return render::premultiply(argb); }

} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor) : transparent_(transparent) {
    surface_ = render::Surface::create(width, height);
    if (!surface_) invalid();
    // An opaque bitmap gets alpha 0xFF whatever the caller passed, so its colour is never 0 here.
    // Skipping the fill for 0 relies on create() handing out zeroed pixels.
    uint32_t c = transparent ? fillColor : (fillColor | 0xFF000000u);
    if (c != 0) surface_.fillRect(surface_.rect(), c);
}

std::shared_ptr<BitmapData> BitmapData::fromSurface(const render::Surface& surface, bool transparent) {
    if (!surface) invalid();
    // The default constructor is private, which std::make_shared cannot reach, hence the plain
    // new.
    std::shared_ptr<BitmapData> b(new BitmapData());
    b->surface_ = surface;
    b->transparent_ = transparent;
    return b;
}

BitmapData::~BitmapData() = default;

void BitmapData::check() const {
    if (!surface_) invalid();
}

int BitmapData::width() const {
    check();
    return surface_.width();
}

int BitmapData::height() const {
    check();
    return surface_.height();
}

Rectangle BitmapData::rect() const {
    check();
    return {0, 0, double(surface_.width()), double(surface_.height())};
}

// Does not check for disposal itself; callers run check() first. A rectangle fully outside comes
// back empty.
render::IRect BitmapData::clipRect(const Rectangle& r) const { return toIRect(r).intersected(surface_.rect()); }

void BitmapData::changed(bool sizeChanged) {
    // Iterates over a copy, because a viewer that reacts by calling addViewer or removeViewer
    // would invalidate the iterators of the member vector.
    auto viewers = viewers_;
    for (Bitmap* b : viewers) b->bitmapChanged(sizeChanged);
}

void BitmapData::addViewer(Bitmap* bitmap) {
    // A Bitmap is listed once at most, so it is notified once per change. The pointer is not
    // owned: the Bitmap has to call removeViewer before it goes away.
    if (std::find(viewers_.begin(), viewers_.end(), bitmap) == viewers_.end()) viewers_.push_back(bitmap);
}

void BitmapData::removeViewer(Bitmap* bitmap) {
    viewers_.erase(std::remove(viewers_.begin(), viewers_.end(), bitmap), viewers_.end());
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    check();
    return surface_.getPixel32(x, y);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    check();
    // Writing outside the bitmap is silently ignored and causes no redraw.
    if (!surface_.rect().contains(x, y)) return;
    surface_.setPixel32(x, y, transparent_ ? argb : (argb | 0xFF000000u));
    changed();
}

uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    check();
    if (!surface_.rect().contains(x, y)) return;
    // Keeps the alpha already stored. On a pixel with alpha 0 the new colour is therefore lost,
    // since premultiplied storage has no room for it.
    uint32_t a = transparent_ ? (surface_.getPixel32(x, y) & 0xFF000000u) : 0xFF000000u;
    surface_.setPixel32(x, y, a | (rgb & 0xFFFFFF));
    changed();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    check();
    render::IRect ir = clipRect(r);
    if (ir.empty()) return;
    surface_.fillRect(ir, transparent_ ? argb : (argb | 0xFF000000u));
    changed();
}

namespace {
// An opaque bitmap keeps alpha 0xFF: translucent results take their colour at full opacity.
void forceOpaque(render::Surface& s, const render::IRect& r) {
    // Clips by itself, so callers may pass a rectangle that reaches beyond the surface. Rows hold
    // premultiplied values, so the colour is divided by alpha before alpha is raised: 0x33330000
    // (red at alpha 51) becomes 0xFFFF0000, where setting alpha alone would leave a dark red.
    render::IRect c = r.intersected(s.rect());
    if (c.empty()) return;
    s.flush();
    for (int y = c.y; y < c.bottom(); ++y) {
        uint32_t* row = s.row(y);
        for (int x = c.x; x < c.right(); ++x)
            if ((row[x] >> 24) != 0xFF) row[x] = render::unpremultiply(row[x]) | 0xFF000000u;
    }
    s.markDirty();
}
} // namespace

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmapData, const Point& alphaPoint, bool mergeAlpha) {
    check();
    source.check();
    render::IRect sr = toIRect(sourceRect);
    int dx = toInt(destPoint.x), dy = toInt(destPoint.y);
    if (!alphaBitmapData) {
        // Without merging, an opaque source replaces; into an opaque target alpha stays 0xFF.
        surface_.copyPixels(source.surface_, sr, dx, dy, mergeAlpha && transparent_);
        if (!transparent_) forceOpaque(surface_, {dx, dy, sr.w, sr.h});
        changed();
        return;
    }
    alphaBitmapData->check();
    // Clip the copy to both bitmaps, then apply the alpha bitmap's alpha per pixel.
    render::IRect src = sr.intersected(source.surface_.rect());
    if (src.empty()) return;
    // When clipping cut the source on the left or top, the destination moves by the same amount: a
    // source rectangle starting at x -5 aimed at 10 copies from source column 0 to column 15.
    dx += src.x - sr.x, dy += src.y - sr.y;
    render::IRect dst = render::IRect{dx, dy, src.w, src.h}.intersected(surface_.rect());
    if (dst.empty()) return;
    // Clipping at the target's edge shifts both read positions: with dx -3 the first written
    // column is 0, so the source and the alpha bitmap are read from 3 columns further in.
    int ax0 = toInt(alphaPoint.x) + (dst.x - dx), ay0 = toInt(alphaPoint.y) + (dst.y - dy);
    int sx0 = src.x + (dst.x - dx), sy0 = src.y + (dst.y - dy);
    // Read everything first: the source may be this bitmap.
    std::vector<uint32_t> pixels(size_t(dst.w) * size_t(dst.h));
    source.surface_.flush();
    alphaBitmapData->surface_.flush();
    for (int y = 0; y < dst.h; ++y)
        for (int x = 0; x < dst.w; ++x) {
            uint32_t p = source.surface_.getPremultiplied(sx0 + x, sy0 + y);
            uint32_t a = alphaBitmapData->surface_.getPremultiplied(ax0 + x, ay0 + y) >> 24;
            uint32_t f = a;
            // Scales all four channels by the mask alpha, which keeps the pixel premultiplied.
            // Adding 127 rounds to nearest: channel 200 under alpha 128 gives (25600 + 127) / 255
            // = 100.
            uint32_t s = (((p >> 24) * f + 127) / 255) << 24 | ((((p >> 16) & 0xFF) * f + 127) / 255) << 16 |
                         ((((p >> 8) & 0xFF) * f + 127) / 255) << 8 | (((p & 0xFF) * f + 127) / 255);
            pixels[size_t(y) * size_t(dst.w) + size_t(x)] = s;
        }
    surface_.flush();
    for (int y = 0; y < dst.h; ++y) {
        uint32_t* row = surface_.row(dst.y + y);
        for (int x = 0; x < dst.w; ++x) {
            uint32_t s = pixels[size_t(y) * size_t(dst.w) + size_t(x)];
            uint32_t& d = row[dst.x + x];
            if (mergeAlpha) {
                // Source-over on premultiplied values: the source is added in full and the
                // destination weighted by the rest. Source alpha 128 over destination alpha 255
                // gives 128 + (255 * 127 + 127) / 255 = 255, so an opaque destination stays
                // opaque.
                uint32_t ia = 255 - (s >> 24);
                auto ch = [&](int sh) { return (((s >> sh) & 0xFF) + (((d >> sh) & 0xFF) * ia + 127) / 255) & 0xFF; };
                d = ch(24) << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
            } else {
                d = s;
            }
        }
    }
    surface_.markDirty();
    if (!transparent_) forceOpaque(surface_, dst);
    changed();
}

void BitmapData::draw(const DisplayObject& source, const std::optional<Matrix>& matrix,
                      const std::optional<render::ColorTransform>& colorTransform, const std::string& blendMode,
                      const std::optional<Rectangle>& clip, bool smoothing) {
    check();
    // An empty blend mode means normal, and a name that does not parse also falls back to Normal
    // instead of throwing.
    render::BlendMode mode = render::parseBlendMode(blendMode.empty() ? "normal" : blendMode, render::BlendFamily::Classic)
                                 .value_or(render::BlendMode::Normal);
    render::IRect area = surface_.rect();
    if (clip) area = area.intersected(toIRect(*clip));
    if (area.empty()) return;
    {
        // The painter lives in its own block so that it is gone before forceOpaque touches the
        // rows. The source is painted into one layer, so blend mode and colour transform apply to
        // the finished picture and not to each child separately.
        render::Painter painter(surface_);
        painter.clipDevice(area);
        render::LayerOptions lo;
        lo.blend = mode;
        if (colorTransform && !colorTransform->isIdentity()) lo.colorTransform = *colorTransform;
        painter.pushLayer(lo);
        DisplayRenderer::Root root;
        root.base = matrix ? matrix->toAffine() : render::Affine();
        root.clip = area;
        root.forceSmoothing = smoothing;
        DisplayRenderer::paint(painter, source, root);
        painter.popLayer();
    }
    if (!transparent_) forceOpaque(surface_, area);
    changed();
}

void BitmapData::draw(const BitmapData& source, const std::optional<Matrix>& matrix,
                      const std::optional<render::ColorTransform>& colorTransform, const std::string& blendMode,
                      const std::optional<Rectangle>& clip, bool smoothing) {
    check();
    source.check();
    render::BlendMode mode = render::parseBlendMode(blendMode.empty() ? "normal" : blendMode, render::BlendFamily::Classic)
                                 .value_or(render::BlendMode::Normal);
    render::CompositeOptions o;
    o.matrix = matrix ? matrix->toAffine() : render::Affine();
    o.smoothing = smoothing;
    if (clip) o.clip = toIRect(*clip);
    if (colorTransform && !colorTransform->isIdentity()) o.colorTransform = *colorTransform;
    // Drawing a bitmap into itself reads a copy.
    render::Surface src = &source == this ? surface_.clone() : source.surface_;
    render::composite(surface_, src, mode, o);
    // Without a clip the drawing may have touched any pixel, so the whole surface is brought back
    // to full alpha.
    if (!transparent_) forceOpaque(surface_, o.clip.value_or(surface_.rect()));
    changed();
}

void BitmapData::colorTransform(const Rectangle& r, const render::ColorTransform& ct) {
    check();
    render::IRect ir = clipRect(r);
    if (ir.empty()) return;
    render::applyColorTransform(surface_, ir, ct);
    if (!transparent_) forceOpaque(surface_, ir);
    changed();
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             const BitmapFilter& filter) {
    check();
    source.check();
    render::IRect sr = toIRect(sourceRect).intersected(source.surface_.rect());
    if (sr.empty()) return;
    // The filter reads the source rectangle alone; the result fills the same-sized area at destPoint.
    render::Surface part = render::Surface::create(sr.w, sr.h);
    if (!part) invalid();
    part.copyPixels(source.surface_, sr, 0, 0, false);
    render::FilteredImage out = render::applyFilter(part, filter.toRender());
    // No result image leaves the destination untouched and the viewers uninformed.
    if (!out.surface) return;
    // The filtered image can be larger than its input, and its offset tells where it starts
    // relative to it. With offsetX -4 the copy starts at column 4, so the part lying over the
    // source rectangle lands on destPoint and the overhang is dropped.
    render::IRect from{-out.offsetX, -out.offsetY, sr.w, sr.h};
    surface_.copyPixels(out.surface, from, toInt(destPoint.x), toInt(destPoint.y), false);
    if (!transparent_) forceOpaque(surface_, {toInt(destPoint.x), toInt(destPoint.y), sr.w, sr.h});
    changed();
}

void BitmapData::scroll(int dx, int dy) {
    check();
    // Moving pixels cannot lower their alpha, so an opaque bitmap needs no forceOpaque here.
    surface_.scroll(dx, dy);
    changed();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    check();
    return fromSurface(surface_.clone(), transparent_);
}

Value BitmapData::compare(const BitmapData& other) const {
    check();
    other.check();
    if (&other == this) return Value(0);
    render::CompareResult r = surface_.compare(other.surface_);
    switch (r.code) {
    case render::CompareResult::Equal: return Value(0);
    case render::CompareResult::DifferentWidth: return Value(-3);
    case render::CompareResult::DifferentHeight: return Value(-4);
    case render::CompareResult::Invalid: return Value(-2);
    case render::CompareResult::Different: break;
    }
    // Reached just for Different, where both bitmaps have the same size, so this width and height
    // also describe the diff array. The result is transparent so that the differences can carry
    // alpha.
    render::Surface diff = render::Surface::fromArgb32(r.diff.data(), surface_.width(), surface_.height());
    if (!diff) return Value(-2);
    return Value(std::static_pointer_cast<Object>(fromSurface(diff, true)));
}

std::vector<uint8_t> BitmapData::getPixels(const Rectangle& r) const {
    check();
    // The rectangle is clipped first, so the result can be shorter than the requested size: on a
    // 10 pixel wide bitmap, x 8 with width 4 and height 1 yields 2 pixels, or 8 bytes.
    return surface_.getPixels(clipRect(r));
}

void BitmapData::setPixels(const Rectangle& r, const std::vector<uint8_t>& bytes) {
    check();
    // Bytes are consumed for the clipped rectangle, matching what getPixels returns for the same
    // one.
    render::IRect ir = clipRect(r);
    if (ir.empty()) return;
    size_t written = surface_.setPixels(ir, bytes.data(), bytes.size());
    if (!transparent_) forceOpaque(surface_, ir);
    changed();
    // written counts pixels. The throw comes last, so after a short input the pixels that did
    // arrive stay, with alpha restored and viewers told.
    if (written < size_t(ir.area())) throw RangeError("Error #2030: End of file was encountered.", 2030);
}

std::vector<uint32_t> BitmapData::getVector(const Rectangle& r) const {
    check();
    return surface_.getVector(clipRect(r));
}

codec::Pixels BitmapData::toCodecPixels() const {
    check();
    codec::Pixels out;
    out.width = surface_.width();
    out.height = surface_.height();
    // getVector returns a separate array, so the alpha change below leaves the bitmap itself
    // alone.
    out.argb = surface_.getVector(surface_.rect());
    if (!transparent_)
        for (auto& p : out.argb) p |= 0xFF000000u;
    return out;
}

void BitmapData::setVector(const Rectangle& r, const std::vector<uint32_t>& pixels) {
    check();
    render::IRect ir = clipRect(r);
    if (ir.empty()) return;
    size_t written = surface_.setVector(ir, pixels.data(), pixels.size());
    if (!transparent_) forceOpaque(surface_, ir);
    changed();
    // As in setPixels, the values that were supplied are already stored and shown when this
    // throws. Extra values beyond the clipped area raise no error.
    if (written < size_t(ir.area()))
        throw RangeError("Error #1125: The index " + std::to_string(pixels.size()) + " is out of range " +
                             std::to_string(pixels.size()) + ".",
                         1125);
}

unsigned BitmapData::threshold(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                               const std::string& operation, uint32_t thresholdValue, uint32_t color, uint32_t mask,
                               bool copySource) {
    check();
    source.check();
    render::IRect sr = toIRect(sourceRect).intersected(source.surface_.rect());
    // Follows the clipping of the source: a rectangle starting at x -3 with destination 10 begins
    // at source column 0 and target column 13.
    int dx = toInt(destPoint.x) + (sr.x - toInt(sourceRect.x)), dy = toInt(destPoint.y) + (sr.y - toInt(sourceRect.y));
    if (sr.empty()) return 0;
    // Both sides are masked and compared as unsigned numbers, so mask 0xFF000000 compares alpha
    // alone. An unknown operation throws on the first pixel, before anything is written; an empty
    // source area returns 0 earlier, without looking at the operation.
    auto test = [&](uint32_t v) {
        uint32_t a = v & mask, t = thresholdValue & mask;
        if (operation == "<") return a < t;
        if (operation == "<=") return a <= t;
        if (operation == ">") return a > t;
        if (operation == ">=") return a >= t;
        if (operation == "==") return a == t;
        if (operation == "!=") return a != t;
        throw ArgumentError("Error #2005: Parameter 4 is of the incorrect type. Should be type Operation.", 2005);
    };
    // A copy taken up front, so writes into this bitmap do not affect later tests when it is its
    // own source.
    std::vector<uint32_t> src = source.surface_.getVector(sr);
    unsigned count = 0;
    for (int y = 0; y < sr.h; ++y)
        for (int x = 0; x < sr.w; ++x) {
            uint32_t v = src[size_t(y) * size_t(sr.w) + size_t(x)];
            int tx = dx + x, ty = dy + y;
            if (test(v)) {
                // Counted before the bounds test, so matches that fall outside this bitmap are
                // included in the result.
                ++count;
                if (surface_.rect().contains(tx, ty)) surface_.setPixel32(tx, ty, transparent_ ? color : color | 0xFF000000u);
            } else if (copySource && &source != this) {
                if (surface_.rect().contains(tx, ty)) surface_.setPixel32(tx, ty, transparent_ ? v : v | 0xFF000000u);
            }
        }
    changed();
    return count;
}

void BitmapData::floodFill(int x, int y, uint32_t argb) {
    check();
    if (!surface_.rect().contains(x, y)) return;
    surface_.flush();
    const int w = surface_.width(), h = surface_.height();
    const uint32_t target = surface_.getPremultiplied(x, y);
    // Premultiplied like the rows, so it can be compared with them and stored directly.
    const uint32_t fill = premul(transparent_ ? argb : argb | 0xFF000000u);
    // Needed for the loop to end: filled pixels would still equal the target and be queued again
    // without limit. It also makes filling a fully transparent area with 0x00FF0000 do nothing, as
    // both are stored as 0.
    if (target == fill) return;
    std::deque<std::pair<int, int>> queue{{x, y}};
    while (!queue.empty()) {
        auto [px, py] = queue.front();
        queue.pop_front();
        uint32_t* row = surface_.row(py);
        // The same pixel can be queued from several neighbours; one that an earlier run already
        // filled is skipped here.
        if (row[px] != target) continue;
        // Fill the whole run of this row, queueing the rows above and below.
        int l = px, r = px;
        while (l > 0 && row[l - 1] == target) --l;
        while (r < w - 1 && row[r + 1] == target) ++r;
        for (int i = l; i <= r; ++i) {
            row[i] = fill;
            // Queues just direct vertical neighbours, so the fill does not leak through diagonal
            // gaps.
            if (py > 0 && surface_.row(py - 1)[i] == target) queue.emplace_back(i, py - 1);
            if (py < h - 1 && surface_.row(py + 1)[i] == target) queue.emplace_back(i, py + 1);
        }
    }
    surface_.markDirty();
    changed();
}

Rectangle BitmapData::getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor) const {
    check();
    const int w = surface_.width(), h = surface_.height();
    // Starts inverted, so the first hit sets all four edges and r stays -1 when nothing matches.
    int l = w, t = h, r = -1, b = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // color is masked too, so its bits outside the mask are ignored. Mask 0xFF000000 with
            // color 0 and findColor false gives the bounds of the pixels that are not fully
            // transparent.
            bool match = (surface_.getPixel32(x, y) & mask) == (color & mask);
            if (match != findColor) continue;
            l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
        }
    if (r < 0) return {};
    // r and b are the last matching column and row, hence the + 1: a single hit at (3, 5) gives x
    // 3, y 5, width 1, height 1.
    return {double(l), double(t), double(r - l + 1), double(b - t + 1)};
}

void BitmapData::dispose() {
    // A second call does nothing. Viewers stay registered and are told after the surface is
    // dropped, so the bounds they then compute are empty.
    if (!surface_) return;
    surface_ = {};
    changed(true);
}

} // namespace rt
