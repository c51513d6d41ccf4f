/*
 * Answers SHOW_EFFECT by taking an effect of the requested class from the object pool, placing it,
 * giving it its data, starting it and adding it to a container. The manager keeps no list of
 * running effects.
 */
#include "com/manager/EffectManager.h"

#include "com/display/effect/AEffect.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowEffectEventVO.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/ui/EmptySprite.h"
#include "talb/myTools/util/DrawShape.h"

namespace com::manager {

using display::effect::AEffect;
using event::MyEvent;
using event::vo::ShowEffectEventVO;
using talb::myTools::pools::ObjectPool;

std::shared_ptr<EffectManager> EffectManager::I() {
    static const std::shared_ptr<EffectManager> instance = std::make_shared<EffectManager>();
    return instance;
}

EffectManager::EffectManager() {
    event::MyEventDispatcher::I()->addEventListener(MyEvent::SHOW_EFFECT,
                                                    rt::Listener(this, &EffectManager::onShowEffect));
}

EffectManager::~EffectManager() {
    event::MyEventDispatcher::I()->removeEventListener(MyEvent::SHOW_EFFECT,
                                                       rt::Listener(this, &EffectManager::onShowEffect));
}

void EffectManager::onShowEffect(rt::Event& event) {
    auto* e = dynamic_cast<MyEvent*>(&event);
    auto vo = e ? e->data.as<ShowEffectEventVO>() : nullptr;
    // The class is checked before the pool is touched, so an object that is not an effect is not
    // taken out and dropped.
    if (!vo || !vo->effectClass || !vo->effectClass->isSubclassOf(AEffect::staticClass())) return;
    std::shared_ptr<rt::DisplayObjectContainer> target = vo->container;
    // The event's own container wins; the effect layer is the fallback, and with neither nothing
    // is shown.
    if (!target) target = container;
    if (!target) return;
    auto effect = std::dynamic_pointer_cast<AEffect>(ObjectPool::getObject(vo->effectClass));
    if (!effect) return;
    // Without a point the effect appears at the pointer, measured in the target's own coordinates,
    // since it becomes a child of that target.
    const rt::Point at = vo->point.value_or(rt::Point(target->mouseX(), target->mouseY()));
    effect->setX(at.x);
    effect->setY(at.y);
    if (vo->black) {
        // Invisible, but it takes the taps meant for the screens.
        auto cover = ObjectPool::getObject<talb::myTools::ui::EmptySprite>();
        talb::myTools::util::DrawShape::drawRectangle(*cover, 0, 0, 2048, 1536, 0);
        effect->black = cover;
        if (blackLayer) blackLayer->addChild(cover);
    }
    if (!vo->data.isNullish()) effect->setData(vo->data);
    // The data must be set by now, because the effect starts here. It also starts before it has
    // been added to the target, so startEffect must not count on that parent.
    effect->startEffect(vo->effectType);
    target->addChild(effect);
}

} // namespace com::manager
