/*
 * Takes a pop-up box through opening, closing and return to the pool, with room for one box nested
 * inside. showBoxEffect() clears two flags, close() raises closing_ while a shrink runs, and
 * dispose() raises gone_ until the next opening. A nested box is fetched through the UI registry
 * and the pool, and its closing event clears this box's reference and dimmer.
 */
#include "com/display/ui/box/BoxBase.h"

#include "com/manager/GameSoundManager.h"
#include "com/manager/LoadUIManager.h"
#include "display/MouseEvent.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/util/DrawShape.h"
#include "tween/Ease.h"

namespace com::display::ui::box {

using talb::myTools::pools::ObjectPool;
using talb::myTools::ui::EmptySprite;

RT_DEFINE_CLASS(BoxBase, "com.display.ui.box::BoxBase", base::UIBase)
COM_DEFINE_SKINNED(BoxBase)

BoxBase::BoxBase(const rt::ui::Skin& skin) : UIBase(skin) {
    bind("close_btn", close_btn);
    if (close_btn) close_btn->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxBase::onClose));
}

BoxBase::~BoxBase() = default;

void BoxBase::onClose(rt::Event&) { close(true); }

void BoxBase::stopScaleTween() {
    if (scaleTween_) scaleTween_->kill();
    scaleTween_ = nullptr;
}

void BoxBase::showBoxEffect(bool tween) {
    // A box from the pool still has gone_ set from its last dispose(), which would make close()
    // and dispose() return at once.
    closing_ = false;
    gone_ = false;
    stopScaleTween();
    manager::GameSoundManager::I()->play("show_box");
    if (!tween) {
        // A box that shrank away comes back with scale 0, so it needs restoring even without
        // motion.
        reset();
        return;
    }
    setScaleX(0.1);
    setScaleY(0.1);
    scaleTween_ = rt::tween::Tween::to(sharedAs<BoxBase>(), TWEEN_SECONDS, {{"scaleX", 1}, {"scaleY", 1}},
                                       {.ease = rt::tween::Circ::easeOut, .onComplete = [this] { reset(); }});
}

void BoxBase::reset() {
    setScaleX(1);
    setScaleY(1);
}

void BoxBase::close(bool tween) {
    if (closing_ || gone_) return;
    closing_ = true;
    if (!tween) {
        dispose();
        return;
    }
    stopScaleTween();
    scaleTween_ = rt::tween::Tween::to(sharedAs<BoxBase>(), TWEEN_SECONDS, {{"scaleX", 0}, {"scaleY", 0}},
                                       {.ease = rt::tween::Circ::easeOut, .onComplete = [this] { dispose(); }});
}

void BoxBase::freeDimmers() {
    if (black) black->dispose();
    black = nullptr;
    if (subBlack_) subBlack_->dispose();
    subBlack_ = nullptr;
}

void BoxBase::dispose() {
    if (gone_) return;
    // Set before the steps below, so a listener that calls close() or dispose() during them finds
    // the box gone and returns.
    gone_ = true;
    closing_ = false;
    // Keeps the box alive for the two events sent after it has left its parent and gone to the
    // pool.
    std::shared_ptr<BoxBase> self = sharedAs<BoxBase>();
    stopScaleTween();
    // An open sub-box goes with its box: left inside, it would show again when the box reopens
    // and keep any further sub-box out.
    if (auto sub = subBox_) sub->dispose();
    freeDimmers();
    UIBase::dispose();
    dispatchEvent(rt::Event(CLOSE_SUB_BOX));
    dispatchEvent(rt::Event(CLOSE_BOX));
}

void BoxBase::showSubBox(rt::ClassRef boxClass, const rt::Value& data) {
    if (subBox_) return;
    // The registry builds the class's skinned instance once and answers at once; an unbound
    // class gets no answer.
    manager::LoadUIManager::I()->showUI(
        boxClass, [this, boxClass, data](const rt::Value&) { openSubBox(boxClass, data); }, {}, data);
}

void BoxBase::openSubBox(rt::ClassRef boxClass, const rt::Value& data) {
    std::shared_ptr<rt::Object> object = ObjectPool::getObject(boxClass);
    auto sub = std::dynamic_pointer_cast<BoxBase>(object);
    if (!sub) {
        ObjectPool::disposeObject(object, boxClass); // not a box: leave it where it was
        return;
    }
    sub->setX(0);
    sub->setY(0);
    // Sets scale 0.1 before the box joins the display list, so it is not seen at full size first.
    sub->showBoxEffect();
    if (!subBlack_) {
        // The holder goes in before the sub-box, which puts the dimmer above this box's content
        // and below the sub-box.
        addChild(holder_);
        subBlack_ = ObjectPool::getObject<EmptySprite>();
        // Spans x from -1024 to 1024 and y from -768 to 768, centred on the holder's origin.
        talb::myTools::util::DrawShape::drawRectangle(*subBlack_, -1024, -768, 2048, 1536, SUB_DIMMER_ALPHA);
        holder_->addChild(subBlack_);
    }
    addChild(sub);
    if (!data.isUndefined()) sub->setData(data);
    sub->addEventListener(CLOSE_SUB_BOX, rt::Listener(this, &BoxBase::onSubBoxClosed));
    subBox_ = sub;
}

void BoxBase::onSubBoxClosed(rt::Event& event) {
    if (auto sub = event.targetAs<BoxBase>()) {
        // The sub-box returns to the pool and may next open elsewhere; a listener left on it would
        // then clear this box's state.
        sub->removeEventListener(CLOSE_SUB_BOX, rt::Listener(this, &BoxBase::onSubBoxClosed));
    }
    subBox_ = nullptr;
    if (subBlack_) subBlack_->dispose();
    subBlack_ = nullptr;
}

void BoxBase::destory() {
    if (destoryed()) return;
    // A tween left running would later reset or dispose a box that is already torn down.
    stopScaleTween();
    freeDimmers();
    if (close_btn) close_btn->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxBase::onClose));
    UIBase::destory();
}

} // namespace com::display::ui::box
