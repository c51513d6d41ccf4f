#pragma once
// A box with a done button: a click on `wancheng` sends HIDE_BOX with data, which closes the
// current box without the shrink.
//
// Skin parts: close_btn (from BoxBase), wancheng (optional clip).
#include <memory>

#include "com/display/ui/box/BoxBase.h"
#include "display/MovieClip.h"

namespace com::display::ui::box {

class BoxSubLevel : public BoxBase {
    RT_CLASS(BoxSubLevel)
public:
    explicit BoxSubLevel(const rt::ui::Skin& skin = {});
    ~BoxSubLevel() override;

    // Free for subclasses: a "built" flag.
    bool ui = false;
    std::shared_ptr<rt::MovieClip> wancheng;

    // Detaches the done button, then as BoxBase.
    void destory() override;

protected:
    // The done button's click: HIDE_BOX with a non-empty payload.
    virtual void onWancheng(rt::Event& event);
};

} // namespace com::display::ui::box
