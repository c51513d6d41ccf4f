#pragma once
// SimpleButton: shows one of four state objects by the pointer (up, over, down) and takes input
// through its hit-test state. The states are drawn in the button's space; they have no parent.
#include <memory>

#include "display/InteractiveObject.h"

namespace rt {

class SimpleButton : public InteractiveObject {
    RT_CLASS(SimpleButton)
public:
    explicit SimpleButton(std::shared_ptr<DisplayObject> upState = nullptr, std::shared_ptr<DisplayObject> overState = nullptr,
                          std::shared_ptr<DisplayObject> downState = nullptr,
                          std::shared_ptr<DisplayObject> hitTestState = nullptr);
    ~SimpleButton() override;

    // A state the button lies in is ArgumentError #2150; a state that comes to hold the button later
    // shows without the button inside it.
    std::shared_ptr<DisplayObject> upState() const { return up_; }
    void setUpState(const std::shared_ptr<DisplayObject>& s) { setState(up_, s); }
    std::shared_ptr<DisplayObject> overState() const { return over_; }
    void setOverState(const std::shared_ptr<DisplayObject>& s) { setState(over_, s); }
    std::shared_ptr<DisplayObject> downState() const { return down_; }
    void setDownState(const std::shared_ptr<DisplayObject>& s) { setState(down_, s); }
    std::shared_ptr<DisplayObject> hitTestState() const { return hit_; }
    void setHitTestState(const std::shared_ptr<DisplayObject>& s) { setState(hit_, s); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    bool trackAsMenu() const { return trackAsMenu_; }
    void setTrackAsMenu(bool v) { trackAsMenu_ = v; }

    // The state shown now.
    std::shared_ptr<DisplayObject> currentState() const;

    render::RectF contentBounds(bool withStroke = true) const override;
    bool hitTestContent(double x, double y, bool shapeFlag) const override;
    void paintContent(render::Painter& painter, const PaintContext& context) const override;
    bool hitOutsideBounds() const override { return hit_ != nullptr; }

private:
    enum class Phase { Up, Over, Down };
    void setState(std::shared_ptr<DisplayObject>& slot, const std::shared_ptr<DisplayObject>& s);
    void setPhase(Phase p);
    void onPointer(Event& e);

    std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
    Phase phase_ = Phase::Up;
    bool pressed_ = false, inside_ = false;
    bool enabled_ = true, useHandCursor_ = true, trackAsMenu_ = false;
    mutable bool visiting_ = false; // inside the current state's bounds, paint or hit test
};

} // namespace rt
