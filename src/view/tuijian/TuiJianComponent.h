#pragma once
// The recommended-apps page, the first page of the parents' centre: the banner carousel at the
// top and the grid of recommended apps below it.
#include <memory>

#include "common/BaseSprite.h"
#include "view/tuijian/MarqueeBannerPanel.h"
#include "view/tuijian/RecommendListPanel.h"

namespace view::tuijian {

class TuiJianComponent : public common::BaseSprite {
    RT_CLASS(TuiJianComponent)
public:
    static constexpr double MARQUEE_X = 485, MARQUEE_Y = 220;
    static constexpr double LIST_X = 520, LIST_Y = 910;

    std::shared_ptr<MarqueeBannerPanel> marqueePanel;
    std::shared_ptr<RecommendListPanel> recommentPanel;

    TuiJianComponent();
    ~TuiJianComponent() override;

    void createChildren() override;
    void release() override;
};

} // namespace view::tuijian
