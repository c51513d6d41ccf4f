#pragma once
// One link of a handscroll at full size in the viewer's strip: the picture area the viewer fills,
// the author's nickname and avatar (a tap opens the author's page), the like button and counter,
// the comment button and counter, and the replay of the drawing in place through DrawManager_w.
//
// Skin: ui_BigCard. Parts: touxiang, zhezhao, zan (selected = liked), xiaoxi, bofang, _sub, _bar,
// nickname, taoxinNum, xiaoxiNum, playNum.
// Listens: CHANGE_MESSAGE_N (its own drawing's only), BIG_CARD_BOFANG and DAWR_PLAYCOMPLETE while
// replaying. Sends: BOFANG_gundong with currCardIndex, CLOSE_UI and NEXT_UI for the author's page.
// Requests, each on a loader of its own: the comment count, the like, the visit of the author.
#include <memory>
#include <string>

#include "com/display/ui/cards/CardBase.h"
#include "display/MovieClip.h"
#include "display/TextField.h"
#include "talb/myTools/ui/TouchScreenButton.h"
#include "time/Timer.h"

namespace com::display::ui::cards {

class BoxCard : public CardBase {
    RT_CLASS(BoxCard)
public:
    static constexpr const char* SKIN = "ui_BigCard";
    static constexpr const char* BOFANG_GUNDONG = "BOFANG_gundong";
    static constexpr const char* BIG_CARD_BOFANG = "BIG_CARD_BOFANG";
    static constexpr const char* PLAY_TEXT = "回放";
    // The catcher of taps during a replay lies this far down the root.
    static constexpr double CATCHER_Y = 100;
    // Input comes back after this long when the viewer never answers a replay request.
    static constexpr double PLACE_WAIT_MS = 1000;

    std::shared_ptr<talb::myTools::ui::TouchScreenButton> touxiang;
    std::shared_ptr<rt::DisplayObject> zhezhao;
    std::shared_ptr<talb::myTools::ui::TouchScreenButton> zan;
    std::shared_ptr<talb::myTools::ui::TouchScreenButton> xiaoxi;
    std::shared_ptr<talb::myTools::ui::TouchScreenButton> bofang;
    std::shared_ptr<rt::MovieClip> _sub;
    std::shared_ptr<rt::MovieClip> _bar;
    std::shared_ptr<rt::TextField> nickname;
    std::shared_ptr<rt::TextField> taoxinNum;
    std::shared_ptr<rt::TextField> xiaoxiNum;
    std::shared_ptr<rt::TextField> playNum;

    rt::Value key;
    int currCardIndex = 0;
    std::string Record;
    bool isPause = true;
    // The screen the replay draws on (the viewer).
    std::weak_ptr<rt::DisplayObjectContainer> playHost;

    explicit BoxCard(const rt::ui::Skin& skin = SKIN);
    ~BoxCard() override;

    void initData();
    void destroy();

    // The picture area's size as the skin gives it, before a picture goes in.
    double subWidth() const { return subW_; }
    double subHeight() const { return subH_; }
    // For tests: where the replay stands.
    bool waitingPlace() const { return waitingPlace_; }
    bool replaying() const { return replaying_; }
    // The avatar holder inside touxiang.
    const std::shared_ptr<rt::Sprite>& avatarLayer() const { return avatar_; }

private:
    void onComment(rt::Event& e);
    void onAvatar(rt::Event& e);
    void onReplay(rt::Event& e);
    void onLike(rt::Event& e);
    void onMessage(rt::Event& e);
    void onPlace(rt::Event& e);
    void onPlayComplete(rt::Event& e);
    void onCatcherTap(rt::Event& e);
    void onPlaceWaitOver(rt::Event& e);

    void setLike(bool liked, bool touchable);
    void countAnswer(const std::string& text);
    void likeAnswer(const std::string& text);
    void visitAnswer(const std::string& text, bool failed);
    void loadAvatar();
    void showAvatar(const std::shared_ptr<rt::BitmapData>& pixels);
    void endPlaceWait();
    void endReplay();
    void listen(bool on);

    double subW_ = 0, subH_ = 0;
    bool waitingPlace_ = false;
    bool replaying_ = false;
    bool filled_ = false;
    std::shared_ptr<rt::Sprite> avatar_;
    std::shared_ptr<rt::Timer> placeWait_;
    std::shared_ptr<rt::DisplayObject> catcher_;
};

} // namespace com::display::ui::cards
