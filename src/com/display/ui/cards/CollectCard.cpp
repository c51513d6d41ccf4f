/*
 * Fills one card of a drawing grid and turns a tap on it into an event that opens the handscroll
 * viewer. initImage shows the thumbnail and then starts the avatar, while initTaoxin writes the
 * praise count and puts the avatar's layer in place. Both store the record in key, which the tap
 * handlers read later. de_fun takes it all down and drops the layers that the picture callbacks
 * test before drawing.
 */
#include "com/display/ui/cards/CollectCard.h"

#include "com/display/ui/Account.h"
#include "com/display/ui/theme/UIHandscrollView.h"
#include "com/event/MyEvent.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/util/GlobalConstants.h"
#include "com/util/LangUtil.h"
#include "com/vo/DrawingRecord.h"
#include "com/vo/GameVO.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace com::display::ui::cards {

RT_DEFINE_CLASS(CollectCard, "com.display.ui.cards::CollectCard", CardBase)
COM_DEFINE_SKINNED(CollectCard)

using vo::DrawingRecord;

CollectCard::CollectCard(const rt::ui::Skin& skin) : CardBase(skin) {
    bind({{"_head", _head}, {"_head_zhezhao", _head_zhezhao}, {"_taoxin", _taoxin}});
    ImageLayer = std::make_shared<rt::Sprite>();
    topLayer = std::make_shared<rt::Sprite>();
    _ruxuan = std::make_shared<rt::Sprite>();
    addChild(ImageLayer);
    addChild(topLayer);
    armTap();
    if (_head && _head_zhezhao) _head->setMask(_head_zhezhao);
}

CollectCard::~CollectCard() = default;

void CollectCard::loadRuXuan(const std::string& url) {
    loadPicture(url, [this](const std::shared_ptr<rt::Bitmap>& picture) {
        if (picture && _ruxuan) _ruxuan->addChild(std::make_shared<rt::Bitmap>(picture->bitmapData()));
    });
}

void CollectCard::initImage(const rt::Value& item) {
    key = item;
    const std::string url = key["ThumbImage"].toString();
    const auto& cache = vo::GameVO::I()->imageDictionary();
    // An entry counts only while its pixels are still there: a null or disposed one falls through
    // to the download, which stores a fresh picture under the same key. That key is the bare
    // address, whereas UICard adds the parent id in the same dictionary.
    if (auto hit = cache.find(url); hit != cache.end() && hit->second && hit->second->bitmapData() &&
                                    !hit->second->bitmapData()->disposed()) {
        showThumbnail(hit->second->bitmapData());
        loadAvatar();
        return;
    }
    loadPicture(url, [this, url](const std::shared_ptr<rt::Bitmap>& picture) {
        if (!picture || !picture->bitmapData() || !ImageLayer) return;
        showThumbnail(picture->bitmapData());
        vo::GameVO::I()->saveImageDictionary(url, picture);
        loadAvatar();
    });
}

void CollectCard::showThumbnail(const std::shared_ptr<rt::BitmapData>& pixels) {
    // The pixels are the cache's; the card shows them in a bitmap of its own.
    auto view = std::make_shared<rt::Bitmap>(pixels);
    view->setX(0);
    view->setY(0);
    ImageLayer->addChild(view);
}

void CollectCard::loadAvatar() {
    if (!_head || !DrawingRecord::hasAvatar(key)) return;
    loadPicture(key["Avatar"].toString(), [this](const std::shared_ptr<rt::Bitmap>& picture) {
        // headLayer_ is made by initTaoxin, so that call has to come before the avatar's picture
        // arrives; otherwise nothing is added.
        if (!picture || !_head || !headLayer_) return;
        headLayer_->addChild(stretchedOver(*picture, *_head));
    });
}

