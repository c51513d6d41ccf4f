/*
 * Records the listeners added to a clip, so that its own removal from the parent can rewind it and
 * take them off. The add and remove methods update the record before the base list.
 */
#include "com/display/ui/base/G_MovieClip.h"

namespace com::display::ui::base {

RT_DEFINE_CLASS(G_MovieClip, "com.display.ui.base::G_MovieClip", rt::MovieClip)

G_MovieClip::G_MovieClip() { init(); }

G_MovieClip::G_MovieClip(std::vector<Frame> frames) : MovieClip(std::move(frames)) { init(); }

G_MovieClip::~G_MovieClip() = default;

void G_MovieClip::init() {
    stop();
    // This call resolves to the recording version, so the clean-up takes off this listener too and
    // a second removal no longer triggers it.
    addEventListener(rt::Event::REMOVED, rt::Listener(this, &G_MovieClip::onRemoved));
}

void G_MovieClip::addEventListener(const std::string& type, rt::Listener listener, bool useCapture, int priority,
                                   bool useWeakReference) {
    listeners_.record(type, listener, useCapture);
    MovieClip::addEventListener(type, std::move(listener), useCapture, priority, useWeakReference);
}

void G_MovieClip::removeEventListener(const std::string& type, const rt::Listener& listener, bool useCapture) {
    listeners_.forget(type, listener, useCapture);
    MovieClip::removeEventListener(type, listener, useCapture);
}

void G_MovieClip::onRemoved(rt::Event& event) {
    // The removal of a child bubbles up here too and must not strip the clip.
    if (event.targetPtr() != this) return;
    gotoAndStop(1);
    listeners_.cleanUp(*this);
    clean();
}

} // namespace com::display::ui::base
