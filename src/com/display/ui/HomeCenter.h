#pragma once
// The parents' centre: recommended apps, feedback and about, one component at a time by tab.
//
// Skin: ui_jiazhangzhongxin. Parts: tuijian, fankui, aboutInfo (the tabs) and fanhui (back), each
// a clip whose frame 1 is the normal look and frame 2 the pressed one.
// Sends: PREV_UI when fanhui is pressed.
#include <memory>
#include <string>

#include "com/display/ui/base/UISubLevel.h"
#include "display/MovieClip.h"
#include "common/BaseSprite.h"

namespace com::display::ui {

class HomeCenter : public base::UISubLevel {
    RT_CLASS(HomeCenter)
public:
    static constexpr const char* SKIN = "ui_jiazhangzhongxin";
    // Where the tabs rest; the selected one sits lower by SELECTED_DROP.
    static constexpr double TAB_Y = 55.15;
    static constexpr double SELECTED_DROP = 40;

    std::shared_ptr<rt::MovieClip> tuijian;
    std::shared_ptr<rt::MovieClip> fankui;
    std::shared_ptr<rt::MovieClip> aboutInfo;
    std::shared_ptr<rt::MovieClip> fanhui;

    // Sets the module's application number and store identifier before any component exists.
    explicit HomeCenter(const rt::ui::Skin& skin = {});
    ~HomeCenter() override;

    // Every showing starts at the recommended apps.
    void initFun() override;
    // Releases the open component and resets the tabs; input goes off as in the base, so a tab
    // tapped during the exit opens nothing.
    void hide() override;
    void destory() override;

    const std::shared_ptr<common::BaseSprite>& component() const { return component_; }
    const std::string& selectedTab() const { return selected_; }

private:
    std::shared_ptr<rt::MovieClip>* tab(const std::string& name);
    void onTabDown(rt::Event& event);
    void onTabOut(rt::Event& event);
    void onTabUp(rt::Event& event);
    void onBack(rt::Event& event);
    void stopPress();
    void closeComponent();
    void resetTabs();
    void open(const std::string& name);

    std::shared_ptr<common::BaseSprite> component_;
    std::string selected_;
    std::shared_ptr<rt::MovieClip> pressed_;
};

} // namespace com::display::ui
