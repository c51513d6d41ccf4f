/*
 * Turns four bus events into screen changes on the window layer. Each handler checks the request
 * first; then leave() parks the current screen in old_ and showUI() has the registry make the new
 * one. ready() puts that on the layer and starts its entrance, and entranceEnded() disposes the
 * old one. busy_ is true from the start of showUI() until the entrance ends or the change is
 * refused, and the handlers drop events meanwhile. history_ holds classes, not instances, with the
 * latest at the back.
 */
#include "com/manager/ScreenManager.h"

#include "com/display/ui/base/UISubLevel.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/manager/GameSoundManager.h"
#include "com/manager/LoadUIManager.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/util/UIUtil.h"

namespace com::manager {

using display::ui::base::UISubLevel;
using event::MyEvent;
using event::MyEventDispatcher;
using event::vo::ShowUIEventVO;

namespace {

std::shared_ptr<ScreenManager>& instance() {
    static std::shared_ptr<ScreenManager> one;
    return one;
}

std::shared_ptr<ShowUIEventVO> payload(rt::Event& event) {
    auto* e = dynamic_cast<MyEvent*>(&event);
    return e ? e->data.as<ShowUIEventVO>() : nullptr;
}

} // namespace

std::shared_ptr<ScreenManager> ScreenManager::I() {
    if (!instance()) instance() = std::make_shared<ScreenManager>();
    return instance();
}

// The bus listeners go in the destructor, so they stay for as long as some caller still holds the
// pointer from I().
void ScreenManager::destory() { instance().reset(); }

ScreenManager::ScreenManager() {
    auto bus = MyEventDispatcher::I();
    bus->addEventListener(MyEvent::SHOW_MUST_UI, rt::Listener(this, &ScreenManager::onShowMustUI));
    bus->addEventListener(MyEvent::NEXT_UI, rt::Listener(this, &ScreenManager::onNextUI));
    bus->addEventListener(MyEvent::PREV_UI, rt::Listener(this, &ScreenManager::onPrevUI));
    bus->addEventListener(MyEvent::JUMP_UI, rt::Listener(this, &ScreenManager::onJumpUI));
}

ScreenManager::~ScreenManager() {
    auto bus = MyEventDispatcher::I();
    bus->removeEventListener(MyEvent::SHOW_MUST_UI, rt::Listener(this, &ScreenManager::onShowMustUI));
    bus->removeEventListener(MyEvent::NEXT_UI, rt::Listener(this, &ScreenManager::onNextUI));
    bus->removeEventListener(MyEvent::PREV_UI, rt::Listener(this, &ScreenManager::onPrevUI));
    bus->removeEventListener(MyEvent::JUMP_UI, rt::Listener(this, &ScreenManager::onJumpUI));
}

std::shared_ptr<UISubLevel> ScreenManager::curUI() const {
    if (!content || content->numChildren() == 0) return nullptr;
    // The last child is the topmost one; if it is no UISubLevel the result is null, as for an
    // empty layer.
    return std::dynamic_pointer_cast<UISubLevel>(content->getChildAt(content->numChildren() - 1));
}

// Checked before the current screen is touched, so a refused request leaves it as it was.
bool ScreenManager::canShow(rt::ClassRef cls) const {
    auto registry = LoadUIManager::I();
    if (!registry->isBound(cls)) {
        registry->showUI(cls); // prints the refusal
        return false;
    }
    // Boxes are bound in the same registry, so being bound is not enough: a class outside
    // UISubLevel is refused here without a printed line.
    return cls->isSubclassOf(UISubLevel::staticClass());
}

// The pool would hand out a second instance without a skin: the one on display takes the data
// and runs initFun again instead, without a motion or a snapshot.
bool ScreenManager::showAgain(rt::ClassRef cls, const rt::Value& data) {
    auto current = curUI();
    if (!current || rt::classOf(*current) != cls) return false;
    if (data.toBoolean()) current->setData(data);
    current->initFun();
    return true;
}

void ScreenManager::leave(const std::shared_ptr<UISubLevel>& current) {
    old_ = current;
    current->hide();
}

void ScreenManager::onShowMustUI(rt::Event& event) {
    auto vo = payload(event);
    if (busy_ || !vo) return;
    auto current = curUI();
    if (current && rt::isInstanceOf(current.get(), vo->uiClass)) return;
    if (!canShow(vo->uiClass)) return;
    if (current) {
        history_.push_back(rt::classOf(*current));
        leave(current);
    }
    showUI(vo->uiClass, vo->showType, vo->data);
}

void ScreenManager::onNextUI(rt::Event& event) {
    auto vo = payload(event);
    if (busy_ || !vo || !canShow(vo->uiClass)) return;
    auto current = curUI();
    if (current) {
        // Pushed ahead of showAgain(), so a request for the class on display also adds a step
        // back. With A shown, NEXT_UI for B leaves history_ as [A], and PREV_UI takes A off again.
        history_.push_back(rt::classOf(*current));
        if (showAgain(vo->uiClass, vo->data)) return;
        leave(current);
    }
    showUI(vo->uiClass, vo->showType, vo->data);
}

void ScreenManager::onPrevUI(rt::Event&) {
    // The class is tested while still in history_, so a refusal keeps the entry for a later try.
    if (busy_ || history_.empty() || !canShow(history_.back())) return;
    rt::ClassRef cls = history_.back();
    history_.pop_back();
    if (showAgain(cls, {})) return;
    if (auto current = curUI()) leave(current);
    showUI(cls, -1);
}

void ScreenManager::onJumpUI(rt::Event& event) {
    auto vo = payload(event);
    if (busy_ || !vo) return;
    auto current = curUI();
    if (current && rt::isInstanceOf(current.get(), vo->uiClass)) return;
    if (!canShow(vo->uiClass)) return;
    history_.clear();
    if (current) leave(current);
    showUI(vo->uiClass, vo->showType, vo->data);
}

void ScreenManager::showUI(rt::ClassRef cls, int showType, const rt::Value& data) {
    busy_ = true;
    bool readied = false;
    // The handler runs before this call returns, which is what makes capturing the local readied
    // by reference valid.
    LoadUIManager::I()->showUI(
        cls,
        [this, cls, showType, data, &readied](const rt::Value&) { readied = ready(cls, showType, data); },
        {}, rt::Array{rt::Value(cls), showType, data});
    if (readied) return;
    // Refused: nothing changes, the old screen takes input again.
    busy_ = false;
    if (old_) talb::myTools::util::UIUtil::open(old_);
    old_ = nullptr;
}

bool ScreenManager::ready(rt::ClassRef cls, int showType, const rt::Value& data) {
    // Every refusal has to come before addChild(), since showUI() then only reopens the old screen
    // and removes nothing.
    if (!content) return false;
    auto screen = std::dynamic_pointer_cast<UISubLevel>(talb::myTools::pools::ObjectPool::getObject(cls));
    if (!screen) return false;
    content->addChild(screen);
    if (old_) {
        if (showType != -1) {
            // The snapshot is taken ahead of doHide(), while the old screen is still up, and goes
            // to index 0 so that the new screen's own parts cover it. Going back passes -1 and
            // gets none.
            screen->removeBitmap();
            auto pixels = std::make_shared<rt::BitmapData>(SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT, true, 0xFFFFFFFF);
            pixels->draw(*old_);
            screen->bg_bit = std::make_shared<rt::Bitmap>(pixels);
            screen->addChildAt(screen->bg_bit, 0);
        }
        old_->doHide(showType);
        GameSoundManager::I()->play("click");
    }
    // The entrance may outlast this manager, for instance after destory(); the token stops the
    // callback from touching a dead object.
    std::weak_ptr<void> life = lifeToken();
    screen->show(showType, [this, life] {
        if (!life.expired()) entranceEnded();
    });
    if (data.toBoolean()) screen->setData(data);
    screen->initFun();
    return true;
}

void ScreenManager::entranceEnded() {
    busy_ = false;
    if (old_) {
        // old_ is emptied before dispose(), so anything dispose() triggers already finds the
        // change finished.
        auto old = std::move(old_);
        old_ = nullptr;
        old->dispose();
    }
}

} // namespace com::manager
