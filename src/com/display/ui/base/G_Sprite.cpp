/*
 * Mirrors the listeners of a skinned sprite in a record, which the sprite's own removal hands to
 * the shared clean-up. That takes the removal listener off as well, so the clean-up runs once.
 */
#include "com/display/ui/base/G_Sprite.h"

namespace com::display::ui::base {

RT_DEFINE_CLASS(G_Sprite, "com.display.ui.base::G_Sprite", rt::ui::BaseBuilder)

G_Sprite::G_Sprite(const rt::ui::Skin& skin, bool replace) : BaseBuilder(skin, replace) {
    addEventListener(rt::Event::REMOVED, rt::Listener(this, &G_Sprite::onRemoved));
}

G_Sprite::~G_Sprite() = default;

void G_Sprite::addEventListener(const std::string& type, rt::Listener listener, bool useCapture, int priority,
                                bool useWeakReference) {
    // Must precede the std::move below, which may leave listener empty.
    listeners_.record(type, listener, useCapture);
    BaseBuilder::addEventListener(type, std::move(listener), useCapture, priority, useWeakReference);
}

void G_Sprite::removeEventListener(const std::string& type, const rt::Listener& listener, bool useCapture) {
    // Keeps the record from holding on to a listener that is coming off.
    listeners_.forget(type, listener, useCapture);
    BaseBuilder::removeEventListener(type, listener, useCapture);
}

void G_Sprite::onRemoved(rt::Event& event) {
    // REMOVED bubbles up from children that are taken out; only our own removal counts.
    if (event.targetPtr() != this) return;
    listeners_.cleanUp(*this);
}

} // namespace com::display::ui::base
