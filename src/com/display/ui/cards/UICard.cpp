/*
 * Runs a card whose behaviour depends on its skin: a tap on a grid candidate sends a snapshot of
 * it, a tap on any other card only names its position. The record goes in first through
 * initImageVars or initTaoxin, and initImage then shows the thumbnail, with the avatar and badge
 * following once it is there. The heart sits in TopLayer, hidden until show, and posts a praise
 * whose answer updates the record, the count and the heart. Preview and dimming work on top of
 * that, and de_fun drops the layers so that late pictures find nowhere to go.
 */
#include "com/display/ui/cards/UICard.h"

#include <algorithm>
#include <cmath>

#include "com/display/ui/Account.h"
#include "com/display/ui/AccountRequest.h"
#include "com/event/MyEvent.h"
#include "com/manager/GameSoundManager.h"
#include "com/manager/aniManager/AniManager.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/DrawingRecord.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "display/Matrix.h"
#include "display/MouseEvent.h"
#include "jorvTools/debug/DebugText.h"
#include "ui/Skins.h"

namespace com::display::ui::cards {

RT_DEFINE_CLASS(UICard, "com.display.ui.cards::UICard", CardBase)
COM_DEFINE_SKINNED(UICard)

using vo::DrawingRecord;

std::string UICard::SKIPPED_AVATAR = "TarnibCommunity/userhead/default.png";

namespace {

// Praises outlive their cards: a late answer still pays its gold.
AccountRequest& praiseRequests() {
    static AccountRequest requests;
    return requests;
}

void pictureFailed(const char* what) { jorvTools::debug::DebugText::I().print(std::string("UICard: ") + what + " failed"); }

} // namespace

UICard::UICard(const rt::ui::Skin& skin) : CardBase(skin) {
    bind({{"_meng", _meng}, {"_taoxin", _taoxin}, {"_head", _head}, {"_head_zhezhao", _head_zhezhao}});
    if (_meng) _meng->setVisible(false);
    if (_head && _head_zhezhao) _head->setMask(_head_zhezhao);
    // The card's own size, before any picture is added to it.
    const auto b = getBounds(this);
    cardW_ = b.width;
    cardH_ = b.height;
    ImageLayer = std::make_shared<rt::Sprite>();
    TopLayer = std::make_shared<rt::Sprite>();
    _ruxuan = std::make_shared<rt::Sprite>();
    addChild(ImageLayer);
    addChild(TopLayer);
    armTap();
}

UICard::~UICard() = default;

bool UICard::isCandidate() const { return skinName() == GRID_SKIN; }

// The same picture gets one entry per parent: "a.png" with ParentId 12 becomes "a.png12", and with
// ParentId 0 it becomes "a.pngnoparent". initImage uses this one string both to look up and to
// save, so the two cannot drift apart.
std::string UICard::cacheKey(const rt::Value& record) {
    const rt::Value parent = record["ParentId"];
    const bool none = parent.isNullish() || parent.looseEquals(rt::Value(0));
    return record["ThumbImage"].toString() + (none ? std::string(NO_PARENT) : parent.toString());
}

void UICard::initImageVars(const rt::Value& record, std::optional<rt::Point> size) {
    if (!record.isUndefined()) key = record;
    if (size) imageObj = size;
    // loadAvatar does nothing without headImage, and this is where it is made, so a record with an
    // avatar has to pass through here before initImage() runs. The index is 0 for an empty holder
    // and otherwise 1, just above the first child.
    if (_head && !headImage && key.isRecord() && DrawingRecord::hasAvatar(key)) {
        headImage = std::make_shared<rt::Sprite>();
        _head->addChildAt(headImage, std::min(1, _head->numChildren()));
    }
}

void UICard::initImage(const rt::Value& item) {
    initImageVars(item);
    initImage();
}

void UICard::initImage() {
    if (!key.isRecord() || isClose) return;
    const std::string cached = cacheKey(key);
    const auto& cache = vo::GameVO::I()->imageDictionary();
    // A disposed or empty entry is treated as a miss, so the picture is downloaded again and the
    // entry saved anew under the same key.
    if (auto hit = cache.find(cached); hit != cache.end() && hit->second && hit->second->bitmapData() &&
                                       !hit->second->bitmapData()->disposed()) {
        showThumbnail(hit->second->bitmapData());
        afterThumbnail();
        return;
    }
    loadPicture(key["ThumbImage"].toString(), [this, cached](const std::shared_ptr<rt::Bitmap>& picture) {
        // On failure nothing is cached, and the avatar and badge are not started either, because
        // both hang on afterThumbnail.
        if (!picture || !picture->bitmapData()) {
            pictureFailed("thumbnail");
            return;
        }
        // After de_fun there is no ImageLayer, and a late picture is dropped before it is kept or
        // cached.
        if (!ImageLayer) return;
        loader_content = picture;
        showThumbnail(picture->bitmapData());
        afterThumbnail();
        vo::GameVO::I()->saveImageDictionary(cached, picture);
    });
}

void UICard::showThumbnail(const std::shared_ptr<rt::BitmapData>& pixels) {
    // The pixels may be the cache's: the card shows them in a bitmap of its own.
    auto view = std::make_shared<rt::Bitmap>(pixels, rt::PixelSnapping::AUTO, true);
    // Only this card's bitmap is scaled, so the same cached pixels can be shown at another size
    // elsewhere. The size has to be set before the thumbnail arrives; it is not applied to one
    // already shown.
    if (imageObj) {
        view->setWidth(imageObj->x);
        view->setHeight(imageObj->y);
    }
    ImageLayer->addChild(view);
}

void UICard::afterThumbnail() {
    loadAvatar();
    // Added after the thumbnail so that the badge lies over it. The ruxuan flag is read at this
    // moment, whereas the badge's own picture may arrive earlier or later, since loadRuXuan fills
    // the _ruxuan sprite whether or not it has been placed.
    if (ruxuan && _ruxuan) ImageLayer->addChild(_ruxuan);
}

void UICard::loadAvatar() {
    if (!_head || !headImage || !DrawingRecord::hasAvatar(key)) return;
    const std::string url = key["Avatar"].toString();
    // The address may come relative or with the server root in front, so both forms are compared.
    if (url == SKIPPED_AVATAR || url == util::GlobalConstants::SERVER_ROOT + SKIPPED_AVATAR) return;
    loadPicture(url, [this](const std::shared_ptr<rt::Bitmap>& picture) {
        if (!picture || !picture->bitmapData()) {
            pictureFailed("avatar");
            return;
        }
        if (!_head || !headImage) return;
        headImage->addChild(stretchedOver(*picture, *_head));
    });
}

void UICard::loadRuXuan(const std::string& url) {
    loadPicture(url, [this](const std::shared_ptr<rt::Bitmap>& picture) {
        if (!picture || !picture->bitmapData()) {
            pictureFailed("badge");
            return;
        }
        if (_ruxuan) _ruxuan->addChild(std::make_shared<rt::Bitmap>(picture->bitmapData()));
    });
}

// --- count and heart -------------------------------------------------------------------------

void UICard::initTaoxin(const rt::Value& item) {
    key = item;
    if (_taoxin)
        if (auto txt = std::dynamic_pointer_cast<rt::TextField>(_taoxin->getChildByName("_txt")))
            txt->setText(key["PraiseTotal"].toString());
    const rt::Value state = key["Praise_state"];
    // A state of -1 means no heart: the count is written, but no listener is added and no clip is
    // made. Any other value gets a heart, full and locked for 1, empty for the rest.
    if (state.looseEquals(rt::Value(-1))) return;
    // The flag keeps a second initTaoxin from adding the listener again, and de_fun reads it to
    // know whether there is one to remove.
    if (!heartArmed_ && TopLayer) {
        heartArmed_ = true;
        TopLayer->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &UICard::onHeartDown));
    }
    // The heart starts out of sight; for a candidate, onTap brings it up with show().
    hide();
    if (!heart) {
        heart = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create("ui_praise"));
        if (heart) TopLayer->addChild(heart);
    }
    if (state.looseEquals(rt::Value(1))) {
        setHeart(2);
        isCanClickPraise = false;
    } else {
        setHeart(1);
    }
}

