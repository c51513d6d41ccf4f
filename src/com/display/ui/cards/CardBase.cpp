/*
 * Holds a card's picture loads and turns presses and releases into taps. Each load sits in loads_
 * with its callback until unloadPictures(), and finish() delivers success and failure alike. A tap
 * starts in onPress(), which listens on the stage for the release, and onRelease() decides whether
 * onTap() runs. destory() ends both parts before the base class is torn down.
 */
#include "com/display/ui/cards/CardBase.h"

#include <cmath>

#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "net/Events.h"

namespace com::display::ui::cards {

RT_DEFINE_CLASS(CardBase, "com.display.ui.cards::CardBase", base::UIBase)
COM_DEFINE_SKINNED(CardBase)

CardBase::CardBase(const rt::ui::Skin& skin) : UIBase(skin) {}
CardBase::~CardBase() = default;

void CardBase::destory() {
    if (destoryed()) return;
    // The release listener sits on the stage, not on the card, so it has to be taken off
    // explicitly.
    disarmTap();
    unloadPictures();
    if (bitmapData && !bitmapData->disposed()) bitmapData->dispose();
    UIBase::destory();
}

// --- picture loads ---------------------------------------------------------------------------

std::shared_ptr<rt::Loader> CardBase::loadPicture(const std::string& url, PictureDone done) {
    auto loader = std::make_shared<rt::Loader>();
    const auto& info = loader->contentLoaderInfo();
    info->addEventListener(rt::ProgressEvent::PROGRESS, rt::Listener(this, &CardBase::onProgress));
    info->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &CardBase::onLoaded));
    info->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &CardBase::onFailed));
    // Recorded before the transfer starts, so finish() can find the callback however early an
    // event arrives.
    loads_.push_back({loader, std::move(done)});
    loader->load(rt::URLRequest(url));
    return loader;
}

// Mirrors the three registrations in loadPicture(); a handler added there has to be removed here
// too.
void CardBase::removeHandlers(const std::shared_ptr<rt::Loader>& loader) {
    const auto& info = loader->contentLoaderInfo();
    info->removeEventListener(rt::ProgressEvent::PROGRESS, rt::Listener(this, &CardBase::onProgress));
    info->removeEventListener(rt::Event::COMPLETE, rt::Listener(this, &CardBase::onLoaded));
    info->removeEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &CardBase::onFailed));
}

void CardBase::unloadPictures() {
    for (auto& load : loads_) {
        // Handlers go first, so that unloading cannot call back into the card while the list is
        // being walked.
        removeHandlers(load.loader);
        load.loader->unload();
    }
    loads_.clear();
}

void CardBase::onProgress(rt::Event& e) {
    // closeLoad() only sets a flag, and this is where a running transfer notices it. The entry
    // stays in loads_, but its callback is not called.
    if (!isClose) return;
    auto info = e.currentTargetAs<rt::LoaderInfo>();
    auto loader = info ? info->loader() : nullptr;
    if (!loader) return;
    removeHandlers(loader);
    // close() throws when the transfer has just ended; the decoding may still be pending.
    if (loader->loading()) loader->close();
}

void CardBase::onLoaded(rt::Event& e) { finish(e, true); }
void CardBase::onFailed(rt::Event& e) { finish(e, false); }

void CardBase::finish(rt::Event& e, bool ok) {
    auto info = e.currentTargetAs<rt::LoaderInfo>();
    auto loader = info ? info->loader() : nullptr;
    if (!loader) return;
    removeHandlers(loader);
    PictureDone done;
    // The callback is copied out because it may itself start or unload pictures, which would
    // change loads_ while it runs.
    for (auto& load : loads_)
        if (load.loader == loader) done = load.done;
    // Raised even for a closed card, as the check for that comes after. BoxCard::visitAnswer()
    // reads the same flag and then skips its toast.
    if (!ok) {
        auto game = vo::GameVO::I();
        if (!game->tiping) game->tiping = true;
    }
    if (isClose || destoryed()) return;
    if (done) done(ok ? loader->bitmap() : nullptr);
}

