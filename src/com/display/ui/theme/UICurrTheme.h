#pragma once
// The handscroll screen of one theme: the chain strip across the top (one card per link and the
// new slot), the fly preview of a candidate into the strip with the dimming of the links after a
// departing preview, the viewer on the strip as previewed and the hand-over to the drawing board.
// Below it the period buttons and the grid of the selected period's candidates, paged on a pull.
//
// Skin: ui_currTheme. Parts: backBtn, user_head, head_zhezhao, paint, title_txt.
// Data: a theme record (Id, Title); with currUIID 9 the theme is past: nothing can be added.
// Listens while built: CARD_CLONE_EVENT (the fly), SEQUENCER_UI (a strip tap), "tweenComplete",
// NPER_CHANGE_EVENT, SHOW_LIST_CONTENT, RESET_CARD_CLICK_EVENT, HIDE_XIN, DAWR_SUCCESUP_LOAD.
// Sends: NEXT_UI for UIHandscrollView or PersonalCenter, PREV_UI. Requests: the chain of the
// theme (currThemeContentURL) and the candidate lists (newURL, hotURL), through Tavrin_Load.
// Hands the board over through DrawManager_w.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/base/ThemeSubLevel.h"
#include "com/display/ui/cards/UICard.h"
#include "com/display/ui/NperContainer.h"
#include "com/util/ContentScroll.h"
#include "com/util/PSContentScroll.h"
#include "display/MovieClip.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "talb/myTools/ui/TouchScreenButton.h"
#include "time/Timer.h"
#include "tween/Tween.h"

namespace com::display::ui::theme {

class UICurrTheme : public base::ThemeSubLevel {
    RT_CLASS(UICurrTheme)
public:
    static constexpr const char* SKIN = "ui_currTheme";
    static constexpr double STRIP_Y = 140;
    static constexpr double STRIP_W = 2048;
    static constexpr double STRIP_H = 480;
    static constexpr double PICTURE_W = 553;
    static constexpr double PICTURE_H = 415.1;
    static constexpr double FLY_SECONDS = 0.2;
    // Input comes back after this long when the strip never reports the end of its scroll.
    static constexpr double FLY_WAIT_SECONDS = 1;
    static constexpr int PAST_MODE = 9;

    std::shared_ptr<talb::myTools::ui::TouchScreenButton> backBtn;
    std::shared_ptr<rt::MovieClip> user_head;
    std::shared_ptr<rt::DisplayObject> head_zhezhao;
    std::shared_ptr<talb::myTools::ui::TouchScreenButton> paint;
    std::shared_ptr<rt::TextField> title_txt;

    rt::Array keyArr;
    rt::Array tempArr;
    int total_qishu = 0;
    int curr_qishu = 0;
    int count = 0;
    bool hasBo = false;
    std::vector<std::shared_ptr<cards::UICard>> arr1;
    std::shared_ptr<cards::UICard> crossCard;
    rt::Value obj_data;

    explicit UICurrTheme(const rt::ui::Skin& skin = SKIN);
    ~UICurrTheme() override;

    void initFun() override;
    // Tears the content down; the next showing builds it again.
    void clean();
    void destory() override;

    bool pastMode() const;
    // For tests: the strip, the flying layer, whether a fly is under way.
    const std::shared_ptr<util::PSContentScroll>& strip() const { return scroll_; }
    const std::shared_ptr<rt::Sprite>& flyLayer() const { return flyLayer_; }
    bool flying() const { return flying_; }
    double cardWidth() const { return cardW_; }

    // The lower half: the period buttons and the grid of candidates of the selected period.
    static constexpr double PERIOD_Y = 685;
    static constexpr double PERIOD_X = 143;
    static constexpr double PERIOD_OVERLAP = 25;
    static constexpr double GRID_Y = 780;
    static constexpr double GRID_W = 2048;
    static constexpr double GRID_H = 766;
    static constexpr double GRID_X = 35.6;
    static constexpr double COLUMN_GAP = 46;
    static constexpr double ROW_GAP = 60.6;
    static constexpr int COLUMNS = 4;
    // A page of this many cards or fewer is the list's last.
    static constexpr std::size_t LAST_PAGE_MAX = 8;
    static constexpr const char* MORE_TEXT = "加载中...";
    static constexpr const char* END_TEXT = "亲，已经到底了...";

    int curr_sign = 1;
    int page_index = 1;
    int currQishuRuxuanId = 0;
    bool isloadingSucceed = false;
    std::vector<std::shared_ptr<cards::UICard>> dir_arr;
    std::vector<std::vector<std::shared_ptr<cards::UICard>>> dir_arrPage;
    std::vector<std::shared_ptr<NperContainer>> nperButtons;

    // For tests: the grid (none until a page is laid out) and its page container.
    const std::shared_ptr<util::ContentScroll>& grid() const { return grid_; }
    std::size_t candidateCount() const;

protected:
    // The lower half: the period buttons after the strip, a new candidate list on a showing of
    // the built screen, and the grid's tear-down.
    void buildPeriods();
    void reloadCandidates();
    void tearDownGrid();

private:
    void build();
    void chainAnswer(const rt::Value& answer, int generation);
    void makeStrip();

    void onFly(rt::Event& e);
    void flyWhenReady();
    void startFly();
    void landFly();
    void dim(int slot, bool chosen);
    void onTweenComplete(rt::Event& e);

    void onStripTap(rt::Event& e);
    void openViewer(int id);
    void openBoard();

    void onBack(rt::Event& e);
    void onPaint(rt::Event& e);
    void onAvatar(rt::Event& e);

    void subscribe(bool on);
    void selectPeriod(int n);
    void askPage();
    void pageAnswer(const rt::Value& answer, int generation);
    void layOutPage(const rt::Array& records);
    void makeGrid();
    void clearPeriods();
    void onPeriod(rt::Event& e);
    void onListButton(rt::Event& e);
    void onPull(rt::Event& e);
    void onResetCards(rt::Event& e);
    void onHideHearts(rt::Event& e);
    void onUploaded(rt::Event& e);
    void subscribeGrid(bool on);
    void freeFlyLayer();
    void endFlyWait();
    void onFlyWaitOver(rt::Event& e);

    std::shared_ptr<util::PSContentScroll> scroll_;
    std::shared_ptr<rt::Sprite> flyLayer_;
    std::shared_ptr<rt::Sprite> nperLayer_;
    std::shared_ptr<rt::Bitmap> flyPicture_;
    rt::tween::TweenPtr flyTween_;
    std::shared_ptr<rt::Timer> waitTimer_;
    rt::Point flyFrom_;
    bool flying_ = false;
    bool waitingStrip_ = false;
    double cardW_ = 0, cardH_ = 0;
    int generation_ = 0;
    std::shared_ptr<util::ContentScroll> grid_;
    std::shared_ptr<rt::Sprite> gridPages_;
    int listGeneration_ = 0;
};

} // namespace com::display::ui::theme
