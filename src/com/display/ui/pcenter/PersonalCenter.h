#pragma once
// The user's own page. Only a member gets it: nobody or a guest gets the login box over an inert
// page. A member sees head, nickname, sex, gold, page title, a custom background when there is
// one, and seven tabs each building one panel: messages, uploads, drafts, favourites, follows,
// fans, settings. The page is built once per visit and kept while other screens cover it.
//
// Skin: ui_personal_center. Parts: backbtn, headButton, nameqite, sexButton (2 frames), nickname,
// coins (_txt), per_page_txt, bg, itemBar, share_up (2 frames), focusButton, b1 .. b7 (each with
// _txt and redPoint).
// Heard always: UPLOAD_DATA, EDIT_COMPLETE, EDIT_HEAD_COMPLETE. Heard for a while: REFRESH_COMPLETE,
// REGISTER_COMPLETE, LOGIN_SUCCESS, BACK_CURR_THEME, DAWR_SUCCESUP_LOAD (while the drafts panel
// is current), CLOSE_UI (while a people list is), EXIT_LOGIN_EVENT, EXIT_COMPLETE.
// Sends: SHOW_BOX for LoginBox, PREV_UI.
#include <memory>
#include <vector>

#include "com/display/ui/base/CenterSubLevel.h"
#include "com/display/ui/pcenter/CenterPanel.h"
#include "display/Bitmap.h"
#include "display/MovieClip.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "talb/myTools/ui/TouchScreenButton.h"
#include "tween/Tween.h"
#include "ui/ResourceCache.h"

namespace com::display::ui::pcenter {

class PersonalCenter : public base::CenterSubLevel {
    RT_CLASS(PersonalCenter)
public:
    static constexpr const char* SKIN = "ui_personal_center";
    static constexpr double BAR_OFFSET = -9;
    static constexpr double SLIDE_SECONDS = 0.3;
    static constexpr double LOGIN_X = 657.95;
    static constexpr double LOGIN_Y = 404.6;
    static constexpr double BG_W = 2048;
    static constexpr double BG_H = 1536;

    explicit PersonalCenter(const rt::ui::Skin& skin = {});
    ~PersonalCenter() override;

    void initFun() override;
    void destory() override;

    std::shared_ptr<rt::InteractiveObject> backbtn;
    std::shared_ptr<rt::DisplayObjectContainer> headButton, coins, bg;
    std::shared_ptr<rt::DisplayObject> nameqite, itemBar, focusButton;
    std::shared_ptr<rt::MovieClip> sexButton, share_up;
    std::shared_ptr<rt::TextField> nickname, per_page_txt;
    std::vector<std::shared_ptr<talb::myTools::ui::TouchScreenButton>> btnList;

    std::shared_ptr<rt::Sprite> gameLayer;
    std::shared_ptr<CenterPanel> currUI;
    int lastUI = 0;

    // A custom background on screen (child 1 of bg), or null.
    std::shared_ptr<rt::Bitmap> shownBackground() const;
    bool loadingBackground() const { return bgLoad_ != 0; }
    // The custom background against the picture cache: kept, dropped, loaded.
    void jianchaBg();

private:
    void firstBuild();
    void loginGate();
    void wasLogin();
    void initPerson();
    void dropBackground();
    void loadBackground();
    void clickHandler(rt::Event& event);
    void showContent(int tab);
    void buildPanel(int tab);
    void backHandler();
    void dropPanel();
    void listenPanelEvents(int tab);
    void stopPanelEvents();

    void onBack(rt::Event& event);
    void onUploadData(rt::Event& event);
    void onEditComplete(rt::Event& event);
    void onEditHead(rt::Event& event);
    void onRefreshed(rt::Event& event);
    void onRegistered(rt::Event& event);
    void onLoggedIn(rt::Event& event);
    void onBoxCancelled(rt::Event& event);
    void onDraftUploaded(rt::Event& event);
    void onCloseUI(rt::Event& event);
    void onExitLogin(rt::Event& event);
    void onExitComplete(rt::Event& event);

    void hear(const std::string& type, void (PersonalCenter::*handler)(rt::Event&), bool on);

    rt::tween::TweenPtr slide_;
    rt::ui::ResourceCache::LoadId bgLoad_ = 0;
    bool moved_ = false;
};

} // namespace com::display::ui::pcenter
