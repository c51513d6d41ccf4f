#pragma once
// InteractiveObject: a display object that takes pointer input and the focus.
//
// The stage routes keys and text to its focus: it dispatches the KeyboardEvent / TextEvent to the
// focused object first (through the tree, so ancestors hear it bubble), then, unless a listener
// called preventDefault(), calls the matching hook below. A text field overrides the hooks.
#include <optional>
#include <string>

#include "display/DisplayObject.h"

namespace rt {

class KeyboardEvent;
class TextEvent;

class InteractiveObject : public DisplayObject {
    RT_CLASS(InteractiveObject)
public:
    InteractiveObject();
    ~InteractiveObject() override;

    // False: the object is never the target of pointer input (input goes to what lies below, or to
    // the parent); its children may still be.
    // Both virtual so that a subclass may keep a requested value apart from the one in force; hit
    // testing reads the one in force (mouseEnabledInForce, set by the base setter).
    virtual bool mouseEnabled() const { return mouseEnabled_; }
    virtual void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool mouseEnabledInForce() const { return mouseEnabled_; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v) { tabEnabled_ = v; }
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int v) { tabIndex_ = v; }
    bool focusRect() const { return focusRect_; }
    void setFocusRect(bool v) { focusRect_ = v; }
    bool needsSoftKeyboard() const { return needsSoftKeyboard_; }
    void setNeedsSoftKeyboard(bool v) { needsSoftKeyboard_ = v; }

    // --- Focus and text-entry hooks ---------------------------------------------------------------
    // Whether a press on the object gives it the focus (a press elsewhere clears the focus).
    virtual bool isFocusable() const { return tabEnabled_; }
    // Whether the object takes typed text while focused (the host then turns text input / IME on).
    virtual bool acceptsTextInput() const { return false; }
    // Where typed text goes, in stage coordinates (the host places the IME window there).
    virtual std::optional<Rectangle> textInputArea() const { return std::nullopt; }
    // After the stage's KEY_DOWN / KEY_UP / TEXT_INPUT dispatch, unless its default was prevented.
    virtual void onKeyDown(KeyboardEvent& event) {}
    virtual void onKeyUp(KeyboardEvent& event) {}
    virtual void onTextInput(TextEvent& event) {}
    // The IME's uncommitted text (empty when the composition ends) and the cursor in it (UTF-16 units).
    virtual void onComposition(const std::string& utf8, int cursor) {}
    // After FOCUS_IN / FOCUS_OUT were dispatched to the object.
    virtual void onFocusIn() {}
    virtual void onFocusOut() {}

private:
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
    bool tabEnabled_ = false;
    int tabIndex_ = -1;
    bool focusRect_ = true;
    bool needsSoftKeyboard_ = false;
};

} // namespace rt