// --- taps ------------------------------------------------------------------------------------

void CardBase::armTap() {
    // Arming twice still leaves a single press listener.
    if (tapArmed_) return;
    tapArmed_ = true;
    addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &CardBase::onPress));
}

void CardBase::disarmTap() {
    // Runs even when taps are not armed, so a press in progress cannot end as a tap.
    stopPress();
    if (!tapArmed_) return;
    tapArmed_ = false;
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &CardBase::onPress));
}

// Distances are measured in the root's units: with the root scaled by 2, a move of 16 on the stage
// counts as 8 and is within TAP_SLOP. Without a root on the stage, raw stage units are used.
rt::Point CardBase::screenPoint(double stageX, double stageY) const {
    // The app's root is the fitted design space; a list that moves the card does not move it.
    if (const auto& top = vo::AppVO::ROOT; top && top->stagePtr()) return top->globalToLocal({stageX, stageY});
    return {stageX, stageY};
}

void CardBase::onPress(rt::Event& e) {
    auto* me = dynamic_cast<rt::MouseEvent*>(&e);
    if (!me) return;
    // Drops an earlier press whose release never came, along with its listener.
    stopPress();
    auto stage = this->stage();
    if (!stage) return;
    pressed_ = true;
    pressStage_ = {me->stageX, me->stageY};
    pressLocal_ = globalToLocal(pressStage_);
    pressScreen_ = screenPoint(me->stageX, me->stageY);
    releaseSource_ = stage;
    // Any release ends the press, so a later release over the card without a press is no tap.
    stage->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &CardBase::onRelease));
}

void CardBase::stopPress() {
    pressed_ = false;
    // Uses the stage remembered at the press, since the card may have left it by now and stage()
    // would no longer find it.
    if (auto source = releaseSource_.lock())
        source->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &CardBase::onRelease));
    releaseSource_.reset();
}

void CardBase::onRelease(rt::Event& e) {
    auto* me = dynamic_cast<rt::MouseEvent*>(&e);
    // Read before stopPress() clears it.
    const bool wasPressed = pressed_;
    stopPress();
    if (!me || !wasPressed || !tapArmed_) return;
    auto target = std::dynamic_pointer_cast<rt::DisplayObject>(e.target());
    if (!target || (target.get() != this && !contains(target.get()))) return;
    const rt::Point now = screenPoint(me->stageX, me->stageY);
    // The limit is inclusive and applies to each axis alone: a move of 10 by 10 is still a tap, 11
    // by 0 is not.
    if (std::abs(now.x - pressScreen_.x) > TAP_SLOP || std::abs(now.y - pressScreen_.y) > TAP_SLOP) return;
    onTap();
}

std::shared_ptr<rt::Bitmap> CardBase::stretchedOver(const rt::Bitmap& picture, const rt::DisplayObject& holder) {
    auto out = std::make_shared<rt::Bitmap>(picture.bitmapData(), rt::PixelSnapping::AUTO, true);
    // The bounds are in the holder's own space and need not start at zero: a holder spanning -50
    // to 50 gets the bitmap at x -50, 100 wide. The pixels are shared with the given picture, not
    // copied.
    const rt::Rectangle box = holder.getBounds(&holder);
    out->setX(box.x);
    out->setY(box.y);
    out->setWidth(box.width);
    out->setHeight(box.height);
    return out;
}

// Only for layers that own their pixels, since other bitmaps showing them would lose them too.
// Direct children alone are looked at, and the disposed check covers two bitmaps sharing the same
// pixels.
void CardBase::freeLayer(const std::shared_ptr<rt::Sprite>& layer) {
    if (!layer) return;
    for (int i = 0; i < layer->numChildren(); ++i)
        if (auto b = std::dynamic_pointer_cast<rt::Bitmap>(layer->getChildAt(i)))
            if (b->bitmapData() && !b->bitmapData()->disposed()) b->bitmapData()->dispose();
    layer->removeChildren();
    if (auto p = layer->parent()) p->removeChild(layer);
}

} // namespace com::display::ui::cards
