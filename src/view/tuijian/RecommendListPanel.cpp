/*
 * Fills a scrolling grid in two rounds of events from one shared manager. createChildren
 * subscribes onData and asks for the list; the answer whose type starts with "data" makes onData
 * ask for the pictures, and a later event that carries a picture's index puts that picture in its
 * cell and redraws the white ground. A tap is matched back to its app by the index in the tapped
 * object's name. release ends the subscriptions, since the manager is not owned by the panel.
 */
#include "view/tuijian/RecommendListPanel.h"

#include "common/AllTemplete.h"
#include "common/TempleteEvent.h"
#include "device/CommonExtension.h"
#include "display/MouseEvent.h"
#include "templete/ModuleRequest.h"
#include "view/ModuleText.h"
#include "view/about/AboutComponent.h"

namespace view::tuijian {

RT_DEFINE_CLASS(RecommendListPanel, "view.tuijian::RecommendListPanel", common::BaseSprite)

namespace {
const std::shared_ptr<templete::TuijianListTemplete>& manager() {
    return common::AllTemplete::instance()->tuijianlistMgr;
}
} // namespace

RecommendListPanel::RecommendListPanel() = default;
RecommendListPanel::~RecommendListPanel() = default;

void RecommendListPanel::createChildren() {
    listcontains = std::make_shared<rt::Sprite>();
    draggableContainer = std::make_shared<common::DraggableVerticalContainerExtends>(0, 0xFFFFFF, true, 0, 0, 10, 10);
    draggableContainer->pageListeners(true);
    draggableContainer->setWidth(AREA_WIDTH);
    draggableContainer->setHeight(AREA_HEIGHT);
    addChild(draggableContainer);
    draggableContainer->addChild(listcontains);
    // Subscribed before the request, so an event sent while the request is still being made is not
    // missed.
    manager()->addEventListener(manager()->EVTcomplete, rt::Listener(this, &RecommendListPanel::onData));
    requestdata();
    addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &RecommendListPanel::onTap));
}

void RecommendListPanel::requestdata() {
    manager()->requestrecommentData(view::about::AboutComponent::APP_ID, view::about::AboutComponent::APPLE_ID,
                                    templete::ModuleRequest::languageCode());
}

void RecommendListPanel::resizedraggableContainer() {
    if (draggableContainer) draggableContainer->refreshView(false);
    // The white ground covers what the panel holds now; measured without the old ground.
    graphics().clear();
    const rt::Rectangle r = getBounds(this);
    graphics().beginFill(0xFFFFFF, 1);
    graphics().drawRect(0, 0, r.right(), r.bottom());
    graphics().endFill();
}

void RecommendListPanel::onData(rt::Event& event) {
    auto* e = dynamic_cast<common::TempleteEvent*>(&event);
    if (!e || !listcontains) return;
    if (e->completetype.rfind("data", 0) == 0) {
        manager()->requestImages();
        return;
    }
    const int index = ModuleText::indexAfter(e->completetype, templete::TuijianListTemplete::IMAGE);
    auto image = index >= 0 ? manager()->getImageByIndex(index) : nullptr;
    if (!image) return;
    // Even indexes go to the left column, odd ones to the right. vspace is the gap between columns
    // and hspace the one between rows: a 400 x 200 picture at index 3 lands at x = 1 * (115 + 400)
    // = 515 and y = 1 * (45 + 200) = 245.
    image->setX((index % 2) * (vspace + image->width()));
    image->setY((index / 2) * (hspace + image->height()));
    listcontains->addChild(image);
    resizedraggableContainer();
}

void RecommendListPanel::onTap(rt::Event& event) {
    auto target = event.targetAs<rt::DisplayObject>();
    if (!target) return;
    const int index = ModuleText::indexAfter(target->name(), templete::TuijianListTemplete::IMAGE);
    auto app = index >= 0 ? manager()->getDataByIndex(index) : nullptr;
    // An app whose address is just # opens nothing.
    if (!app || app->AppUrl == "#") return;
    rt::CommonExtension().openURL(app->AppUrl);
}

void RecommendListPanel::release() {
    removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &RecommendListPanel::onTap));
    manager()->removeEventListener(manager()->EVTcomplete, rt::Listener(this, &RecommendListPanel::onData));
    if (draggableContainer) {
        draggableContainer->pageListeners(false);
        // The list is taken out and emptied while both pointers are still set; they are dropped
        // only below.
        if (listcontains && listcontains->parent()) draggableContainer->removeChild(listcontains);
        if (listcontains) listcontains->removeChildren();
    }
    draggableContainer = nullptr;
    listcontains = nullptr;
    graphics().clear();
    BaseSprite::release();
}

} // namespace view::tuijian
