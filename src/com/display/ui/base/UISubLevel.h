#pragma once
// A full screen. The screen manager drives it: hide() on the outgoing screen, removeBitmap() and a
// new snapshot `bg_bit` under the incoming one, doHide(), show(), data, initFun(), and dispose()
// once the entrance has ended.
//
// Skin parts: back_btn, backSpace_btn (optional; a click sends PREV_UI without data).
#include <functional>
#include <memory>

#include "com/display/ui/base/UIBase.h"
#include "display/Bitmap.h"
#include "talb/myTools/ui/TouchScreenButton.h"
#include "tween/Tween.h"

namespace com::display::ui::base {

class UISubLevel : public UIBase {
    RT_CLASS(UISubLevel)
public:
    static constexpr double SLIDE_SECONDS = 0.6;
    static constexpr double FADE_SECONDS = 1;
    static constexpr double DESIGN_WIDTH = 2048;

    explicit UISubLevel(const rt::ui::Skin& skin = {});
    ~UISubLevel() override;

    // The snapshot of the previous screen, laid under this one by the screen manager; ours to free.
    std::shared_ptr<rt::Bitmap> bg_bit;
    // Free for subclasses: a "built" flag and a remembered position.
    bool ui = false;
    double lastX = 0;
    double lastY = 0;
    std::shared_ptr<talb::myTools::ui::TouchScreenButton> back_btn;
    std::shared_ptr<talb::myTools::ui::TouchScreenButton> backSpace_btn;

    // The entrance: 1 slides in from x 2048, -1 from x -2048 (0.6 s), 2 fades in at x 0 (1 s), all
    // circular ease-out; anything else shows the screen at once. When it has ended, input comes on
    // and callBack runs once (before show returns when there is no motion).
    virtual void show(int showType = 0, std::function<void()> callBack = {});
    // Input off for the screen and its children; it stays where it is.
    virtual void hide();
    // Told the incoming screen's show type; the base stays still.
    virtual void doHide(int hideType = 0);
    // Frees the snapshot's pixels and takes it out; nothing without one.
    virtual void removeBitmap();
    // Once per showing, after the data; screens start their loading here.
    virtual void initFun() {}
    // Detaches the back buttons, then as UIBase.
    void destory() override;

private:
    void onBack(rt::Event& event);
    void finishShow();

    std::function<void()> callBack_;
};

} // namespace com::display::ui::base
