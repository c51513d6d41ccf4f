#pragma once
// What the stamp and the scrape share: a texture with its resource name (the name goes into the
// record; the texture belongs to the widget texture cache and is never disposed here), and a
// size, colour and alpha of their own, set once and not clamped.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/tools/DrawToolBase.h"

namespace engine::tools {

class TexturedToolBase : public DrawToolBase {
public:
    TexturedToolBase(double size, std::uint32_t color, double alpha, std::optional<std::string> cacheType,
                     std::optional<std::string> renderMode)
        : DrawToolBase(std::move(cacheType), std::move(renderMode)), size_(size), color_(color), alpha_(alpha) {}

    const rt::gpu::TexturePtr& bitmap() const { return _bitmap; }
    void setBitmap(rt::gpu::TexturePtr texture) { _bitmap = std::move(texture); }
    const std::string& bitmapname() const { return _bitmapname; }
    void setBitmapname(std::string name) { _bitmapname = std::move(name); }
    double size() const { return size_; }
    std::uint32_t color() const { return color_; }
    double alpha() const { return alpha_; }

    // Forgets the points and the texture, then the base's release.
    void release() override {
        _previousPointRef.reset();
        _nextPointRef.reset();
        _bitmap.reset();
        DrawToolBase::release();
    }

protected:
    double size_;
    std::uint32_t color_;
    double alpha_;
    std::optional<Point> _previousPointRef, _nextPointRef;
    rt::gpu::TexturePtr _bitmap;
    std::string _bitmapname;
};

} // namespace engine::tools
