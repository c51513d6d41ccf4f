#include "com/display/effect/AEffect.h"

#include "com/vo/GameVO.h"
#include "tween/Ease.h"

namespace com::display::effect {

using rt::tween::Timeline;
using rt::tween::Tween;

RT_DEFINE_CLASS(AEffect, "com.display.effect::AEffect", ui::base::UIBase)
COM_DEFINE_SKINNED(AEffect)

AEffect::AEffect(const rt::ui::Skin& skin) : UIBase(skin) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

AEffect::~AEffect() = default;

void AEffect::startEffect(int type) {
    auto self = sharedAs<AEffect>();
    auto done = [this] { dispose(); };
    switch (type) {
    case 1:
        setUseUpdate(true);
        if (auto clip = mc()) clip->gotoAndPlay(1);
        break;
    case 2: {
        setScaleX(0);
        setScaleY(0);
        auto timeline = Timeline::create({.onComplete = done, .owner = self});
        timeline->append(Tween::to(self, 0.5, {{"scaleX", 1}, {"scaleY", 1}}));
        timeline->append(std::vector<std::shared_ptr<rt::tween::Animation>>{
            Tween::to(self, 2, {{"alpha", 0}}), Tween::to(self, 2, {rt::tween::by("y", -100)})});
        animation_ = timeline;
        break;
    }
    case 3:
        setAlpha(1);
        animation_ = Tween::to(self, 3, {{"alpha", 0}}, {.delay = 1, .onComplete = done});
        break;
    case 4:
        setAlpha(0);
        animation_ = Tween::to(self, 0.4, {{"alpha", 1}}, {.onComplete = done});
        break;
    default:
        break;
    }
}

void AEffect::update() {
    auto clip = mc();
    if (!clip || clip->currentFrame() >= clip->totalFrames() - 2) dispose();
}

void AEffect::stopEffect() {
    // A kind still running must not dispose the pooled effect later.
    if (animation_) animation_->kill();
    animation_ = nullptr;
    if (auto clip = mc()) clip->stop();
}

void AEffect::freeBlack() {
    if (black) black->dispose();
    black = nullptr;
}

void AEffect::dispose() {
    vo::GameVO::I()->tiping = false;
    setUseUpdate(false);
    stopEffect();
    setAlpha(1);
    setScaleX(1);
    setScaleY(1);
    freeBlack();
    UIBase::dispose();
}

void AEffect::destory() {
    if (destoryed()) return;
    stopEffect();
    freeBlack();
    UIBase::destory();
}

} // namespace com::display::effect
