#pragma once
// A texture that display objects are drawn into. Persistent render textures keep their content
// between draws; others are cleared before each draw (or each bundle of draws).
//
// Creation and clone() are charged to the texture-memory budget like any texture: when the
// budget cannot hold the pixels, create() and clone() return null, and a RenderTexture built
// directly is left invalid (valid() false, draws nothing).
#include <functional>
#include <optional>

#include "gpu/DisplayObject.h"
#include "gpu/Texture.h"

namespace rt::gpu {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, bool persistent = true);
    ~RenderTexture() override;

    // Null when the size is invalid or the budget is exhausted.
    static std::shared_ptr<RenderTexture> create(int width, int height, bool persistent = true);

    bool valid() const { return storage_ && !disposed(); }
    bool isPersistent() const { return persistent_; }

    // Draws the object with its own blend mode ("auto" draws as "normal"), through `matrix`
    // when given (object space -> texture pixels) or else the object's own transformation
    // matrix, and with `alpha` multiplying the object's own alpha. The object is drawn even
    // when it is invisible itself (its invisible children are not).
    void draw(const DisplayObject& object, const std::optional<render::Affine>& matrix = std::nullopt,
              double alpha = 1.0);
    // Runs `block`, in which several draw() calls count as one (a non-persistent texture is
    // cleared once, before the first).
    void drawBundled(const std::function<void()>& block);
    // Fills every pixel with the straight colour rgb at `alpha` (default: transparent).
    void clear(uint32_t rgb = 0, double alpha = 0);
    // A new render texture of the same size and persistence with a copy of the pixels; null
    // when the budget cannot hold it.
    std::shared_ptr<RenderTexture> clone() const;

    // Reading back (straight ARGB, or premultiplied as stored); 0 outside.
    uint32_t getPixel32(int x, int y) const;
    uint32_t getPremultiplied(int x, int y) const;
    // A copy of the pixels (not charged to the budget: it is a download), as a surface or as
    // bitmap data for the classic display list; null when the texture is invalid.
    render::Surface toSurface() const;
    std::shared_ptr<BitmapData> toBitmapData() const;

    // Pixels changed by the draw calls since the texture was made (bounding rectangle of the
    // latest draw: for tests and statistics).
    const render::IRect& lastDrawnArea() const { return lastDrawn_; }

private:
    void beginDraw();
    bool persistent_;
    int bundleDepth_ = 0;
    bool clearedInBundle_ = false;
    render::IRect lastDrawn_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

} // namespace rt::gpu
