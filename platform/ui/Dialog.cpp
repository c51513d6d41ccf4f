/*
 * Opens and closes dialogs and keeps one dark cover beneath the topmost modal one. Dialog::show
 * and popup hand the dialog to the shared layer, which sets its modal flag, places it and then
 * rearranges the cover. Closing runs through Dialog::close, whether it starts from a button click,
 * closeOther or closeAll: the dialog leaves its parent, the layer rearranges, and the close
 * handler runs last. A dialog removed by other means is noticed through the REMOVED event, which
 * rearranges the cover one step later.
 */
#include "ui/Dialog.h"

#include "core/Log.h"
#include "display/Stage.h"
#include "runtime/Runtime.h"
#include "ui/Button.h"
#include "ui/Framework.h"

namespace rt::ui {

RT_DEFINE_CLASS(Dialog, "rt.ui::Dialog", Component)
RT_DEFINE_CLASS(DialogLayer, "rt.ui::DialogLayer", Sprite)

Dialog::Dialog() { addEventListener(MouseEvent::CLICK, Listener(this, &Dialog::onClick)); }

Dialog::~Dialog() = default;

void Dialog::show(bool closeOther) {
    if (auto self = sharedAs<Dialog>()) Framework::dialog()->show(self, closeOther);
}

void Dialog::popup(bool closeOther) {
    if (auto self = sharedAs<Dialog>()) Framework::dialog()->popup(self, closeOther);
}

void Dialog::close(const std::string& reason) {
    // The parent may hold the last reference, so this one keeps the dialog alive until its handler
    // has returned.
    auto keep = sharedAs<Dialog>();
    // Looked up before the removal, because afterwards there is no parent to ask. The handler
    // below runs even for a dialog that had no parent.
    auto* layer = dynamic_cast<DialogLayer*>(parentPtr());
    if (auto* p = parentPtr()) p->removeChildAt(p->getChildIndex(this));
    modal_ = false;
    if (layer) layer->arrange();
    if (closeHandler_) {
        auto handler = closeHandler_; // it may replace itself
        try {
            handler(reason);
        } catch (const std::exception& ex) {
            log::error(std::string("ui: a dialog's close handler failed: ") + ex.what());
        }
    }
}

void Dialog::onClick(MouseEvent& e) {
    // The clicked object or an ancestor inside this dialog: a closing button?
    for (auto* o = dynamic_cast<DisplayObject*>(e.targetPtr()); o && o != this; o = o->parentPtr()) {
        // A click usually lands on something inside the button, so the walk climbs. With a text
        // field inside a Button named "ok", the field is passed over and the Button closes the
        // dialog with "ok".
        if (!dynamic_cast<Button*>(o)) continue;
        const std::string& n = o->name();
        for (const char* reason : {CLOSE, CANCEL, SURE, NO, OK, YES})
            if (n == reason) {
                close(n);
                return;
            }
    }
}

DialogLayer::DialogLayer() : cover_(std::make_shared<Sprite>()) {
    cover_->setVisible(false);
    addChild(cover_);
    addEventListener(Event::REMOVED, Listener(this, &DialogLayer::onRemoved));
}

DialogLayer::~DialogLayer() = default;

void DialogLayer::place(const std::shared_ptr<Dialog>& dialog, bool closeOther) {
    if (!dialog) return;
    // dialogs() returns a copy, so closing can change the child list during the loop. The dialog
    // being placed is skipped and its close handler does not run.
    if (closeOther)
        for (auto& d : dialogs())
            if (d != dialog) d->close();
    addChild(dialog);
    if (dialog->isPopupCenter()) {
        double w = 2048, h = 1536;
        if (Stage* s = stagePtr()) w = s->stageWidth(), h = s->stageHeight();
        dialog->setX((w - dialog->width()) / 2);
        dialog->setY((h - dialog->height()) / 2);
    }
}

void DialogLayer::show(const std::shared_ptr<Dialog>& dialog, bool closeOther) {
    if (!dialog) return;
    dialog->modal_ = false;
    place(dialog, closeOther);
    arrange();
}

void DialogLayer::popup(const std::shared_ptr<Dialog>& dialog, bool closeOther) {
    if (!dialog) return;
    // Set before arrange, which reads the flag to find the topmost modal dialog.
    dialog->modal_ = true;
    place(dialog, closeOther);
    arrange();
}

void DialogLayer::close(const std::shared_ptr<Dialog>& dialog, const std::string& reason) {
    if (dialog) dialog->close(reason);
}

void DialogLayer::closeAll(const std::string& reason) {
    // Works on a copy of the list, so a dialog opened by a close handler during the loop stays
    // open.
    for (auto& d : dialogs()) d->close(reason);
}

std::vector<std::shared_ptr<Dialog>> DialogLayer::dialogs() const {
    std::vector<std::shared_ptr<Dialog>> out;
    for (const auto& c : children())
        if (auto d = std::dynamic_pointer_cast<Dialog>(c)) out.push_back(d);
    return out;
}

std::shared_ptr<Dialog> DialogLayer::getDialogByName(const std::string& name) const {
    for (const auto& d : dialogs())
        if (d->name() == name) return d;
    return nullptr;
}

void DialogLayer::arrange() {
    std::shared_ptr<Dialog> top;
    // The list runs bottom first, so the last modal dialog found is the topmost.
    for (const auto& d : dialogs())
        if (d->isModal()) top = d;
    if (!top) {
        cover_->setVisible(false);
        return;
    }
    double w = 2048, h = 1536;
    if (Stage* s = stagePtr()) w = s->stageWidth(), h = s->stageHeight();
    auto& g = cover_->graphics();
    g.clear();
    g.beginFill(0x000000, MODAL_ALPHA);
    g.drawRect(0, 0, w, h);
    g.endFill();
    cover_->setVisible(true);
    int at = getChildIndex(top);
    int coverAt = getChildIndex(cover_);
    // Moving the cover up from below shifts the dialog down by one, hence at - 1. From [cover, A,
    // B] with B modal, at is 2 and the cover goes to 1, giving [A, cover, B]. From [A, cover] with
    // A modal, it goes to 0.
    setChildIndex(cover_, coverAt < at ? at - 1 : at);
}

void DialogLayer::onRemoved(Event& e) {
    // A dialog taken out by its owner: the cover follows once it has gone.
    if (!dynamic_cast<Dialog*>(e.targetPtr())) return;
    auto* target = dynamic_cast<DisplayObject*>(e.targetPtr());
    if (!target || target->parentPtr() != this) return;
    // The layer may be destroyed before the deferred call runs, so the token is tested before the
    // layer is touched.
    std::weak_ptr<void> life = lifeToken();
    rt::callLater([this, life] {
        if (!life.expired()) arrange();
    });
}

} // namespace rt::ui