void UICard::setHeart(int frame) {
    if (!heart) return;
    if (auto xin = std::dynamic_pointer_cast<rt::MovieClip>(heart->getChildByName("_xin"))) xin->gotoAndStop(frame);
}

int UICard::heartFrame() const {
    if (!heart) return 0;
    auto xin = std::dynamic_pointer_cast<rt::MovieClip>(heart->getChildByName("_xin"));
    return xin ? xin->currentFrame() : 0;
}

void UICard::show() {
    if (TopLayer) TopLayer->setVisible(true);
}

void UICard::hide() {
    if (TopLayer) TopLayer->setVisible(false);
}

void UICard::onHeartDown(rt::Event&) { pressHeart(); }

void UICard::pressHeart() {
    if (!heartArmed_ || !isCanClickPraise || !key.isRecord()) return;
    manager::GameSoundManager::I()->play("good");
    // The id goes to GlobalConstants before praiseURL() is read below, as that call takes no id
    // itself.
    util::GlobalConstants::setPRAISE(key["Id"].toString());
    std::weak_ptr<UICard> self = sharedAs<UICard>();
    auto answer = [self](const std::string& text) {
        const rt::Value decoded = DrawingRecord::decode(text);
        if (!decoded.isRecord() || !decoded["ok"].looseEquals(rt::Value(1))) return;
        // The gold is the user's, whatever became of the card.
        const double gold = decoded["gold_reward"].toNumber();
        // The amount is stored as it comes, not added to the old one. Zero, or an amount that does
        // not read as a number, pays nothing and plays no animation.
        if (gold != 0 && !std::isnan(gold)) {
            vo::UserVO::I()->gold_reward = gold;
            manager::aniManager::AniManager::I()->playGoldWithNum(gold);
        }
        auto card = self.lock();
        if (!card || card->destoryed() || card->isClose) return;
        card->praiseAnswer(text);
    };
    // A failed request changes nothing on the card, so the heart can be pressed again.
    praiseRequests().post(util::GlobalConstants::praiseURL(), Account::getCommonUrl(), answer, [](const std::string&) {});
}

