#pragma once
// The soliciting theme: theme 21 continuing drawing 1254. Three tabs (newest, popular,
// recommended) over a four-column grid of CollectCards that grows a page at a time when the user
// pulls past its end; a banner that opens the drawing board on that theme and parent.
//
// Skin: ui_collectTheme. Parts: user_head (avatar, button to PersonalCenter), head_zhezhao (its
// mask), about (no action), newest, popularity, recommend (tabs with the label _txt), banner.
// Sends: NEXT_UI for PersonalCenter. Plays "click1" (banner) and "click3" (tabs).
// Requests: the newest, popular and explore lists (GlobalConstants builders and
// EXPLORE_FIRST_PAGE, through Tavrin_Load); hands the board over through DrawManager_w.
#include <functional>
#include <memory>
#include <vector>

#include "com/display/ui/base/ThemeSubLevel.h"
#include "com/display/ui/cards/CollectCard.h"
#include "com/util/ContentScroll.h"
#include "display/MovieClip.h"
#include "display/Sprite.h"

namespace com::display::ui::collect {

class CollectTheme : public base::ThemeSubLevel {
    RT_CLASS(CollectTheme)
public:
    static constexpr const char* SKIN = "ui_collectTheme";
    static constexpr const char* THEME_ID = "21";
    static constexpr const char* PARENT_ID = "1254";
    static constexpr std::size_t PAGE_SIZE = 40;
    static constexpr int COLUMNS = 4;
    static constexpr double GRID_X = 35.6;
    static constexpr double COLUMN_GAP = 46;
    static constexpr double ROW_GAP = 60.6;
    static constexpr double PAGE_GAP = 60;
    static constexpr double SCROLL_Y = 500;
    static constexpr double SCROLL_W = 2048;
    static constexpr double SCROLL_H = 1036;
    static constexpr const char* MORE_TEXT = "加载中...";
    static constexpr const char* END_TEXT = "亲，已经到底了...";

    std::shared_ptr<rt::MovieClip> user_head;
    std::shared_ptr<rt::DisplayObject> head_zhezhao;
    std::shared_ptr<rt::MovieClip> about;
    std::shared_ptr<rt::MovieClip> newest;
    std::shared_ptr<rt::MovieClip> popularity;
    std::shared_ptr<rt::MovieClip> recommend;
    std::shared_ptr<rt::MovieClip> banner;

    // The current tab (1 newest, 2 popular, 3 recommended), the page last asked and the paging guard.
    int curr_sign = 1;
    int page_index = 1;
    bool isloadingSucceed = false;

    // Makes the grid's cards; tests hand in cards that record what they are told.
    using CardFactory = std::function<std::shared_ptr<cards::CollectCard>()>;
    static void setCardFactory(CardFactory factory);

    explicit CollectTheme(const rt::ui::Skin& skin = SKIN);
    ~CollectTheme() override;

    void initFun() override;
    // Tears the grid down: cards, pages, the scroll area and its pull handler.
    void de_fun();
    void destory() override;
    // A page's answer as the loader hands it over: its text, or null.
    void pageAnswer(const rt::Value& answer) { pageAnswer(answer, generation_); }

    // The address of a page of a tab.
    static std::string pageURL(int sign, int page);

    // For tests: the pages of cards, the scroll area and the page container.
    const std::vector<std::vector<std::shared_ptr<cards::CollectCard>>>& pages() const { return pages_; }
    const std::shared_ptr<util::ContentScroll>& scrollArea() const { return scroll_; }
    const std::shared_ptr<rt::Sprite>& pageContainer() const { return pageContainer_; }
    std::size_t cardCount() const;

private:
    std::shared_ptr<rt::MovieClip> tab(int sign) const;
    void updataTxtFormat();
    void makeScrollArea();
    void loaderList();
    void pageAnswer(const rt::Value& answer, int generation);
    void layOut(const rt::Array& records);

    void onTab(rt::Event& e);
    void onPull(rt::Event& e);
    void onBanner(rt::Event& e);
    void onUserHead(rt::Event& e);
    void onAbout(rt::Event& e);
    void arm(bool on);

    std::vector<std::vector<std::shared_ptr<cards::CollectCard>>> pages_;
    std::shared_ptr<util::ContentScroll> scroll_;
    std::shared_ptr<rt::Sprite> pageContainer_;
    bool firstPlaced_ = false;
    int generation_ = 0;
};

} // namespace com::display::ui::collect
