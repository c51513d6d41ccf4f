#pragma once
// The base of every pop-up box. The box manager opens it (showBoxEffect, black, data, initFun)
// and closes it (close); dispose ends the opening and reports CLOSE_SUB_BOX, then CLOSE_BOX, on
// the box itself. One sub-box can be opened inside it, over a dimmer of its own.
//
// Closing is guarded: a second close while the box shrinks is ignored, and a second dispose
// does nothing until the box is opened again, so the box enters its pool once per opening.
//
// Skin parts: close_btn (optional; a click closes the box with the shrink).
#include <memory>
#include <string>

#include "com/display/ui/base/UIBase.h"
#include "core/Class.h"
#include "display/Sprite.h"
#include "talb/myTools/ui/EmptySprite.h"
#include "talb/myTools/ui/TouchScreenButton.h"
#include "tween/Tween.h"

namespace com::display::ui::box {

class BoxBase : public base::UIBase {
    RT_CLASS(BoxBase)
public:
    static constexpr const char* CLOSE_BOX = "关闭窗口";
    static constexpr const char* CLOSE_SUB_BOX = "关闭子窗口";
    static constexpr double TWEEN_SECONDS = 0.3;
    static constexpr double SUB_DIMMER_ALPHA = 0.1;

    explicit BoxBase(const rt::ui::Skin& skin = {});
    ~BoxBase() override;

    std::shared_ptr<talb::myTools::ui::TouchScreenButton> close_btn;
    // The dimmer the box manager laid for this box on its black layer; the box frees it.
    std::shared_ptr<talb::myTools::ui::EmptySprite> black;

    // Opens the box: plays "show_box"; with tween it grows from scale 0.1 to 1 in 0.3 s, otherwise
    // it stands at scale 1 at once. A shrink still running is stopped.
    virtual void showBoxEffect(bool tween = true);
    // Scale 1.
    virtual void reset();
    // With tween it shrinks to scale 0 in 0.3 s, then disposes; without, it disposes at once.
    // Ignored while a close is under way: dispose() ends a shrink at once.
    virtual void close(bool tween = true);
    // Closes an open sub-box at once, frees both dimmers, leaves the parent, returns to the pool,
    // then sends CLOSE_SUB_BOX and CLOSE_BOX on the box. Nothing when the box has already gone
    // since its last opening.
    void dispose() override;
    // Once per opening, after the data; nothing in the base.
    virtual void initFun() {}
    // Opens a box of boxClass inside this one at (0, 0) over a 10 % dimmer of the whole design
    // stage; its data are given when not undefined and its initFun is not called. Nothing while a
    // sub-box is open.
    void showSubBox(rt::ClassRef boxClass, const rt::Value& data = {});
    // Frees both dimmers and detaches the close button, then as UIBase.
    void destory() override;

    bool closing() const { return closing_; }
    std::shared_ptr<BoxBase> subBox() const { return subBox_; }
    std::shared_ptr<talb::myTools::ui::EmptySprite> subDimmer() const { return subBlack_; }
    std::shared_ptr<rt::Sprite> subBoxHolder() const { return holder_; }

private:
    void onClose(rt::Event& event);
    void onSubBoxClosed(rt::Event& event);
    void openSubBox(rt::ClassRef boxClass, const rt::Value& data);
    void freeDimmers();
    void stopScaleTween();

    std::shared_ptr<rt::Sprite> holder_ = std::make_shared<rt::Sprite>();
    std::shared_ptr<talb::myTools::ui::EmptySprite> subBlack_;
    std::shared_ptr<BoxBase> subBox_;
    rt::tween::TweenPtr scaleTween_;
    bool closing_ = false;
    bool gone_ = false;
};

} // namespace com::display::ui::box
