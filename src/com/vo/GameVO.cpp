/*
 * Keeps one shared state object for the screens and runs its input lock and image cache.
 * loadingMC(true) shows the clip, closes input and starts the timer; loadingMC(false) undoes that,
 * called either by a screen or by onLoadingTimer when the time is up.
 */
#include "com/vo/GameVO.h"

#include "com/manager/EffectManager.h"
#include "com/vo/AppVO.h"
#include "olbrek/framework/animotion/BmpMC.h"
#include "talb/myTools/util/UIUtil.h"
#include "ui/Skins.h"

namespace com::vo {

namespace {
std::shared_ptr<GameVO>& slot() {
    static std::shared_ptr<GameVO> instance;
    return instance;
}

// Null, or an object that is no MovieClip, is left alone, so callers need not check what the skin
// gave them.
void playClip(const std::shared_ptr<rt::DisplayObject>& clip, bool play) {
    if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(clip)) {
        if (play) mc->play();
        else mc->stop();
    }
}
} // namespace

std::shared_ptr<GameVO> GameVO::I() {
    if (!slot()) slot() = std::make_shared<GameVO>();
    return slot();
}

// Whoever still holds the old object keeps it alive, with state separate from that of the next
// one.
void GameVO::de_obj() { slot().reset(); }

GameVO::GameVO()
    : loadingClip_(rt::ui::Skins::create("loadingSmall")),
      loadingTimer_(std::make_shared<rt::Timer>(LOADING_LOCK_MS)),
      timerListener_(this, &GameVO::onLoadingTimer) {}

// loadingTimer() hands the timer out, so it may outlive this object and must not keep a listener
// pointing at it.
GameVO::~GameVO() { loadingTimer_->removeEventListener(rt::TimerEvent::TIMER, timerListener_); }

void GameVO::loadingMC(bool on) {
    if (on) {
        if (loadingClip_) {
            loadingClip_->setX(AppVO::STAGE_WIDTH / 2.0);
            loadingClip_->setY(AppVO::STAGE_HEIGHT / 2.0);
            if (auto layer = manager::EffectManager::I()->container) layer->addChild(loadingClip_);
            playClip(loadingClip_, true);
        }
        // Input is closed even when there is no clip to show.
        if (AppVO::ROOT) talb::myTools::util::UIUtil::close(AppVO::ROOT);
        loadingTimer_->addEventListener(rt::TimerEvent::TIMER, timerListener_);
        // A second call does not extend the lock: on at 0 ms and again at 3000 ms still ends at
        // 5000 ms.
        if (!loadingTimer_->running()) loadingTimer_->start();
        return;
    }
    if (loadingClip_) {
        if (auto parent = loadingClip_->parent()) {
            parent->removeChild(loadingClip_);
            playClip(loadingClip_, false);
        }
    }
    if (AppVO::ROOT) talb::myTools::util::UIUtil::open(AppVO::ROOT);
    // Without the reset, a lock ended at 1000 ms and taken again at 4000 ms would already end at
    // 5000 ms.
    loadingTimer_->reset();
}

void GameVO::onLoadingTimer(rt::Event&) {
    loadingTimer_->removeEventListener(rt::TimerEvent::TIMER, timerListener_);
    loadingMC(false);
}

void GameVO::saveImageDictionary(const std::string& keyUrl, const std::shared_ptr<rt::Bitmap>& image) {
    images_[keyUrl] = image;
    // This counts calls, not entries: storing under the same key again counts too. The 1001st call
    // empties the map, including the image just stored.
    if (++insertions_ <= IMAGE_CACHE_LIMIT) return;
    insertions_ = 0;
    // Views show the cached bitmap objects themselves, so the flush only forgets them: freeing
    // their pixels would blank whatever is still on screen. Pixels go when the last holder does.
    images_.clear();
}

std::shared_ptr<rt::DisplayObject> GameVO::getwhilee() {
    if (!whileEffect_) {
        // If the skin gives no clip, the next read tries again.
        whileEffect_ = rt::ui::Skins::create("while_effect");
        if (whileEffect_) whileEffect_->setAlpha(0);
    }
    playClip(whileEffect_, false);
    return whileEffect_;
}

} // namespace com::vo