void CollectCard::initTaoxin(const rt::Value& item) {
    key = item;
    if (_taoxin)
        if (auto txt = std::dynamic_pointer_cast<rt::TextField>(_taoxin->getChildByName("_txt")))
            txt->setText(key["PraiseTotal"].toString());
    if (_head && DrawingRecord::hasAvatar(key)) {
        // The layer is made once and reused for a later record. The index is 0 in an empty holder
        // and 1 in one with children, since an index above the child count is not valid.
        if (!headLayer_) headLayer_ = std::make_shared<rt::Sprite>();
        // Over the holder's own first child.
        _head->addChildAt(headLayer_, std::min(1, _head->numChildren()));
    }
}

void CollectCard::onTap() {
    if (vo::GameVO::I()->currFace == "PersonCenter") {
        openChain();
        return;
    }
    // A list of one: total_qishu is 1 and ID 0 is the index of the only entry in keyArr, the same
    // pairing chainAnswer builds with n and n - 1.
    rt::Record payload{{"isC", false},
                       {"total_qishu", 1},
                       {"ID", 0},
                       {"keyArr", rt::Array{key}},
                       {"p", rt::Record{{"x", 300}, {"y", 200}}},
                       {"title", util::LangUtil::I()->COLLECT_THEME_STRING}};
    dispatch(event::MyEvent::NEXT_UI,
             std::make_shared<event::vo::ShowUIEventVO>(theme::UIHandscrollView::staticClass(), payload, 1));
}

void CollectCard::openChain() {
    // A record without an Id leaves drawID as it was, so a value set from outside, or the initial
    // 0, is sent.
    if (key.isRecord() && !key["Id"].isNullish()) drawID = key["Id"];
    // load receives the form's address, and a member outlasts this call where a local would not.
    chainForm_ = rt::URLVariables();
    chainForm_.set("drawing_id", drawID.toString());
    // The weak pointer keeps the request from holding the card alive and lets a late answer be
    // skipped.
    std::weak_ptr<CollectCard> self = sharedAs<CollectCard>();
    tavrin::framework::manager::Tavrin_Load::I().load(util::GlobalConstants::CHANG_JUAN, &chainForm_, nullptr,
                                                     [self](const rt::Value& answer) {
                                                         if (auto card = self.lock()) card->chainAnswer(answer);
                                                     });
}

void CollectCard::chainAnswer(const rt::Value& answer) {
    if (destoryed()) return;
    const rt::Value decoded = DrawingRecord::decode(answer);
    if (!decoded.isRecord()) return;
    if (!decoded["ok"].looseEquals(rt::Value(1))) {
        Account::I().toast(decoded["message"].toString());
        return;
    }
    const rt::Value records = DrawingRecord::okRecords(decoded);
    // An empty chain has no link to open the viewer on.
    if (!records.isArray() || records.asArray().empty()) return;
    // The viewer opens on the last record: five records give total_qishu 5 and ID 4. The check
    // above rules out n = 0, for which n - 1 would be no index.
    const auto n = records.asArray().size();
    rt::Record payload{{"isC", false},
                       {"total_qishu", n},
                       {"ID", n - 1},
                       {"keyArr", records},
                       {"title", decoded["theme_title"]}};
    dispatch(event::MyEvent::NEXT_UI,
             std::make_shared<event::vo::ShowUIEventVO>(theme::UIHandscrollView::staticClass(), payload, 1));
}

void CollectCard::de_fun() {
    // The body runs once: after destory() below, a second call returns here.
    if (destoryed()) return;
    unloadPictures();
    closeLoad();
    freeLayer(headLayer_);
    freeLayer(_ruxuan);
    headLayer_.reset();
    _ruxuan.reset();
    if (bitmapData && !bitmapData->disposed()) bitmapData->dispose();
    disarmTap();
    key = rt::Value();
    // The thumbnail's pixels belong to the shared cache: only the card's own bitmap goes.
    if (ImageLayer) {
        ImageLayer->removeChildren();
        removeChild(ImageLayer);
        ImageLayer.reset();
    }
    if (topLayer) {
        topLayer->removeChildren();
        removeChild(topLayer);
        topLayer.reset();
    }
    if (_head) _head->setMask(nullptr);
    removeChildren();
    destory();
}

} // namespace com::display::ui::cards
