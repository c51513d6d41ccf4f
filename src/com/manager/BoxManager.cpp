/*
 * Turns SHOW_BOX and HIDE_BOX events into boxes on the box layer. A show request first goes
 * through LoadUIManager, which sees that the class has a skinned instance, then comes back to
 * show(), which takes the box from the object pool, places it, fills it and pushes it on open_.
 * Closing runs the other way: the manager only asks the box to close, and the entry leaves open_
 * when the box sends CLOSE_BOX. The back key of ScreenManager is off while open_ has entries.
 */
#include "com/manager/BoxManager.h"

#include <algorithm>

#include "com/display/ui/box/BoxBase.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "com/manager/LoadUIManager.h"
#include "com/manager/ScreenManager.h"
#include "com/vo/GameVO.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/ui/EmptySprite.h"
#include "talb/myTools/util/DrawShape.h"

namespace com::manager {

using display::ui::box::BoxBase;
using event::MyEvent;
using event::MyEventDispatcher;
using event::vo::ShowBoxEventVO;
using talb::myTools::pools::ObjectPool;
using talb::myTools::ui::EmptySprite;

namespace {
std::shared_ptr<BoxManager>& instance() {
    static std::shared_ptr<BoxManager> one;
    return one;
}
} // namespace

std::shared_ptr<BoxManager> BoxManager::I() {
    if (!instance()) instance() = std::make_shared<BoxManager>();
    return instance();
}

void BoxManager::destory() { instance().reset(); }

BoxManager::BoxManager() {
    auto bus = MyEventDispatcher::I();
    bus->addEventListener(MyEvent::SHOW_BOX, rt::Listener(this, &BoxManager::onShowBox));
    bus->addEventListener(MyEvent::HIDE_BOX, rt::Listener(this, &BoxManager::onHideBox));
    bus->addEventListener(MyEvent::KEY_BACK_DOWN, rt::Listener(this, &BoxManager::onHideBox), false, 1);
}

BoxManager::~BoxManager() {
    auto bus = MyEventDispatcher::I();
    bus->removeEventListener(MyEvent::SHOW_BOX, rt::Listener(this, &BoxManager::onShowBox));
    bus->removeEventListener(MyEvent::HIDE_BOX, rt::Listener(this, &BoxManager::onHideBox));
    bus->removeEventListener(MyEvent::KEY_BACK_DOWN, rt::Listener(this, &BoxManager::onHideBox));
    // The layer can keep open boxes alive after the manager has gone, so they must not call back
    // into it.
    for (auto& box : open_) box->removeEventListener(BoxBase::CLOSE_BOX, rt::Listener(this, &BoxManager::onBoxClosed));
}

std::shared_ptr<BoxBase> BoxManager::currentBox() const { return open_.empty() ? nullptr : open_.back(); }

void BoxManager::onShowBox(rt::Event& event) {
    auto* e = dynamic_cast<MyEvent*>(&event);
    // Another event type, or a payload that is not a ShowBoxEventVO, is ignored. This check also
    // lets show() use its payload without testing it again.
    auto vo = e ? e->data.as<ShowBoxEventVO>() : nullptr;
    if (!vo) return;
    auto registry = LoadUIManager::I();
    // A screen class would be taken out of its pool and lost.
    if (registry->isBound(vo->boxClass) && !vo->boxClass->isSubclassOf(BoxBase::staticClass())) return;
    // The handler runs before showUI returns, so capturing this is enough. The failure handler is
    // empty: an unbound class opens no box.
    registry->showUI(vo->boxClass, [this, cls = vo->boxClass](const rt::Value& payload) { show(cls, payload); }, {},
                     e->data);
}

void BoxManager::show(rt::ClassRef cls, const rt::Value& payload) {
    auto vo = payload.as<ShowBoxEventVO>();
    // The class's one instance is open (maybe inside another box): it goes at once and opens again
    // with the new data, since the pool would make a second one without a skin.
    if (auto shown = std::dynamic_pointer_cast<BoxBase>(LoadUIManager::I()->instanceOf(cls)); shown && shown->parent())
        shown->dispose();
    auto box = std::dynamic_pointer_cast<BoxBase>(ObjectPool::getObject(cls));
    if (!box || !container) return;
    // The newest box goes to the end and so becomes the current one.
    open_.push_back(box);
    // Without a point the box goes to (1024, 768), the middle of the 2048 x 1536 cover drawn
    // below.
    const rt::Point at = vo->point.value_or(rt::Point(CENTER_X, CENTER_Y));
    box->setX(at.x);
    box->setY(at.y);
    container->addChild(box);
    box->showBoxEffect(vo->tween);
    if (vo->black) {
        auto cover = ObjectPool::getObject<EmptySprite>();
        talb::myTools::util::DrawShape::drawRectangle(*cover, 0, 0, 2048, 1536, COVER_ALPHA);
        // The box gets a reference to its own cover, so each open box has a separate one.
        box->black = cover;
        if (blackLayer) blackLayer->addChild(cover);
    }
    // Data goes in before initFun, so the box can use it there; with null data setData is not
    // called at all.
    if (!vo->data.isNullish()) box->setData(vo->data);
    box->initFun();
    box->addEventListener(BoxBase::CLOSE_BOX, rt::Listener(this, &BoxManager::onBoxClosed));
    ScreenManager::I()->useBackKey = false;
}

void BoxManager::onHideBox(rt::Event& event) {
    auto* e = dynamic_cast<MyEvent*>(&event);
    // A payload on the event means close without the tween; no payload, or an event of another
    // type, means close with it.
    closeCurrent(!e || e->data.isNullish());
}

// Closes the top box alone and leaves open_ as it is; onBoxClosed takes the entry out once the box
// reports back.
void BoxManager::closeCurrent(bool tween) {
    auto box = currentBox();
    if (!box) return;
    vo::GameVO::I()->curr_box = true;
    box->close(tween);
}

void BoxManager::onBoxClosed(rt::Event& event) {
    auto box = event.targetAs<BoxBase>();
    if (!box) return;
    box->removeEventListener(BoxBase::CLOSE_BOX, rt::Listener(this, &BoxManager::onBoxClosed));
    // Erased by identity, not popped, since a lower box may close first. With A and B open, A
    // closing leaves B and the back key stays off; B closing then empties the list and turns it
    // on.
    std::erase(open_, box);
    if (open_.empty()) ScreenManager::I()->useBackKey = true;
}

} // namespace com::manager
