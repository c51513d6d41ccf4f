#include "com/manager/aniManager/AniManager.h"

#include "com/manager/EffectManager.h"
#include "com/manager/GameSoundManager.h"
#include "com/vo/GameVO.h"
#include "core/Value.h"
#include "display/TextField.h"
#include "olbrek/framework/animotion/BmpMC.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "ui/Skins.h"

namespace com::manager::aniManager {

using olbrek::framework::animotion::BmpMC;
using olbrek::framework::animotion::BmpPlayer;

namespace {

std::shared_ptr<AniManager>& instance() {
    static std::shared_ptr<AniManager> one;
    return one;
}

// The action that ends an effect at its last frame: off the display (which pools it, as it
// returns itself automatically), then disposed, which takes it out of the pool again.
rt::Function endAt(const std::shared_ptr<BmpMC>& clip, bool freePixels) {
    std::weak_ptr<BmpMC> weak = clip;
    return rt::Function([weak, freePixels](const rt::Args&) -> rt::Value {
        auto c = weak.lock();
        if (!c) return {};
        if (auto p = c->parent()) p->removeChild(c);
        c->dispose(freePixels);
        return {};
    });
}

void show(const std::shared_ptr<BmpMC>& clip, double x, double y) {
    clip->setX(x);
    clip->setY(y);
    if (auto layer = EffectManager::I()->container) layer->addChild(clip);
}

} // namespace

std::shared_ptr<AniManager> AniManager::I() {
    if (!instance()) instance() = std::make_shared<AniManager>();
    return instance();
}

void AniManager::destory() { instance().reset(); }

AniManager::AniManager() : blackLayer(EffectManager::I()->blackLayer) {}

std::shared_ptr<rt::MovieClip> AniManager::makeGoldClip(double num) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(rt::ui::Skins::create("gold_mcc"));
    if (!clip) return nullptr;
    if (auto mc = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip->getChildByName("mc")))
        if (auto txt = std::dynamic_pointer_cast<rt::TextField>(mc->getChildByName("txt")))
            txt->setText("+" + rt::numberToString(num));
    return clip;
}

void AniManager::playGoldWithNum(double num, double x, double y) {
    GameSoundManager::I()->play("money");
    if (x == USE_DEFAULT) x = DEFAULT_X;
    if (y == USE_DEFAULT) y = DEFAULT_Y;
    auto vector = makeGoldClip(num);
    if (!vector) return;
    // The named child "mc" is one instance on every frame, so each rendered frame shows the text.
    auto clip = BmpPlayer::Instance().buildFromMC(vector, true);
    clip->setAutoReturn(true);
    clip->addFrameAction(endAt(clip, true), clip->totalFrames());
    show(clip, x, y);
}

void AniManager::playGold(double x, double y) {
    const auto& pool = vo::GameVO::I()->assesPool;
    auto found = pool.find("gold_mcc");
    if (found == pool.end() || !found->second) return;
    const auto& tpl = found->second;
    auto clip = BmpPlayer::Instance().borrowMC(tpl, true);
    clip->setAutoReturn(true);
    // The frames are the template's: this copy lets go of its share only.
    clip->addFrameAction(endAt(clip, false), clip->totalFrames(), std::nullopt, true);
    show(clip, x, y);
}

} // namespace com::manager::aniManager
