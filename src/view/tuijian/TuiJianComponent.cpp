/*
 * Puts two panels at fixed places and takes them down again in one loop over their common base.
 */
#include "view/tuijian/TuiJianComponent.h"

namespace view::tuijian {

RT_DEFINE_CLASS(TuiJianComponent, "view.tuijian::TuiJianComponent", common::BaseSprite)

TuiJianComponent::TuiJianComponent() = default;
TuiJianComponent::~TuiJianComponent() = default;

void TuiJianComponent::createChildren() {
    marqueePanel = std::make_shared<MarqueeBannerPanel>();
    marqueePanel->setX(MARQUEE_X);
    marqueePanel->setY(MARQUEE_Y);
    addChild(marqueePanel);
    recommentPanel = std::make_shared<RecommendListPanel>();
    recommentPanel->setX(LIST_X);
    recommentPanel->setY(LIST_Y);
    addChild(recommentPanel);
}

// Each panel is released and detached while its member still owns it, so the raw pointers in the
// loop stay valid. A null panel is skipped, so a call before createChildren, or a second one, does
// nothing to the panels.
void TuiJianComponent::release() {
    for (common::BaseSprite* panel : {static_cast<common::BaseSprite*>(marqueePanel.get()),
                                      static_cast<common::BaseSprite*>(recommentPanel.get())}) {
        if (!panel) continue;
        panel->release();
        if (panel->parent()) removeChild(std::static_pointer_cast<rt::DisplayObject>(panel->shared_from_this()));
    }
    marqueePanel = nullptr;
    recommentPanel = nullptr;
    BaseSprite::release();
}

} // namespace view::tuijian
