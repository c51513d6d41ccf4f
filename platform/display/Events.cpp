// Text forms of the display list's events.
#include "core/Value.h"
#include "display/KeyboardEvent.h"
#include "display/MouseEvent.h"
#include "display/TouchEvent.h"

namespace rt {

namespace {
// Goes through Value so that numbers get the runtime's own text form, which std::to_string would
// not give. Integer fields such as keyCode widen to double, exactly up to 2^53.
std::string num(double v) { return Value(v).toString(); }
// Returns a std::string so that it can be joined with + to a literal on either side.
std::string flag(bool b) { return b ? "true" : "false"; }
} // namespace

std::string MouseEvent::toString() const {
    // type() is a string, which makes the whole chain string concatenation from the first + on.
    // The type is inserted as it is, without escaping quotes.
    return "[MouseEvent type=\"" + type() + "\" bubbles=" + flag(bubbles()) + " cancelable=" + flag(cancelable()) +
           " eventPhase=" + num(eventPhase()) + " localX=" + num(localX) + " localY=" + num(localY) +
           " stageX=" + num(stageX) + " stageY=" + num(stageY) + " buttonDown=" + flag(buttonDown) +
           " delta=" + num(delta) + "]";
}

std::string TouchEvent::toString() const {
    return "[TouchEvent type=\"" + type() + "\" bubbles=" + flag(bubbles()) + " cancelable=" + flag(cancelable()) +
           " eventPhase=" + num(eventPhase()) + " touchPointID=" + num(touchPointID) +
           " isPrimaryTouchPoint=" + flag(isPrimaryTouchPoint) + " localX=" + num(localX) + " localY=" + num(localY) +
           " stageX=" + num(stageX) + " stageY=" + num(stageY) + "]";
}

std::string KeyboardEvent::toString() const {
    return "[KeyboardEvent type=\"" + type() + "\" bubbles=" + flag(bubbles()) + " cancelable=" +
           flag(cancelable()) + " eventPhase=" + num(eventPhase()) + " charCode=" + num(charCode) +
           " keyCode=" + num(keyCode) + "]";
}

} // namespace rt
