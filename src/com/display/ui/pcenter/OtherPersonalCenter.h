#pragma once
// Another user's page: nickname, head, page title, four counters, the follow button, and four tabs
// (uploads, favourites, follows, fans). The pages on the way are a stack of records
// (PageStackVO.keyArray); the top one is shown, and back pops it. Tab 1's panel comes by itself
// 500 ms after a record was applied.
//
// Skin: ui_otherpersonal_center. Parts: backbtn, focusButton, nickname, headButton, nameqite,
// per_page_txt, itemBar, b1 .. b4 (each with _txt and redPoint).
// Sends: PREV_UI. Requests: the follow toggle (follow_id), the head picture.
#include <list>
#include <memory>
#include <vector>

#include "com/display/ui/base/CenterSubLevel.h"
#include "com/display/ui/button/MenuButton.h"
#include "com/display/ui/pcenter/CenterPanel.h"
#include "com/display/ui/pcenter/PanelRequest.h"
#include "com/display/ui/pcenter/VisitedUserRecord.h"
#include "display/Bitmap.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "net/Loader.h"
#include "talb/myTools/ui/TouchScreenButton.h"
#include "tween/Tween.h"
#include "ui/TimerManager.h"

namespace com::display::ui::pcenter {

class OtherPersonalCenter : public base::CenterSubLevel {
    RT_CLASS(OtherPersonalCenter)
public:
    static constexpr const char* SKIN = "ui_otherpersonal_center";
    static constexpr double HEAD_SIZE = 120;
    static constexpr double BAR_OFFSET = -9;
    static constexpr double AUTO_MS = 500;

    explicit OtherPersonalCenter(const rt::ui::Skin& skin = {});
    ~OtherPersonalCenter() override;

    // A record from the screen manager: shown and pushed on the stack.
    void setData(const rt::Value& value) override;
    void initFun() override;
    void destory() override;

    std::shared_ptr<rt::InteractiveObject> backbtn;
    std::shared_ptr<button::MenuButton> focusButton;
    std::shared_ptr<rt::TextField> nickname, per_page_txt;
    std::shared_ptr<rt::DisplayObjectContainer> headButton;
    std::shared_ptr<rt::DisplayObject> nameqite, itemBar;
    std::vector<std::shared_ptr<talb::myTools::ui::TouchScreenButton>> btnList;

    std::shared_ptr<VisitedUserRecord> key;
    std::shared_ptr<rt::Bitmap> headBitmap;
    std::shared_ptr<rt::Sprite> gameLayer;
    std::shared_ptr<CenterPanel> currUI;
    int lastUI = 0;

    bool autoPending() const;
    std::size_t following() const;

private:
    void apply(const std::shared_ptr<VisitedUserRecord>& record);
    void zhiding();
    void slideTo(int tab, double seconds);
    void onTab(rt::Event& event);
    void showContent(int tab);
    void guanzhu(rt::Event& event);
    void onFollowed(const std::string& text);
    void backHandler(rt::Event& event);
    void loadHead();
    void dropHead();
    void dropPanel();
    void stopMotion();
    static void setCounter(const std::shared_ptr<talb::myTools::ui::TouchScreenButton>& tab, const rt::Value& n);

    rt::ui::TimerId auto_ = 0;
    rt::tween::TweenPtr slide_;
    // Follow taps are not blocked: each toggle runs to its own answer.
    std::list<PanelRequest> follows_;
    std::shared_ptr<rt::Loader> head_;
};

} // namespace com::display::ui::pcenter
