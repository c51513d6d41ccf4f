/*
 * Keeps at most one looping spinner clip, borrowed from the player's pool and put on the effect
 * layer. playLoading and stopLoading share loading_ as the mark of what is shown, and loop_ as the
 * action that keeps it turning.
 */
#include "com/manager/AniEffectManager.h"

#include "com/manager/EffectManager.h"
#include "com/vo/GameVO.h"
#include "olbrek/framework/animotion/BmpMC.h"
#include "olbrek/framework/animotion/BmpPlayer.h"

namespace com::manager {

using olbrek::framework::animotion::BmpPlayer;

namespace {
std::shared_ptr<AniEffectManager>& instance() {
    static std::shared_ptr<AniEffectManager> one;
    return one;
}
} // namespace

std::shared_ptr<AniEffectManager> AniEffectManager::I() {
    if (!instance()) instance() = std::make_shared<AniEffectManager>();
    return instance();
}

// The spinner is stopped first because its frame action holds a bare pointer to this manager; left
// on the layer, it would call into a destroyed object.
void AniEffectManager::destory() {
    if (instance()) instance()->stopLoading();
    instance().reset();
}

AniEffectManager::AniEffectManager() {
    loop_ = rt::Function([this](const rt::Args&) -> rt::Value {
        if (loading_) loading_->gotoAndPlay(1);
        return {};
    });
}

AniEffectManager::~AniEffectManager() = default;

void AniEffectManager::playLoading(double x, double y) {
    // The manager keeps one spinner: a second one would be left spinning for ever.
    stopLoading();
    const auto& pool = vo::GameVO::I()->assesPool;
    auto found = pool.find(LOADING_CLIP);
    if (found == pool.end() || !found->second) return;
    auto clip = BmpPlayer::Instance().borrowMC(found->second, true);
    clip->setAutoReturn(true);
    // Without this action on the last frame the clip would not go back to frame 1.
    clip->addFrameAction(loop_, clip->totalFrames());
    clip->setX(x);
    clip->setY(y);
    loading_ = clip;
    if (auto layer = EffectManager::I()->container) layer->addChild(clip);
}

void AniEffectManager::stopLoading() {
    if (!loading_) return;
    // The local copy keeps the clip alive through the removal, while loading_ is already null.
    auto clip = std::move(loading_);
    loading_ = nullptr;
    clip->removeFrameAction(loop_, clip->totalFrames());
    if (auto parent = clip->parent()) parent->removeChild(clip);
}

} // namespace com::manager
