#include "com/display/ui/cards/UICard.h"

#include "com/event/MyEvent.h"
#include "com/vo/GameVO.h"

namespace com::display::ui::cards {

RT_DEFINE_CLASS(UICard, "com.display.ui.cards::UICard", CardBase)
COM_DEFINE_SKINNED(UICard)

UICard::UICard(const rt::ui::Skin& skin) : CardBase(skin) {
    bind({{"_meng", _meng}});
    if (_meng) _meng->setVisible(false);
    // The card's own size, before any picture is added to it.
    const auto b = getBounds(this);
    cardW_ = b.width;
    cardH_ = b.height;
    ImageLayer = std::make_shared<rt::Sprite>();
    addChild(ImageLayer);
    armTap();
}

UICard::~UICard() = default;

std::string UICard::cacheKey(const rt::Value& record) {
    const rt::Value parent = record["ParentId"];
    const bool none = parent.isNullish() || parent.looseEquals(rt::Value(0));
    return record["ThumbImage"].toString() + (none ? std::string(NO_PARENT) : parent.toString());
}

void UICard::initImageVars(const rt::Value& record, std::optional<rt::Point> size) {
    if (!record.isUndefined()) key = record;
    if (size) imageObj = size;
}

void UICard::initImage(const rt::Value& item) {
    initImageVars(item);
    initImage();
}

void UICard::initImage() {
    if (!key.isRecord()) return;
    const std::string cached = cacheKey(key);
    const auto& cache = vo::GameVO::I()->imageDictionary();
    if (auto hit = cache.find(cached); hit != cache.end() && hit->second && hit->second->bitmapData() &&
                                       !hit->second->bitmapData()->disposed()) {
        showThumbnail(hit->second->bitmapData());
        return;
    }
    loadPicture(key["ThumbImage"].toString(), [this, cached](const std::shared_ptr<rt::Bitmap>& picture) {
        if (!picture || !picture->bitmapData() || !ImageLayer) return;
        loader_content = picture;
        showThumbnail(picture->bitmapData());
        vo::GameVO::I()->saveImageDictionary(cached, picture);
    });
}

void UICard::showThumbnail(const std::shared_ptr<rt::BitmapData>& pixels) {
    auto view = std::make_shared<rt::Bitmap>(pixels, rt::PixelSnapping::AUTO, true);
    if (imageObj) {
        view->setWidth(imageObj->x);
        view->setHeight(imageObj->y);
    }
    ImageLayer->addChild(view);
}

void UICard::addCardBit(const std::shared_ptr<rt::Bitmap>& picture) {
    removeCardBit();
    if (!picture) return;
    crossLayer = std::make_shared<rt::Sprite>();
    crossLayer->setY(1);
    picture->setX(0);
    picture->setY(0);
    if (cardW_ > 0 && cardH_ > 0) {
        picture->setWidth(cardW_);
        picture->setHeight(cardH_);
    }
    crossLayer->addChild(picture);
    addChild(crossLayer);
    // The cover stays over the preview of a dimmed card.
    if (dimmed_ && _meng) addChild(_meng);
}

void UICard::disposeCross() {
    if (!crossLayer) return;
    for (int i = 0; i < crossLayer->numChildren(); ++i)
        if (auto b = std::dynamic_pointer_cast<rt::Bitmap>(crossLayer->getChildAt(i)))
            if (b->bitmapData() && !b->bitmapData()->disposed()) b->bitmapData()->dispose();
    crossLayer->removeChildren();
    if (crossLayer->parentPtr()) removeChild(crossLayer);
    crossLayer.reset();
}

void UICard::removeCardBit() { disposeCross(); }

void UICard::onMengceng() {
    dimmed_ = true;
    if (_meng) {
        _meng->setVisible(true);
        if (auto parent = _meng->parent()) parent->addChild(_meng);
    }
    setMouseEnabled(false);
    setMouseChildren(false);
}

void UICard::offMengceng() {
    dimmed_ = false;
    if (_meng) {
        _meng->setVisible(false);
        if (auto parent = _meng->parent()) parent->addChild(_meng);
    }
    setMouseEnabled(true);
    setMouseChildren(true);
}

void UICard::onTap() {
    dispatch(event::MyEvent::SEQUENCER_UI, rt::Record{{"ID", ID}, {"maxID", maxID}});
}

void UICard::de_fun() {
    if (destoryed()) return;
    unloadPictures();
    closeLoad();
    disarmTap();
    imageObj.reset();
    key = rt::Value();
    // A thumbnail from the cache stays in the cache; the card only lets its bitmap go.
    if (ImageLayer) {
        ImageLayer->removeChildren();
        if (ImageLayer->parentPtr()) removeChild(ImageLayer);
        ImageLayer.reset();
    }
    disposeCross();
    removeChildren();
    destory();
}

} // namespace com::display::ui::cards
