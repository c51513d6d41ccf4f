/*
 * Turns press, release and pointer-out events into frame jumps on the skin clip. A press goes
 * through over(), while release and pointer-out share onRelease() and go through up(), which asks
 * the selected flag for the look. Each of these ends in show(), which does nothing when the skin
 * is no vector clip. A constructor function is also registered during static initialisation.
 */
#include "talb/myTools/ui/TouchScreenButton.h"

#include "display/MouseEvent.h"
#include "talb/myTools/pools/construct.h"

namespace talb::myTools::ui {

RT_DEFINE_CLASS(TouchScreenButton, "talb.myTools.ui::TouchScreenButton", rt::ui::BaseBuilder)

namespace {

// Pools and builder lists build the button from (skin, replace).
const bool registered = [] {
    pools::defineConstructor(TouchScreenButton::staticClass(), [](const rt::Args& args) -> std::shared_ptr<rt::Object> {
        rt::ui::Skin skin;
        if (!args.empty()) {
            if (args[0].isString()) {
                skin = rt::ui::Skin(args[0].asString());
            } else if (auto object = args[0].as<rt::DisplayObject>()) {
                skin = rt::ui::Skin(object);
            }
        }
        // A missing second argument counts as true, so (skin) replaces and (skin, false) does not.
        const bool replace = args.size() < 2 || args[1].toBoolean();
        return rt::ui::build<TouchScreenButton>(skin, replace);
    });
    return true;
}();

} // namespace

TouchScreenButton::TouchScreenButton(const rt::ui::Skin& skin, bool replace) : BaseBuilder(skin, replace) {
    (void)registered;
    setMouseChildren(false);
    TouchScreenButton::up();
    addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &TouchScreenButton::onDown));
    addEventListener(rt::MouseEvent::MOUSE_OUT, rt::Listener(this, &TouchScreenButton::onRelease));
    addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &TouchScreenButton::onRelease));
}

TouchScreenButton::~TouchScreenButton() = default;

void TouchScreenButton::show(int frame) {
    if (auto clip = mc()) clip->gotoAndStop(frame);
}

void TouchScreenButton::setSelected(bool value) {
    BaseBuilder::setSelected(value);
    if (value) {
        auto clip = mc();
        // A two-frame clip shows frame 1 here, not its pressed frame 2.
        show(clip && clip->totalFrames() >= 3 ? 3 : 1);
    } else {
        up();
    }
}

void TouchScreenButton::up() {
    if (selected()) {
        // Goes through the virtual call, so an override of setSelected also decides this look. The
        // two methods cannot loop, since setSelected calls up() only for false.
        setSelected(true);
    } else {
        show(1);
    }
}

void TouchScreenButton::over() {
    auto clip = mc();
    show(clip && clip->totalFrames() >= 2 ? 2 : 1);
}

void TouchScreenButton::onDown(rt::Event&) { over(); }

void TouchScreenButton::onRelease(rt::Event&) { up(); }

void TouchScreenButton::destory() {
    if (destoryed()) return;
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &TouchScreenButton::onDown));
    removeEventListener(rt::MouseEvent::MOUSE_OUT, rt::Listener(this, &TouchScreenButton::onRelease));
    removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &TouchScreenButton::onRelease));
    BaseBuilder::destory();
}

} // namespace talb::myTools::ui
