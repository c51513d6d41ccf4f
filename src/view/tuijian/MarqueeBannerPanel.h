#pragma once
// The banner carousel: one banner at a time in a 1211 x 655 window with a row of dots, moving on
// by itself after each banner's own time; the banners can be dragged and snap to the nearest one,
// a dot brings its banner, a tap on a banner opens its address in the browser.
//
// Skin symbol: mcSwitch (a dot: frame 1 another banner, frame 2 the banner shown).
// Data: marqueeDataMgr of AllTemplete (the banners once per run, their pictures at every build).
// Timer: one task of RTTimerManager for the auto-advance, removed by release().
//
// Pointer distances are taken in the panel's own coordinates, so a drag moves the strip with the
// finger whatever the screen's scale.
#include <map>
#include <memory>
#include <string>

#include "common/BaseSprite.h"
#include "core/Value.h"
#include "display/MovieClip.h"
#include "display/Sprite.h"
#include "engine/timer/RTTimerTask.h"
#include "tween/Tween.h"

namespace view::tuijian {

class MarqueeBannerPanel : public common::BaseSprite {
    RT_CLASS(MarqueeBannerPanel)
public:
    static constexpr double screenWidth = 1211;
    static constexpr double screenHeight = 655;
    static constexpr double SLIDE_SECONDS = 0.4;
    static constexpr double DOT_GAP = 20;
    // Moves shorter than this along x, in the panel's units, do not move the strip.
    static constexpr double DRAG_STEP = 10;
    // How far the strip may be pulled past either end: a quarter of the window.
    static constexpr double OVERDRAG = screenWidth / 4;
    // A banner without a usable time stays this long.
    static constexpr double DEFAULT_DELAY = 3000;

    struct Entry {
        int index = 0;
        std::shared_ptr<rt::DisplayObject> dis;
        std::shared_ptr<rt::MovieClip> btns;
        double delay = DEFAULT_DELAY;
    };

    int currentPaomaIndex = 0;
    bool isMOve = false;
    double downx = 0;
    std::shared_ptr<rt::DisplayObject> downtrage;
    std::shared_ptr<rt::Sprite> listcontainspr;
    std::shared_ptr<rt::Sprite> btncontainspr;
    std::map<int, Entry> autoPollingobj;
    rt::tween::TweenPtr twlite;

    MarqueeBannerPanel();
    ~MarqueeBannerPanel() override;

    void createChildren() override;
    void requestdata();
    void addPaoMaUnit(const std::shared_ptr<rt::DisplayObject>& image, double delay);
    void showPaoMaUnit(int index);
    void release() override;

    // The auto-advance task while registered, else null.
    std::shared_ptr<engine::timer::RTTimerTask> task() const;
    // The handler the task is registered with.
    const rt::Function& autoPollingHandler() const { return handler_; }

private:
    void autoPolling();
    void onData(rt::Event& event);
    void onDown(rt::Event& event);
    void onStageMove(rt::Event& event);
    void onStageUp(rt::Event& event);
    void stageListeners(bool on);
    void slideDone();
    // The pointer's x in the panel's coordinates.
    double localX(rt::Event& event) const;

    rt::Function handler_;
    std::weak_ptr<rt::Stage> listenedStage_;
};

} // namespace view::tuijian
