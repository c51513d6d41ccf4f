#pragma once
// What the drawing board and its bars ask of the panel that holds them. Every member does nothing
// here, so a board works without a panel and tests override only what they watch.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Value.h"

namespace engine::view::board {

class IBoardPanel {
public:
    virtual ~IBoardPanel() = default;

    // Hides the open pop-up bar.
    virtual void closeSubBar() {}
    // Leaves the board without asking.
    virtual void goBack() {}
    // Gives the board a brush of the pencil bar's choice; nothing without a chosen tip.
    virtual void restoreBrush() {}
    // The colour bar's choice, 0xRRGGBB, and the transparency bar's, 0..1.
    virtual std::uint32_t currentColor() const { return 0; }
    virtual double currentAlpha() const { return 1; }
    virtual void setToolbarEnabled(bool) {}
    virtual void setUndoEnabled(bool = true) {}
    virtual void setRedoEnabled(bool = true) {}

    // The toolbar's entries: whether the panel has "useTool" + rest (and ran it).
    virtual bool useTool(const std::string&) { return false; }
    // The split view's scroll bar, 0..1.
    virtual void useToolScroll(double) {}
    virtual void openShop(const std::string&) {}
    virtual void tintColorButton(std::uint32_t) {}
    virtual void setColorButtonAlpha(double) {}

    // --- what drafts and uploads read and set ---
    // Removes the draft of this theme and parent, files and index entry.
    virtual void deleteDraft() {}
    std::string themeID;
    std::string parentID;
    // The server's id of this drawing; -1 while none is known. 64-bit: the server's ids are.
    std::int64_t ssid = -1;
    // The drafts index as last read (undefined when none was), the key and entry of this theme
    // and parent.
    rt::Value draftcnt;
    std::optional<std::string> currentdraftk;
    rt::Value currentdraftObj;
    // The four exits, set by the facade.
    std::function<void()> backfun, uploadFun, loginFun, saveFun;
    // Gold earned by the last successful upload.
    static inline double drawjinbiNum = 0;
};

} // namespace engine::view::board
