#pragma once
// The card of the drawing grids (the soliciting theme, the centres' uploads and favourites): the
// thumbnail from the shared picture cache or the network, the author's avatar and the praise
// count. A tap opens the handscroll viewer on this drawing, or, from the personal centre, on the
// whole chain that leads to it.
//
// Skin: ui_card. Parts: _head (avatar holder), _head_zhezhao (its mask, optional), _taoxin (the
// praise counter, with the text _txt).
// Sends: NEXT_UI for UIHandscrollView. Requests: the chain leading to a drawing (CHANG_JUAN,
// through Tavrin_Load), when currFace is "PersonCenter".
#include <memory>
#include <string>

#include "com/display/ui/cards/CardBase.h"
#include "display/MovieClip.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "net/URLVariables.h"

namespace com::display::ui::cards {

class CollectCard : public CardBase {
    RT_CLASS(CollectCard)
public:
    static constexpr const char* SKIN = "ui_card";

    std::shared_ptr<rt::MovieClip> _head;
    std::shared_ptr<rt::DisplayObject> _head_zhezhao;
    std::shared_ptr<rt::MovieClip> _taoxin;

    // Above the skin: the thumbnail's layer, and an empty top layer over it.
    std::shared_ptr<rt::Sprite> ImageLayer;
    std::shared_ptr<rt::Sprite> topLayer;
    // The tag picture's layer; filled but never placed on the card.
    std::shared_ptr<rt::Sprite> _ruxuan;
    // The record shown (shared with its list).
    rt::Value key;
    // The drawing asked for by the chain request when the record has no Id (the centre grids set it).
    rt::Value drawID = 0;

    explicit CollectCard(const rt::ui::Skin& skin = SKIN);
    ~CollectCard() override;

    void loadRuXuan(const std::string& url) override;
    void initImage(const rt::Value& item) override;
    void initTaoxin(const rt::Value& item) override;
    // Taps off and on again (the centres' share buttons lie over the cards meanwhile).
    void close() { disarmTap(); }
    void open() { armTap(); }
    void de_fun();

    // For tests: the avatar layer (child 1 of _head once there is an avatar).
    const std::shared_ptr<rt::Sprite>& headLayer() const { return headLayer_; }

protected:
    void onTap() override;

private:
    void showThumbnail(const std::shared_ptr<rt::BitmapData>& pixels);
    void loadAvatar();
    void openChain();
    void chainAnswer(const rt::Value& answer);

    std::shared_ptr<rt::Sprite> headLayer_;
    rt::URLVariables chainForm_;
};

} // namespace com::display::ui::cards
