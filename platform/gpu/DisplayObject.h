#pragma once
// DisplayObject of the GPU-style layer: position, pivot, scale, skew, rotation in radians (kept
// within -pi..pi), alpha, visibility, touchability and a blend mode by name.
//
// Events: ADDED and REMOVED bubble from the child up through its ancestors; ADDED_TO_STAGE and
// REMOVED_FROM_STAGE go to the object and every descendant; all are sent synchronously inside
// the add or remove. Bubbling events (TOUCH, TRIGGERED, ADDED, REMOVED, any event created with
// bubbles) travel from the target up to the top of its tree; there is no capture phase.
#include <cstdint>
#include <memory>
#include <string>

#include "core/EventDispatcher.h"
#include "gpu/DrawList.h"
#include "render/Blend.h"
#include "render/Geometry.h"

namespace rt::gpu {

class DisplayObjectContainer;
class Stage;

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// The layer's blend-mode names.
struct BlendMode {
    static constexpr const char* AUTO = "auto";
    static constexpr const char* NONE = "none";
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* ADD = "add";
    static constexpr const char* MULTIPLY = "multiply";
    static constexpr const char* SCREEN = "screen";
    static constexpr const char* ERASE = "erase";
    static constexpr const char* BELOW = "below";
    static bool isValid(const std::string& name);
};

// Event types of this layer besides rt::Event's.
struct GpuEvent {
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* ROOT_CREATED = "rootCreated";
};

class DisplayObject : public EventDispatcher {
    RT_CLASS(DisplayObject)
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    void setX(double v);
    double y() const { return y_; }
    void setY(double v);
    double pivotX() const { return pivotX_; }
    void setPivotX(double v);
    double pivotY() const { return pivotY_; }
    void setPivotY(double v);
    double scaleX() const { return scaleX_; }
    void setScaleX(double v);
    double scaleY() const { return scaleY_; }
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v), setScaleY(v); }
    double skewX() const { return skewX_; }
    void setSkewX(double v);
    double skewY() const { return skewY_; }
    void setSkewY(double v);
    // Radians; any value is reduced by whole turns into -pi..pi.
    double rotation() const { return rotation_; }
    void setRotation(double v);
    double alpha() const { return alpha_; }
    void setAlpha(double v); // clamped to 0..1
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    // One of the BlendMode names; anything else throws ArgumentError.
    const std::string& blendMode() const { return blendMode_; }
    void setBlendMode(const std::string& name);
    render::BlendMode blendModeValue() const { return blend_; }

    // Bounds in the parent (the object's own space when it has none); setting scales.
    double width() const;
    void setWidth(double v);
    double height() const;
    void setHeight(double v);

    // Object space -> parent space (the stage's is always the identity).
    virtual render::Affine transformationMatrix() const;
    // Takes position, scale, skew and rotation from a matrix; the pivot becomes 0.
    void setTransformationMatrix(const render::Affine& m);
    // Object space -> the space of `targetSpace` (null: the top of the tree, i.e. the stage).
    render::Affine getTransformationMatrix(const DisplayObject* targetSpace) const;
    // Bounds in `targetSpace` (null: the top of the tree).
    virtual render::RectF getBounds(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The object under a point in object space, or null. With forTouch, invisible and
    // untouchable objects are skipped. Leaves are hit by their bounds, not their pixels, so a
    // fully transparent image still catches touches.
    virtual std::shared_ptr<DisplayObject> hitTest(Point local, bool forTouch = false);

    void removeFromParent(bool dispose = false);
    // Removes every listener; containers dispose their children too. Textures are not disposed.
    virtual void dispose();

    std::shared_ptr<DisplayObjectContainer> parent() const;
    DisplayObjectContainer* parentPtr() const { return parent_; }
    // The stage when the object is on one, else null.
    std::shared_ptr<Stage> stage() const;
    // The child of the stage that contains this object (null off the stage).
    std::shared_ptr<DisplayObject> root() const;
    // The top of this object's tree (itself when it has no parent).
    DisplayObject* base() const;

    // Bubbling events travel up through the ancestors.
    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;
    // Shorthand for a plain event of `type`.
    bool dispatchEventWith(const std::string& type, bool bubbles = false);

    // Visible, not fully transparent and not scaled to nothing.
    bool hasVisibleArea() const;

    // --- rendering (used by the stage and render textures) ---
    // Appends this object's draw items for `parentState` (the state of the parent's space);
    // nothing when the object has no visible area.
    void collect(DrawList& list, const RenderState& parentState) const;
    // Appends the items of this object drawn with `own` as the state of its own space (what a
    // render texture does with the object it is asked to draw, visible or not).
    virtual void collectSelf(DrawList& list, const RenderState& own) const;
    // Draws one of this object's items, clipped to `clip`.
    virtual void drawItem(const raster::Target& target, const DrawItem& item, const render::IRect& clip) const;
    // The state of this object's own space inside a parent with `parentState`.
    RenderState childState(const RenderState& parentState) const;
    std::uint64_t serial() const { return serial_; }
    std::uint64_t contentVersion() const { return content_; }

protected:
    // Leaves: their rectangle in object space (empty rect at 0,0 when they have nothing).
    virtual render::RectF localBounds() const { return {}; }
    // Next content version: what this object draws has changed.
    void contentChanged() { ++content_; }
    // The basic item of a leaf: bounds from localBounds(), no texture.
    DrawItem makeItem(const RenderState& state) const;

private:
    friend class DisplayObjectContainer;
    void setParent(DisplayObjectContainer* parent) { parent_ = parent; }

    std::string name_;
    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, skewX_ = 0, skewY_ = 0;
    double rotation_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true;
    std::string blendMode_ = BlendMode::AUTO;
    render::BlendMode blend_ = render::BlendMode::Auto;
    DisplayObjectContainer* parent_ = nullptr;
    std::uint64_t serial_;
    std::uint64_t content_ = 1;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace rt::gpu