void UICard::praiseAnswer(const std::string& text) {
    const rt::Value decoded = DrawingRecord::decode(text);
    const double state = decoded["praise_state"].toNumber();
    // An answer can be ok and still carry no praise_state, or 0; the record, count and heart then
    // stay as they are.
    if (state == 0 || std::isnan(state)) return;
    if (key.isRecord()) {
        auto record = key.asRecord();
        // 1 is the value that initTaoxin reads as already praised, so showing this record again
        // gives a full, locked heart.
        record.set("Praise_state", 1);
        record.set("PraiseTotal", key["PraiseTotal"].toNumber() + 1);
    }
    if (_taoxin)
        if (auto txt = std::dynamic_pointer_cast<rt::TextField>(_taoxin->getChildByName("_txt"))) {
            // The box is counted up from its own text: "7" becomes "8", and text that is not a
            // number counts as 0 and becomes "1".
            const double shown = rt::Value(txt->text()).toNumber();
            txt->setText(rt::Value((std::isnan(shown) ? 0 : shown) + 1).toString());
        }
    setHeart(2);
    isCanClickPraise = false;
}

// --- taps and the snapshot -------------------------------------------------------------------

void UICard::onTap() {
    if (!isCandidate()) {
        dispatch(event::MyEvent::SEQUENCER_UI, rt::Record{{"ID", ID}, {"maxID", maxID}});
        return;
    }
    // Handlers of the events below may let go of the card or tear it down. The shared pointer
    // keeps it alive to the end of this method, and the destoryed() test after the first event
    // stops work on a dead card.
    auto self = sharedAs<UICard>();
    dispatch(event::MyEvent::RESET_CARD_CLICK_EVENT);
    if (destoryed()) return;
    // The order counts: disarming after RESET_CARD_CLICK_EVENT leaves this card's tap off whatever
    // the handlers did to it, and show() after HIDE_XIN leaves this card's heart visible.
    disarmTap();
    if (isCanCloneBit) sendSnapshot();
    dispatch(event::MyEvent::HIDE_XIN);
    show();
}

