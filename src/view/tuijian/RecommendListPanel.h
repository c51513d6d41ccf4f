#pragma once
// The recommended apps: a vertically scrolling grid of their pictures, two to a row, on a white
// ground; a tap on a picture opens the app's address in the browser.
//
// Data: tuijianlistMgr of AllTemplete (the list once per run, the pictures at every build).
#include <memory>

#include "common/BaseSprite.h"
#include "common/DraggableVerticalContainerExtends.h"
#include "display/Sprite.h"

namespace view::tuijian {

class RecommendListPanel : public common::BaseSprite {
    RT_CLASS(RecommendListPanel)
public:
    static constexpr double AREA_WIDTH = 1133, AREA_HEIGHT = 529;

    std::shared_ptr<common::DraggableVerticalContainerExtends> draggableContainer;
    std::shared_ptr<rt::Sprite> listcontains;
    int vspace = 115;
    int hspace = 45;

    RecommendListPanel();
    ~RecommendListPanel() override;

    void createChildren() override;
    void requestdata();
    void resizedraggableContainer();
    void release() override;

private:
    void onData(rt::Event& event);
    void onTap(rt::Event& event);
};

} // namespace view::tuijian
