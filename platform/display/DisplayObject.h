#pragma once
// DisplayObject: the base of the classic display list. Transform (x, y, scale, rotation in degrees,
// or a whole matrix), colour transform and alpha, visibility, mask, scrollRect, filters, blend mode,
// bounds and coordinate conversion, and dispatch through the tree (capture from the stage down to the
// parent, the target, then bubbling back up).
//
// Every display object lives in a std::shared_ptr (make them with std::make_shared). A parent owns its
// children; a child knows its parent weakly.
//
// Subclasses that draw something of their own (Shape, Bitmap, TextField, ...) override the content
// hooks below and call invalidateContent() whenever what they draw changes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "display/BitmapFilter.h"
#include "display/ColorTransform.h"
#include "display/Matrix.h"
#include "display/Point.h"
#include "display/Rectangle.h"
#include "display/Transform.h"
#include "render/Blend.h"
#include "render/Geometry.h"

namespace rt {

namespace render {
class Painter;
}

class DisplayObjectContainer;
class InteractiveObject;
class Stage;
class DisplayRenderer;

// What the renderer tells a content hook about the paint in progress.
struct PaintContext {
    // BitmapData.draw(..., smoothing = true) asks every bitmap to be smoothed.
    bool forceSmoothing = false;
    // Painting a mask: only coverage counts, so fills are drawn opaque whatever their alpha.
    bool maskPass = false;
};

class DisplayObject : public EventDispatcher {
    RT_CLASS(DisplayObject)
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    double x() const { return matrix_.tx; }
    void setX(double v);
    double y() const { return matrix_.ty; }
    void setY(double v);
    double scaleX() const { return scaleX_; }
    void setScaleX(double v);
    double scaleY() const { return scaleY_; }
    void setScaleY(double v);
    // Degrees, kept within -180..180.
    double rotation() const;
    void setRotation(double degrees);
    double alpha() const { return colorTransform_.alphaMultiplier; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Bounds in the parent's space; setting scales the object to that size.
    virtual double width() const;
    // Virtual: a text field resizes its box instead of scaling.
    virtual void setWidth(double v);
    virtual double height() const;
    virtual void setHeight(double v);

    std::shared_ptr<DisplayObjectContainer> parent() const;
    DisplayObjectContainer* parentPtr() const { return parentRaw_; }
    // The stage this object is on, or null.
    std::shared_ptr<Stage> stage() const;
    Stage* stagePtr() const { return stage_; }
    // The stage's child this object lies under (the top of its tree when it is off the stage).
    std::shared_ptr<DisplayObject> root() const;

    // The mask's shape (its fills, whatever their alpha) clips this object; a mask is not drawn itself
    // and takes no input. Null removes it.
    std::shared_ptr<DisplayObject> mask() const { return mask_; }
    void setMask(const std::shared_ptr<DisplayObject>& mask);
    // The object this one masks, if any.
    DisplayObject* maskOwner() const { return maskOwner_; }
    // Clips the content to a window of the rectangle's size whose top-left corner shows the content
    // point (x, y). The content is offset by -x, -y in the object's space.
    std::optional<Rectangle> scrollRect() const { return scrollRect_; }
    void setScrollRect(const std::optional<Rectangle>& r);
    std::vector<std::shared_ptr<BitmapFilter>> filters() const; // copies
    void setFilters(const std::vector<std::shared_ptr<BitmapFilter>>& filters);
    const std::vector<render::Filter>& renderFilters() const { return renderFilters_; }
    // By name ("normal", "erase", ...; see BlendMode.h). An unknown name is ignored.
    std::string blendMode() const;
    void setBlendMode(const std::string& name);
    render::BlendMode renderBlendMode() const { return blend_; }
    // Accepted and kept; rendering does not cache.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }

    Transform transform() { return Transform(this); }
    // Copies the matrix and colour transform of another object's transform.
    void setTransform(const Transform& t);
    const Matrix& matrix() const { return matrix_; }
    void setMatrix(const Matrix& m);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const render::ColorTransform& ct);
    // Local (content) space -> stage space, scrollRect offsets included.
    Matrix concatenatedMatrix() const;
    render::Affine concatenatedAffine() const;
    // Local (content) space -> the parent's space: the matrix, then the scrollRect offset.
    render::Affine localAffine() const;

