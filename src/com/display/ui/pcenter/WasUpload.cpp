/*
 * Shows the uploads as a grid of cards and lets a toggle clip switch it into a share mode. The
 * toggle's frame is the only record of the mode: a click on frame 1 covers and closes the cards, a
 * click on another frame uncovers and opens them. shareArr holds the overlays in place, so
 * cleanShare can undo the mode from the toggle as well as from beforeClean. A tap on an overlay
 * stores a picture of the card in GameVO and then dispatches the request for the share box.
 */
#include "com/display/ui/pcenter/WasUpload.h"

#include <cmath>

#include "com/display/ui/box/share/ShareBox.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/GameVO.h"
#include "display/BitmapData.h"
#include "display/MouseEvent.h"
#include "talb/myTools/util/UIUtil.h"
#include "ui/Skins.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(WasUpload, "com.display.ui.pcenter::WasUpload", CenterGrid)

using util::GlobalConstants;

WasUpload::WasUpload(const std::shared_ptr<rt::DisplayObjectContainer>& layer, const std::shared_ptr<rt::MovieClip>& toggle)
    : CenterGrid(layer), share_up(toggle) {
    // Called in this body because a virtual call from the base constructor would not reach the
    // overrides of this class.
    start();
    if (share_up) {
        share_up->setVisible(true);
        share_up->gotoAndStop(1);
        share_up->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &WasUpload::onToggle));
    }
}

// clean() runs here while the object is still a WasUpload; after this body virtual calls no longer
// reach its beforeClean.
WasUpload::~WasUpload() { clean(); }

std::string WasUpload::pageURL(int page) const {
    // perdrawUrl() takes no page, so the number must be put into GlobalConstants just before it is
    // asked.
    GlobalConstants::setPerDRAW(std::to_string(page));
    return GlobalConstants::perdrawUrl();
}

void WasUpload::onToggle(rt::Event&) {
    if (!share_up) return;
    if (share_up->currentFrame() == 1) {
        share_up->gotoAndStop(2);
        for (const auto& block : dir_arrPage)
            for (const auto& card : block) {
                auto overlay = rt::ui::Skins::create(OVERLAY);
                if (!overlay) continue;
                shareArr.push_back(overlay);
                card->addChild(overlay);
                card->close();
                overlay->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &WasUpload::shapeHandler));
            }
        return;
    }
    cleanShare();
    for (const auto& block : dir_arrPage)
        for (const auto& card : block) card->open();
    if (cs) talb::myTools::util::UIUtil::open(cs);
    share_up->gotoAndStop(1);
}

void WasUpload::shapeHandler(rt::Event& event) {
    auto overlay = event.currentTargetAs<rt::DisplayObject>();
    if (!overlay) return;
    auto card = std::dynamic_pointer_cast<cards::CollectCard>(overlay->parent());
    if (!card) return;
    // Hidden during the draw so that the picture shows the card without its overlay, and shown
    // again before the box is requested.
    overlay->setVisible(false);
    // Sides are cut to whole pixels, 200.7 to 200; a side under one pixel gives 0 and skips the
    // snapshot.
    const int w = int(std::floor(card->width())), h = int(std::floor(card->height()));
    if (w > 0 && h > 0) {
        auto shot = std::make_shared<rt::BitmapData>(w, h, true, 0xFFFFFFFF);
        shot->draw(*card);
        vo::GameVO::I()->saveJietu = shot;
    }
    overlay->setVisible(true);
    event::MyEvent e(event::MyEvent::SHOW_BOX,
                     rt::Value(std::make_shared<event::vo::ShowBoxEventVO>(box::share::ShareBox::staticClass(), card->drawID,
                                                                           rt::Point(1024, 768))));
    event::MyEventDispatcher::I()->dispatchEvent(e);
}

void WasUpload::cleanShare() {
    for (const auto& overlay : shareArr) {
        overlay->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &WasUpload::shapeHandler));
        // An overlay that has already lost its parent is only dropped from the list.
        if (auto p = overlay->parent()) p->removeChild(overlay);
    }
    shareArr.clear();
}

void WasUpload::beforeClean() {
    if (share_up) {
        share_up->setVisible(false);
        share_up->gotoAndStop(1);
        share_up->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &WasUpload::onToggle));
    }
    cleanShare();
}

} // namespace com::display::ui::pcenter
