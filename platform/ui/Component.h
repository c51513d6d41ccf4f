#pragma once
// The component framework's base: a sprite with a layout size, a tag, a tool tip and a disabled
// look.
//
// width()/height() are the layout size: the one that was set, or else what the content measures
// from the origin. (They hide DisplayObject's, which read the bounds in the parent and scale when
// set; calls through a DisplayObject pointer still reach those.)
#include <memory>
#include <string>

#include "core/Value.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"

namespace rt::ui {

class Component : public Sprite {
    RT_CLASS(Component)
public:
    Component();
    ~Component() override;

    double width() const override;
    void setWidth(double w) override;
    double height() const override;
    void setHeight(double h) override;
    void setSize(double w, double h);
    bool hasWidth() const { return hasWidth_; }
    bool hasHeight() const { return hasHeight_; }
    // The content's right and bottom edges (0 when it has none).
    virtual double measureWidth() const;
    virtual double measureHeight() const;

    const Value& tag() const { return tag_; }
    void setTag(const Value& v) { tag_ = v; }

    // Shown by the framework's tip manager while the pointer rests on the component.
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(const std::string& text);

    // Disabled: no pointer input, grey look.
    bool disabled() const { return disabled_; }
    virtual void setDisabled(bool v);
    bool gray() const { return gray_; }
    void setGray(bool v);

    // Takes the component out of its parent.
    void remove();

protected:
    // After the layout size changed.
    virtual void changeSize() {}
    double explicitWidth() const { return width_; }
    double explicitHeight() const { return height_; }

private:
    void onTipOver(MouseEvent& e);
    void onTipOut(MouseEvent& e);

    double width_ = 0, height_ = 0;
    bool hasWidth_ = false, hasHeight_ = false;
    Value tag_;
    std::string toolTip_;
    bool disabled_ = false, gray_ = false;
    bool tipListening_ = false;
};

// A plain container of components.
class Box : public Component {
    RT_CLASS(Box)
public:
    Box();
    ~Box() override;
    // Adds a child at a position.
    std::shared_ptr<DisplayObject> addElement(const std::shared_ptr<DisplayObject>& child, double x, double y);
};

} // namespace rt::ui
