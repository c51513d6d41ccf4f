#pragma once
// The theme home, the first screen: on every showing it checks the stored login and fetches the
// current themes, one ThemePoster per theme on a strip that pages one poster at a time.
//
// Skin: ui_theme. Parts: user_head (the avatar, a button to the personal centre), head_zhezhao
// (its mask), about, gallery, soliciting_theme (buttons).
// Listens: "验证成功" (Account::VerifySuccess), for as long as the instance lives.
// Sends: NEXT_UI for PersonalCenter, HomeCenter, UIGallery, CollectTheme (no data, type 1).
// Requests: the account check (Account), the current themes (CURRENT_TOPICS through Tavrin_Load).
#include <memory>
#include <vector>

#include "com/display/ui/base/UISubLevel.h"
#include "display/MovieClip.h"
#include "talb/myTools/ui/TouchScreenButton.h"

namespace com::display::ui::base {
class G_MovieClip;
}
namespace com::util {
class PanelScrollUtil;
}

namespace com::display::ui::theme {

class ThemePoster;

class UIThemeHome : public base::UISubLevel {
    RT_CLASS(UIThemeHome)
public:
    static constexpr const char* SKIN = "ui_theme";
    static constexpr double FIRST_X = 393.55;
    static constexpr double POSTER_Y = 234.5;
    static constexpr double POSTER_W = 1230;
    static constexpr double POSTER_H = 1182;
    static constexpr double GAP = 200;
    static constexpr double PAGE_W = POSTER_W + GAP;

    std::shared_ptr<rt::MovieClip> user_head;
    std::shared_ptr<rt::DisplayObject> head_zhezhao;
    std::shared_ptr<talb::myTools::ui::TouchScreenButton> about;
    std::shared_ptr<talb::myTools::ui::TouchScreenButton> gallery;
    std::shared_ptr<talb::myTools::ui::TouchScreenButton> soliciting_theme;

    explicit UIThemeHome(const rt::ui::Skin& skin = SKIN);
    ~UIThemeHome() override;

    void initFun() override;
    // Clears the strip and asks for the current themes.
    void loaderThemes();
    // Clears the strip: its posters' loads are closed, the pager dropped, the strip taken off.
    void de_fun();
    void destory() override;
    // The current-themes answer as the loader hands it over: its text, or null.
    void themesAnswer(const rt::Value& answer) { themesAnswer(answer, generation_); }

    // For tests: the posters in strip order, the strip and its pager (null while there is none).
    const std::vector<std::shared_ptr<ThemePoster>>& posters() const { return posters_; }
    const std::shared_ptr<base::G_MovieClip>& strip() const { return strip_; }
    const std::shared_ptr<util::PanelScrollUtil>& pager() const { return pager_; }

private:
    void themesAnswer(const rt::Value& answer, int generation);
    void buildStrip(const rt::Array& themes);
    void loadUserHead(rt::Event& e);

    void onUserHead(rt::Event& e);
    void onAbout(rt::Event& e);
    void onGallery(rt::Event& e);
    void onSoliciting(rt::Event& e);
    void open(rt::ClassRef screen);

    std::vector<std::shared_ptr<ThemePoster>> posters_;
    std::shared_ptr<base::G_MovieClip> strip_;
    std::shared_ptr<util::PanelScrollUtil> pager_;
    int generation_ = 0;
};

} // namespace com::display::ui::theme
