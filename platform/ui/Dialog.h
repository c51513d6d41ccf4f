#pragma once
// Dialogs and the dialog layer.
//
// A dialog is shown on the framework's dialog layer (show, or popup for a modal one over a cover
// that takes every touch outside it), or added to any container by its owner. close(reason) takes
// it out of its parent and then calls its close handler with the reason, once per close. A click on
// a Button of the dialog named "close", "cancel", "sure", "no", "ok" or "yes" closes it with that
// name as the reason.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "ui/Component.h"

namespace rt::ui {

class Dialog : public Component {
    RT_CLASS(Dialog)
public:
    static constexpr const char* CLOSE = "close";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* SURE = "sure";
    static constexpr const char* NO = "no";
    static constexpr const char* OK = "ok";
    static constexpr const char* YES = "yes";

    Dialog();
    ~Dialog() override;

    // On the framework's dialog layer; closeOther closes the dialogs shown there first.
    void show(bool closeOther = false);
    void popup(bool closeOther = false);
    virtual void close(const std::string& reason = "");

    using CloseHandler = std::function<void(const std::string& reason)>;
    const CloseHandler& closeHandler() const { return closeHandler_; }
    void setCloseHandler(CloseHandler handler) { closeHandler_ = std::move(handler); }

    bool isModal() const { return modal_; }
    // Shown in the middle of the stage (default); false keeps the dialog's own x and y.
    bool isPopupCenter() const { return popupCenter_; }
    void setPopupCenter(bool v) { popupCenter_ = v; }
    // Whether the dialog is on a display list.
    bool isOpen() const { return parentPtr() != nullptr; }

private:
    friend class DialogLayer;
    void onClick(MouseEvent& e);

    CloseHandler closeHandler_;
    bool modal_ = false;
    bool popupCenter_ = true;
};

class DialogLayer : public Sprite {
    RT_CLASS(DialogLayer)
public:
    static constexpr double MODAL_ALPHA = 0.4;

    DialogLayer();
    ~DialogLayer() override;

    void show(const std::shared_ptr<Dialog>& dialog, bool closeOther = false);
    void popup(const std::shared_ptr<Dialog>& dialog, bool closeOther = false);
    void close(const std::shared_ptr<Dialog>& dialog, const std::string& reason = "");
    void closeAll(const std::string& reason = "");
    // The dialogs on the layer, bottom first.
    std::vector<std::shared_ptr<Dialog>> dialogs() const;
    std::shared_ptr<Dialog> getDialogByName(const std::string& name) const;
    // The cover under the topmost modal dialog (hidden when there is none).
    const std::shared_ptr<Sprite>& cover() const { return cover_; }

    // Keeps the cover under the topmost modal dialog; runs after every change.
    void arrange();

private:
    void place(const std::shared_ptr<Dialog>& dialog, bool closeOther);
    void onRemoved(Event& e);

    std::shared_ptr<Sprite> cover_;
};

} // namespace rt::ui
