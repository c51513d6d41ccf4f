#pragma once
// A handscroll at full size: a horizontal strip of big cards, one per drawing record, opened at a
// given card, whose pictures load one at a time with that card first. A big card asking to replay
// gets the strip scrolled so that it stands in the replay position, and its place on screen.
//
// Skin: ui_currTheme_sub. Parts: backbtn, title_txt.
// Data: {keyArr, total_qishu, isC, ID, title, p}; pushed on PageStackVO.drawDataArray, and taken
// from its top when shown again without data. Listens: BOFANG_gundong and "tweenComplete" for the
// screen's life, CLOSE_UI while built. Sends: BIG_CARD_BOFANG {x, y, w}, PREV_UI.
#include <deque>
#include <memory>
#include <vector>

#include "com/display/ui/base/UISubLevel.h"
#include "com/display/ui/cards/BoxCard.h"
#include "com/util/PSContentScroll.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "net/LoaderQueue.h"
#include "time/Timer.h"

namespace com::display::ui::theme {

class UIHandscrollView : public base::UISubLevel {
    RT_CLASS(UIHandscrollView)
public:
    static constexpr const char* SKIN = "ui_currTheme_sub";
    static constexpr double STRIP_W = 2048;
    static constexpr double STRIP_H = 1224;
    static constexpr double STRIP_X = 0;
    static constexpr double STRIP_Y = 200;
    static constexpr double SHOW_DELAY_MS = 200;
    // An inner opening card stands this far from the screen's left edge.
    static constexpr double OPEN_INSET = 350;

    std::shared_ptr<talb::myTools::ui::TouchScreenButton> backbtn;
    std::shared_ptr<rt::TextField> title_txt;

    int currID = 0;
    int totalCard = 0;
    std::vector<std::shared_ptr<cards::BoxCard>> arr1;
    double boxCardwidth = 0;
    rt::Array keyArr;

    explicit UIHandscrollView(const rt::ui::Skin& skin = SKIN);
    ~UIHandscrollView() override;

    void initFun() override;
    void destory() override;
    // Lets the content go; the payload stays on the stack.
    void tearDown();

    // For tests.
    const std::shared_ptr<util::PSContentScroll>& strip() const { return strip_; }
    const std::shared_ptr<rt::LoaderQueue>& pictures() const { return queue_; }
    bool built() const { return static_cast<bool>(strip_); }

private:
    void build(const rt::Value& payload);
    void onShowTimer(rt::Event& e);
    void placeAndLoad();
    void onPictureDone(const std::shared_ptr<rt::Bitmap>& bitmap);
    void onBack(rt::Event& e);
    void onCloseUI(rt::Event& e);
    void onBofang(rt::Event& e);
    void onTweenComplete(rt::Event& e);
    void sendPlace();
    void stopShowTimer();

    std::shared_ptr<util::PSContentScroll> strip_;
    std::shared_ptr<rt::Sprite> cardLayer_;
    std::shared_ptr<rt::LoaderQueue> queue_;
    std::shared_ptr<rt::Timer> showTimer_;
    std::deque<int> loading_;
    int placeIndex_ = -1;
    bool waitingTween_ = false;
    bool closeListened_ = false;
};

} // namespace com::display::ui::theme
