/*
 * Puts a PainMain canvas under the skin's parts and lays a loaded reference picture over it.
 * setData() has to come before initFun(), which reads keyArr to decide whether there is a picture
 * to load. At most one load is held in loader_; its completion ends in onReference(), while
 * onBack() and destory() drop it through stopReference().
 */
#include "com/display/ui/painter/UIDrawing.h"

#include "com/display/ui/shoping/Shop_SeCai.h"
#include "com/event/MyEvent.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "com/vo/GameVO.h"
#include "display/MouseEvent.h"

namespace com::display::ui::painter {

RT_DEFINE_CLASS(UIDrawing, "com.display.ui.painter::UIDrawing", base::UISubLevel)
COM_DEFINE_SKINNED(UIDrawing)

UIDrawing::UIDrawing(const rt::ui::Skin& skin) : UISubLevel(skin) {
    bind({{"backbtn", backbtn},
          {"bi", bi},
          {"gouwuche", gouwuche},
          {"tiezhi", tiezhi},
          {"baocun", baocun},
          {"shangchuan", shangchuan},
          {"bar", bar}});
    if (backbtn) backbtn->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIDrawing::onBack));
}

UIDrawing::~UIDrawing() = default;

std::shared_ptr<rt::DisplayObjectContainer> UIDrawing::skinContent() const {
    return contentAs<rt::DisplayObjectContainer>();
}

void UIDrawing::setData(const rt::Value& value) {
    UISubLevel::setData(value);
    const rt::Value list = value["keyArr"];
    // Anything but an array leaves the list empty, and initFun() then loads no reference.
    keyArr = list.isArray() ? list.asArray() : rt::Array();
}

void UIDrawing::initFun() {
    auto content = skinContent();
    if (!content) return;
    painMain_ = std::make_shared<PainMain>();
    // Index 0 keeps the canvas below the skin's own parts, so the buttons stay on top of it.
    content->addChildAt(painMain_, 0);
    // The tools that act; the others are parts of the picture only.
    if (bi) bi->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIDrawing::onBi));
    if (gouwuche) gouwuche->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIDrawing::onCart));
    if (keyArr.empty()) return;
    // The loading sign goes on here and off in onReference(), once the picture is placed.
    vo::GameVO::I()->loadingMC(true);
    // Drops a load from an earlier showing, so that only the newest one can answer.
    stopReference();
    loader_ = std::make_shared<rt::Loader>();
    loader_->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &UIDrawing::onReference));
    loader_->load(rt::URLRequest(keyArr.get(keyArr.size() - 1)["ThumbImage"].toString()));
}

void UIDrawing::onReference(rt::Event&) {
    auto picture = loader_ ? loader_->bitmap() : nullptr;
    auto content = skinContent();
    // The picture pointer taken above outlives the loader, so the loader can go now.
    loader_.reset();
    if (!picture || !content) return;
    auto reference = std::make_shared<rt::Bitmap>(picture->bitmapData(), rt::PixelSnapping::AUTO, true);
    // With the width of 2048 set below, the right edge lies at -1834 + 2048 = 214, so a strip of
    // 214 units shows right of the content's origin.
    reference->setX(REFERENCE_X);
    reference->setY(0);
    reference->setWidth(2048);
    reference->setHeight(1536);
    // Over the canvas and over the pictures of earlier showings.
    int index = painMain_ && painMain_->parentPtr() == content.get() ? content->getChildIndex(painMain_.get()) + 1 : 0;
    // With the canvas at 0 the index starts at 1; an earlier reference at 1 raises it to 2.
    // Pictures no longer in this content are skipped, as they have no index in it.
    for (const auto& earlier : references_)
        if (earlier->parentPtr() == content.get()) index = std::max(index, content->getChildIndex(earlier.get()) + 1);
    content->addChildAt(reference, index);
    references_.push_back(reference);
    vo::GameVO::I()->loadingMC(false);
}

void UIDrawing::stopReference() {
    if (!loader_) return;
    // The listener comes off first, so a dropped load can't reach onReference(); close() is called
    // just for a load still running.
    loader_->contentLoaderInfo()->removeEventListener(rt::Event::COMPLETE, rt::Listener(this, &UIDrawing::onReference));
    if (loader_->loading()) loader_->close();
    loader_.reset();
}

void UIDrawing::onBi(rt::Event&) {
    // Each tap opens a new stroke layer; after onBack() there is no painter and the tap does
    // nothing.
    if (painMain_) painMain_->createBi();
}

void UIDrawing::onCart(rt::Event&) {
    dispatch(event::MyEvent::SHOW_BOX, std::make_shared<event::vo::ShowBoxEventVO>(
                                           shoping::Shop_SeCai::staticClass(), 3, rt::Point{434, 219}, true, false));
}

void UIDrawing::onBack(rt::Event&) {
    // A reference picture still on its way is not wanted any more.
    stopReference();
    if (painMain_) {
        painMain_->clean();
        if (auto p = painMain_->parent()) p->removeChild(painMain_);
        painMain_.reset();
    }
    // Sent last, when the load and the painter are already gone.
    dispatch(event::MyEvent::PREV_UI);
}

void UIDrawing::destory() {
    if (destoryed()) return;
    stopReference();
    // After onBack() the painter is null, so its canvas is not cleaned a second time.
    if (painMain_) painMain_->clean();
    if (backbtn) backbtn->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIDrawing::onBack));
    if (bi) bi->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIDrawing::onBi));
    if (gouwuche) gouwuche->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIDrawing::onCart));
    UISubLevel::destory();
}

} // namespace com::display::ui::painter