void UICard::sendSnapshot() {
    // The badge, the count and the heart must not be in the picture. Their visibility is
    // remembered first, so a part that was already hidden stays hidden after the drawing.
    const bool badge = _ruxuan && _ruxuan->visible(), count = _taoxin && _taoxin->visible(),
               top = TopLayer && TopLayer->visible();
    if (_ruxuan) _ruxuan->setVisible(false);
    if (_taoxin) _taoxin->setVisible(false);
    if (TopLayer) TopLayer->setVisible(false);
    // Fractions are cut off, so 120.8 gives 120 pixels, and a card measured as 0 still gets a
    // bitmap of one pixel.
    const int w = std::max(1, int(cardW_)), h = std::max(1, int(cardH_));
    auto snapshot = std::make_shared<rt::BitmapData>(w, h, true, 0);
    rt::Matrix m;
    // Shifts the drawing one pixel left and up: the card's point (1, 1) lands on (0, 0) of the
    // snapshot.
    m.translate(-1, -1);
    snapshot->draw(*this, m);
    if (_ruxuan) _ruxuan->setVisible(badge);
    if (_taoxin) _taoxin->setVisible(count);
    if (TopLayer) TopLayer->setVisible(top);
    rt::Record payload{{"image", snapshot},
                       {"stageX", pressStage().x},
                       {"stageY", pressStage().y},
                       {"ruxuan", ruxuan},
                       {"key", key}};
    // The field is left out when the thumbnail came from the cache, so a handler cannot count on
    // it.
    if (loader_content) payload.set("oriImage", loader_content);
    dispatch(event::MyEvent::CARD_CLONE_EVENT, payload);
}

// --- preview and dimming ---------------------------------------------------------------------

void UICard::addCardBit(const std::shared_ptr<rt::Bitmap>& picture) {
    // The old preview goes before the test for null, so passing no picture simply clears it.
    removeCardBit();
    if (!picture) return;
    crossLayer = std::make_shared<rt::Sprite>();
    crossLayer->setY(1);
    picture->setX(0);
    picture->setY(0);
    // These sizes were measured at construction, so the thumbnail added later does not affect
    // them. A size of 0 would squash the picture to nothing, so it then keeps its own.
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
    freeLayer(crossLayer);
    crossLayer.reset();
}

void UICard::removeCardBit() { disposeCross(); }

void UICard::onMengceng() {
    dimmed_ = true;
    if (_meng) {
        _meng->setVisible(true);
        // Adding a child again moves it to the top of its parent, which puts the cover over its
        // siblings.
        if (auto parent = _meng->parent()) parent->addChild(_meng);
    }
    setMouseEnabled(false);
    // Both switches are needed: mouseEnabled covers the card itself, mouseChildren the heart and
    // the other parts inside it.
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

void UICard::de_fun() {
    if (destoryed()) return;
    unloadPictures();
    closeLoad();
    freeLayer(headImage);
    headImage.reset();
    freeLayer(_ruxuan);
    _ruxuan.reset();
    imageObj.reset();
    key = rt::Value();
    disarmTap();
    // The listener has to come off while TopLayer still exists, as the pointer is reset below.
    if (heartArmed_ && TopLayer) TopLayer->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &UICard::onHeartDown));
    heartArmed_ = false;
    // A thumbnail from the cache stays in the cache; the card only lets its bitmap go.
    if (ImageLayer) {
        ImageLayer->removeChildren();
        if (ImageLayer->parentPtr()) removeChild(ImageLayer);
        ImageLayer.reset();
    }
    if (TopLayer) {
        TopLayer->removeChildren();
        if (TopLayer->parentPtr()) removeChild(TopLayer);
        TopLayer.reset();
    }
    heart.reset();
    disposeCross();
    removeChildren();
    if (_head) _head->setMask(nullptr);
    destory();
}

} // namespace com::display::ui::cards
