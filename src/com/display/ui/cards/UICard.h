#pragma once
// The card of the handscroll screen: a chain link of the strip (skin ui_Npercard), the strip's new
// slot (ui_newCard) or a candidate of the grid (ui_card). This holds what the strip needs: the
// thumbnail from the shared cache or the network, stretched to a given size, the strip position,
// a preview picture on top, dimming, and a tap that reports the position.
//
// Skin parts: _meng (the dimming cover, hidden at construction; optional).
// Sends: SEQUENCER_UI ("切换场景") with {ID, maxID} on a tap.
#include <memory>
#include <optional>
#include <string>

#include "com/display/ui/cards/CardBase.h"
#include "display/Point.h"
#include "display/Sprite.h"

namespace com::display::ui::cards {

class UICard : public CardBase {
    RT_CLASS(UICard)
public:
    // Replaces a ParentId that is empty, 0 or absent in the cache key; no id is a word.
    static constexpr const char* NO_PARENT = "noparent";

    std::shared_ptr<rt::DisplayObject> _meng;

    // Over the skin: the thumbnail, then the preview picture while there is one.
    std::shared_ptr<rt::Sprite> ImageLayer;
    std::shared_ptr<rt::Sprite> crossLayer;

    rt::Value key;
    bool ruxuan = false;
    int ID = 0;
    int maxID = -1;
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

    // One preview picture on top of the card, stretched to it; a new one replaces the last.
    void addCardBit(const std::shared_ptr<rt::Bitmap>& picture);
    void removeCardBit();
    bool hasCardBit() const { return static_cast<bool>(crossLayer); }
    // Dimmed: the cover shown on top and no input; undimmed: the cover hidden and input back.
    void onMengceng();
    void offMengceng();
    bool dimmed() const { return dimmed_; }

    void de_fun();

    // The key of a record's thumbnail in GameVO.imageDictionary.
    static std::string cacheKey(const rt::Value& record);

protected:
    void onTap() override;

private:
    void showThumbnail(const std::shared_ptr<rt::BitmapData>& pixels);
    void disposeCross();

    double cardW_ = 0, cardH_ = 0;
    bool dimmed_ = false;
};

} // namespace com::display::ui::cards
