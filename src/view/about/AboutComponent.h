#pragma once
// The about page: the about text in a scrolling area and, below it, a fixed block of link icons,
// four to a row; a tap on an icon opens its link's address in the browser.
//
// Data: aboutDataMgr of AllTemplete (the about text and links, once per run; the icons at every
// build). Server requests: through the manager only.
#include <memory>

#include "common/BaseSprite.h"
#include "common/DraggableVerticalContainerExtends.h"
#include "display/TextField.h"

namespace view::about {

class AboutComponent : public common::BaseSprite {
    RT_CLASS(AboutComponent)
public:
    // The application number sent as app_id by every request of the module.
    static inline int APP_ID = 801;
    // The store identifier sent as apple_id; the parents' centre sets the product's own.
    static constexpr int DEFAULT_APPLE_ID = 1000000801;
    static inline int APPLE_ID = DEFAULT_APPLE_ID;

    static constexpr double AREA_X = 266, AREA_Y = 388, AREA_WIDTH = 1564, AREA_HEIGHT = 675;
    static constexpr double ICONS_X = 390, ICONS_Y = 1162;

    std::shared_ptr<common::DraggableVerticalContainerExtends> draggableContainer;
    std::shared_ptr<rt::TextField> txt;
    std::shared_ptr<common::BaseSprite> listcontains;
    int vspace = 40;
    int hspace = 40;

    AboutComponent();
    ~AboutComponent() override;

    void createChildren() override;
    void requestdata();
    void resizedraggableContainer();
    void release() override;

private:
    void onData(rt::Event& event);
    void onTap(rt::Event& event);
};

} // namespace view::about