    // Bounds in another object's space (null: this object's own space); getRect leaves out strokes.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle getRect(const DisplayObject* targetSpace) const;
    template <class T>
    Rectangle getBounds(const std::shared_ptr<T>& t) const { return getBounds(static_cast<const DisplayObject*>(t.get())); }
    template <class T>
    Rectangle getRect(const std::shared_ptr<T>& t) const { return getRect(static_cast<const DisplayObject*>(t.get())); }

    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // Stage coordinates. shapeFlag false: the bounding box; true: the drawn shapes themselves.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    // Whether the drawn shapes of this object or its children (visible or not) cover a point of its
    // own content space. Masks and hit areas are tested with it.
    bool hitShapeLocal(double x, double y) const { return hitShape(x, y, false); }
    // The same for this object as a mask: as when a mask is painted, masks inside it do not clip
    // (a mask may even hold the object it masks).
    bool maskCovers(double x, double y) const { return hitShape(x, y, true); }
    // Whether the stage bounding boxes overlap.
    bool hitTestObject(const DisplayObject& other) const;
    // The pointer's last position in this object's space.
    double mouseX() const;
    double mouseY() const;

    // Capture (stage down to the parent), target, bubble (parent up to the stage) when the event
    // bubbles. The path is taken when the dispatch starts. Broadcast types (ENTER_FRAME, ...) go to
    // this object only.
    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;
    bool willTrigger(const std::string& type) const override;

    // --- Content hooks (children excluded; local units) -------------------------------------------
    // Bounds of what the object draws itself; withStroke = false leaves out stroke widths.
    virtual render::RectF contentBounds(bool withStroke = true) const { return {}; }
    // Whether the own content covers a local point: exactly (shapeFlag) or by its bounding box.
    virtual bool hitTestContent(double x, double y, bool shapeFlag) const { return false; }
    // Paints the own content; the painter's matrix is this object's local space.
    virtual void paintContent(render::Painter& painter, const PaintContext& context) const {}

    // Whether pointer input can hit the object outside its drawn bounds (a button's hit state, a
    // sprite's hit area). Call invalidateContent() when the answer changes.
    virtual bool hitOutsideBounds() const { return false; }
    // The same for the object or any descendant (cached with the bounds).
    bool pickableOutsideBounds() const {
        subtreeBounds();
        return pickAnywhere_;
    }

    // Call when what the object draws changes: bounds and pixels are refreshed.
    void invalidateContent();
    // Marks the object's old and new stage area for redraw (no bounds change).
    void invalidateDisplay();
    // Bounds of the object and its children in its own space, strokes included, no mask applied
    // (cached). Empty when there is nothing.
    render::RectF subtreeBounds() const;

    // Display objects that host others without being containers (SimpleButton states) set this.
    // The object this one is drawn in: its parent, or the button whose state it is.
    DisplayObject* upPtr() const { return up_; }

protected:
    // Called when the bounds of the own content changed (already invalidated here).
    void invalidateBounds();
    // ArgumentError #2150 when `inner` is this object or one it is drawn in (its parents, and the
    // buttons hosting it as a state): putting it inside this object would draw it inside itself.
    void refuseCycle(const DisplayObject* inner) const;
    // For SimpleButton: makes `owner` the space this object is drawn in (it has no parent then).
    void setHost(DisplayObject* owner);

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    friend class DisplayRenderer;
    friend class Transform;
    friend class SimpleButton;

    bool hitShape(double x, double y, bool asMask) const;
    void rebuildMatrix();
    void transformChanged();
    render::RectF boundsIn(const render::Affine& m, bool withStroke) const;
    void setStageRecursive(Stage* stage);

    std::string name_;
    Matrix matrix_;
    double scaleX_ = 1, scaleY_ = 1;
    double skewX_ = 0, skewY_ = 0; // radians; rotation is skewY
    ColorTransform colorTransform_;
    bool visible_ = true;
    bool cacheAsBitmap_ = false;
    render::BlendMode blend_ = render::BlendMode::Normal;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskOwner_ = nullptr;
    std::optional<Rectangle> scrollRect_;
    std::vector<std::shared_ptr<BitmapFilter>> filters_;
    std::vector<render::Filter> renderFilters_;

    DisplayObjectContainer* parentRaw_ = nullptr;
    DisplayObject* up_ = nullptr; // parentRaw_ as a DisplayObject, or the hosting button
    Stage* stage_ = nullptr;

    mutable render::RectF boundsCache_;
    mutable bool boundsValid_ = false;
    mutable bool boundsExact_ = true; // no rotated or skewed descendant: the cache maps exactly
    mutable int boundsPad_ = 0;          // device pixels that filters here and below spread beyond the bounds
    mutable bool pickAnywhere_ = false;  // input can hit this subtree outside its bounds
    render::IRect stageRect_; // last painted area on the stage (whole subtree)
    bool dirtyPending_ = false; // queued for the stage's next dirty-region pass
};

} // namespace rt
