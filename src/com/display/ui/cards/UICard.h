#pragma once
// The card of the handscroll screen: a chain link of the strip (skin ui_Npercard), the strip's new
// slot (ui_newCard) or a candidate of the grid (ui_card). It shows the thumbnail from the shared
// cache or the network, the author's avatar, a badge, the praise count and heart, sends the praise,
// makes the snapshot that flies into the strip, shows such a picture as a preview and can be dimmed.
//
// Skin parts, each optional: _meng (the dimming cover, hidden at construction), _taoxin (the count
// box with its text _txt), _head (avatar holder), _head_zhezhao (its mask).
// Sends: SEQUENCER_UI ("切换场景") with {ID, maxID} on a tap of a strip card; a candidate's tap sends
// RESET_CARD_CLICK_EVENT, CARD_CLONE_EVENT (when isCanCloneBit) and HIDE_XIN. Request: the praise.
#include <memory>
#include <optional>
#include <string>

#include "com/display/ui/cards/CardBase.h"
#include "display/MovieClip.h"
#include "display/Point.h"
#include "display/Sprite.h"
#include "display/TextField.h"

namespace com::display::ui::cards {

class UICard : public CardBase {
    RT_CLASS(UICard)
public:
    static constexpr const char* GRID_SKIN = "ui_card";
    // Replaces a ParentId that is empty, 0 or absent in the cache key; no id is a word.
    static constexpr const char* NO_PARENT = "noparent";
    // The one avatar address that is never loaded (the server's stand-in head); a setting.
    static std::string SKIPPED_AVATAR;

    std::shared_ptr<rt::DisplayObject> _meng;
    std::shared_ptr<rt::MovieClip> _taoxin;
    std::shared_ptr<rt::MovieClip> _head;
    std::shared_ptr<rt::DisplayObject> _head_zhezhao;

    // Over the skin: the thumbnail with the badge, the heart, then the preview picture.
    std::shared_ptr<rt::Sprite> ImageLayer;
    std::shared_ptr<rt::Sprite> TopLayer;
    std::shared_ptr<rt::Sprite> crossLayer;
    std::shared_ptr<rt::Sprite> headImage;
    std::shared_ptr<rt::Sprite> _ruxuan;
    // The heart clip in TopLayer (ui_praise); its _xin shows frame 1 empty, 2 full.
    std::shared_ptr<rt::DisplayObjectContainer> heart;

    rt::Value key;
    bool ruxuan = false;
    int ID = 0;
    int maxID = -1;
    bool isCanClickPraise = true;
    // The size the thumbnail is stretched to; none keeps its own.
    std::optional<rt::Point> imageObj;
    // The thumbnail when this card downloaded it (none when it came from the cache).
    std::shared_ptr<rt::Bitmap> loader_content;

    explicit UICard(const rt::ui::Skin& skin = {});
    ~UICard() override;

    // Keeps what is given; what is left out stays as it was.
    void initImageVars(const rt::Value& record = {}, std::optional<rt::Point> size = std::nullopt);
    using CardBase::initImage;
    void initImage(const rt::Value& item) override;
    // Shows the kept record's thumbnail, from the cache or the network.
    void initImage();
    void initSizeImage() { initImage(); }
    void loadRuXuan(const std::string& url) override;
    void initTaoxin(const rt::Value& item) override;

    // One preview picture on top of the card, stretched to it; a new one replaces the last.
    void addCardBit(const std::shared_ptr<rt::Bitmap>& picture);
    void removeCardBit();
    bool hasCardBit() const { return static_cast<bool>(crossLayer); }
    // Dimmed: the cover shown on top and no input; undimmed: the cover hidden and input back.
    void onMengceng();
    void offMengceng();
    bool dimmed() const { return dimmed_; }

    // The heart layer.
    void show();
    void hide();
    void addListenerFun() { armTap(); }

    void de_fun();

    // The key of a record's thumbnail in GameVO.imageDictionary.
    static std::string cacheKey(const rt::Value& record);
    bool isCandidate() const;
    // The heart's frame: 0 without a heart, 1 empty, 2 full.
    int heartFrame() const;
    // For tests: presses the heart as a touch would.
    void pressHeart();

protected:
    void onTap() override;

private:
    void showThumbnail(const std::shared_ptr<rt::BitmapData>& pixels);
    void afterThumbnail();
    void loadAvatar();
    void sendSnapshot();
    void onHeartDown(rt::Event& e);
    void praiseAnswer(const std::string& text);
    void setHeart(int frame);
    void disposeCross();

    double cardW_ = 0, cardH_ = 0;
    bool dimmed_ = false;
    bool heartArmed_ = false;
};

} // namespace com::display::ui::cards
