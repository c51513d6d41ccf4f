#pragma once
// Sprite: a container with its own vector drawing, dragging and a hit area.
#include <memory>
#include <optional>

#include "display/DisplayObjectContainer.h"
#include "display/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
    RT_CLASS(Sprite)
public:
    Sprite();
    ~Sprite() override;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    // Another object whose shape takes this sprite's pointer input (children are then not tested).
    std::shared_ptr<Sprite> hitArea() const { return hitArea_.lock(); }
    void setHitArea(const std::shared_ptr<Sprite>& area) {
        hitArea_ = area;
        invalidateContent();
    }

    // The sprite follows the mouse (or one touch point) while the stage gets moves. lockCenter puts
    // its origin under the pointer; `bounds` (in the parent's space) limits its position.
    void startDrag(bool lockCenter = false, const std::optional<Rectangle>& bounds = std::nullopt);
    void stopDrag();
    void startTouchDrag(int touchPointID, bool lockCenter = false, const std::optional<Rectangle>& bounds = std::nullopt);
    void stopTouchDrag(int touchPointID);

    render::RectF contentBounds(bool withStroke = true) const override { return graphics_.bounds(withStroke); }
    bool hitTestContent(double x, double y, bool shapeFlag) const override { return graphics_.hitTest(x, y, shapeFlag); }
    void paintContent(render::Painter& painter, const PaintContext& context) const override;
    bool hitOutsideBounds() const override { return !hitArea_.expired(); }

private:
    Graphics graphics_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    std::weak_ptr<Sprite> hitArea_;
};

} // namespace rt
