/*
 * Shows the manager's text first and its icons after it, both driven by the same completion event.
 * createChildren subscribes and then requests; a completetype that starts with "data" fills the
 * text and asks for the icons, and one made of the icon prefix and an index places that icon. A
 * tap goes from the target's name through the same index to the link. release removes both
 * listeners and drops the children.
 */
#include "view/about/AboutComponent.h"

#include "common/AllTemplete.h"
#include "common/TempleteEvent.h"
#include "device/CommonExtension.h"
#include "display/MouseEvent.h"
#include "templete/ModuleRequest.h"
#include "view/ModuleText.h"

namespace view::about {

RT_DEFINE_CLASS(AboutComponent, "view.about::AboutComponent", common::BaseSprite)

namespace {
const std::shared_ptr<templete::AboutTemplete>& manager() { return common::AllTemplete::instance()->aboutDataMgr; }
} // namespace

AboutComponent::AboutComponent() = default;
AboutComponent::~AboutComponent() = default;

void AboutComponent::createChildren() {
    txt = ModuleText::make(AREA_WIDTH, 0x000000);
    draggableContainer = std::make_shared<common::DraggableVerticalContainerExtends>(0, 0xFFFFFF, true, 0, 0, 10, 10);
    draggableContainer->pageListeners(true);
    draggableContainer->setX(AREA_X);
    draggableContainer->setY(AREA_Y);
    draggableContainer->setWidth(AREA_WIDTH);
    draggableContainer->setHeight(AREA_HEIGHT);
    addChild(draggableContainer);
    draggableContainer->addChild(txt);

    listcontains = std::make_shared<common::BaseSprite>();
    listcontains->setX(ICONS_X);
    listcontains->setY(ICONS_Y);
    addChild(listcontains);

    // Subscribed before the request, so an answer given during the call itself would still be
    // heard.
    manager()->addEventListener(manager()->EVTcomplete, rt::Listener(this, &AboutComponent::onData));
    requestdata();
    addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &AboutComponent::onTap));
}

void AboutComponent::requestdata() {
    manager()->requestAboutData(APP_ID, APPLE_ID, templete::ModuleRequest::languageCode());
}

void AboutComponent::resizedraggableContainer() {
    if (draggableContainer) draggableContainer->refreshView(false);
}

void AboutComponent::onData(rt::Event& event) {
    auto* e = dynamic_cast<common::TempleteEvent*>(&event);
    if (!e || !txt) return;
    if (e->completetype.rfind("data", 0) == 0) {
        txt->setText(manager()->info());
        // The text field grows with its text, so the scrolling area has to measure its content
        // again.
        resizedraggableContainer();
        manager()->requestIcons();
        return;
    }
    const int index = ModuleText::indexAfter(e->completetype, templete::AboutTemplete::ICON);
    auto icon = index >= 0 ? manager()->getIconByIndex(index) : nullptr;
    if (!icon || !listcontains) return;
    // vspace parts the columns and hspace the rows. Index 5 goes to column 1, row 1: with both
    // gaps at 40 that is x = 40 + width, y = 40 + height. The step uses this icon's own size, so
    // the grid is even only for icons of equal size.
    icon->setX((index % 4) * (vspace + icon->width()));
    icon->setY((index / 4) * (hspace + icon->height()));
    listcontains->addChild(icon);
}

void AboutComponent::onTap(rt::Event& event) {
    auto target = event.targetAs<rt::DisplayObject>();
    if (!target) return;
    const int index = ModuleText::indexAfter(target->name(), templete::AboutTemplete::ICON);
    auto link = index >= 0 ? manager()->getDataByIndex(index) : nullptr;
    // A record whose address is "#" is shown but opens nothing.
    if (!link || link->RedirectUrl == "#") return;
    rt::CommonExtension().openURL(link->RedirectUrl);
}

void AboutComponent::release() {
    removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &AboutComponent::onTap));
    manager()->removeEventListener(manager()->EVTcomplete, rt::Listener(this, &AboutComponent::onData));
    if (draggableContainer) {
        if (draggableContainer->parent()) removeChild(draggableContainer);
        if (txt && txt->parent()) draggableContainer->removeChild(txt);
        draggableContainer->pageListeners(false);
    }
    // Dropped only after the listeners are gone and the container is emptied, since the steps
    // above still need these pointers.
    draggableContainer = nullptr;
    txt = nullptr;
    listcontains = nullptr;
    BaseSprite::release();
}

} // namespace view::about
