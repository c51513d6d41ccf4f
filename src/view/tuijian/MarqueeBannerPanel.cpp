/*
 * Runs a strip of pictures side by side behind a window one picture wide, with one dot for each
 * loaded picture. The manager's "data" event asks for the pictures, and each picture's event adds
 * or replaces an entry in autoPollingobj, keyed by index. The timer, a tap on a dot and the end of
 * a drag all move the strip through showPaoMaUnit; slideDone then sets the timer to the delay of
 * the picture shown. isMOve is shared by slides and drags and decides whether lifting the pointer
 * settles the strip or counts as a tap.
 */
#include "view/tuijian/MarqueeBannerPanel.h"

#include <algorithm>
#include <cmath>

#include "common/AllTemplete.h"
#include "common/TempleteEvent.h"
#include "device/CommonExtension.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "engine/timer/RTTimerManager.h"
#include "templete/ModuleRequest.h"
#include "ui/Skins.h"
#include "view/ModuleText.h"
#include "view/about/AboutComponent.h"

namespace view::tuijian {

RT_DEFINE_CLASS(MarqueeBannerPanel, "view.tuijian::MarqueeBannerPanel", common::BaseSprite)

namespace {
const std::shared_ptr<templete::MarqueeBannerTemplete>& manager() {
    return common::AllTemplete::instance()->marqueeDataMgr;
}
engine::timer::RTTimerManager& timers() { return engine::timer::RTTimerManager::instance(); }
// Name prefix of the dots. The index is appended when a dot is made and read back by indexAfter
// when it is tapped.
constexpr const char* DOT = "bannerBtn";
} // namespace

MarqueeBannerPanel::MarqueeBannerPanel() = default;

MarqueeBannerPanel::~MarqueeBannerPanel() {
    // Covers a panel destroyed without release, whose task and tween would otherwise be left
    // running.
    if (auto t = task()) t->removetask();
    if (twlite) twlite->kill();
}

// Looks the task up by its handler at each use instead of keeping it, so every caller has to test
// for null; before createChildren there is no handler and so no task.
std::shared_ptr<engine::timer::RTTimerTask> MarqueeBannerPanel::task() const {
    return handler_ ? timers().isregister(handler_, {}) : nullptr;
}

void MarqueeBannerPanel::createChildren() {
    // Held weakly: a task left behind calls nothing once the panel is gone.
    std::weak_ptr<rt::Object> self = weak_from_this();
    handler_ = rt::Function::bound(this, "autoPolling", [self, this](const rt::Args&) {
        if (!self.expired()) autoPolling();
        return rt::Value();
    });
    if (auto t = timers().registerTimer(1, 0, handler_)) t->start();

    listcontainspr = std::make_shared<rt::Sprite>();
    // Cuts the view to one picture. The others lie to the left and right of it and come into sight
    // only as the strip moves.
    setScrollRect(rt::Rectangle(0, 0, screenWidth, screenHeight));
    addChild(listcontainspr);
    btncontainspr = std::make_shared<rt::Sprite>();
    btncontainspr->setY(screenHeight * 5 / 6);
    addChild(btncontainspr);

    manager()->addEventListener(manager()->EVTcomplete, rt::Listener(this, &MarqueeBannerPanel::onData));
    requestdata();
    addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &MarqueeBannerPanel::onDown));
}

void MarqueeBannerPanel::requestdata() {
    manager()->requestmarqueeData(view::about::AboutComponent::APP_ID, templete::ModuleRequest::languageCode());
}

void MarqueeBannerPanel::onData(rt::Event& event) {
    auto* e = dynamic_cast<common::TempleteEvent*>(&event);
    if (!e || !listcontainspr) return;
    if (e->completetype.rfind("data", 0) == 0) {
        manager()->requestImages();
        return;
    }
    const int index = ModuleText::indexAfter(e->completetype, templete::MarqueeBannerTemplete::IMAGE);
    if (index < 0) return;
    auto image = manager()->getImageByIndex(index);
    auto record = manager()->getDataByIndex(index);
    // A picture without a record still joins the strip, with the default time.
    if (image) addPaoMaUnit(image, record ? record->ShowTime : DEFAULT_DELAY);
}

void MarqueeBannerPanel::addPaoMaUnit(const std::shared_ptr<rt::DisplayObject>& image, double delay) {
    // The index comes from the picture's name, not from the order of loading, so pictures may
    // arrive in any order.
    const int index = image ? ModuleText::indexAfter(image->name(), templete::MarqueeBannerTemplete::IMAGE) : -1;
    if (index < 0 || !listcontainspr) return;
    // A picture loaded again replaces the one of its index.
    if (auto old = autoPollingobj.find(index); old != autoPollingobj.end()) {
        // The old picture and dot leave the display before the entry goes, as the entry is how
        // they are found. The parent tests skip objects that have been put elsewhere.
        if (old->second.dis->parent().get() == listcontainspr.get()) listcontainspr->removeChild(old->second.dis);
        if (old->second.btns->parent().get() == btncontainspr.get()) btncontainspr->removeChild(old->second.btns);
        autoPollingobj.erase(old);
    }
    image->setWidth(screenWidth);
    image->setHeight(screenHeight);
    // Picture 2 starts at twice the screen width, so moving the strip to minus that value shows
    // it.
    image->setX(index * screenWidth);
    image->setY(0);
    listcontainspr->addChild(image);

    auto dot = std::dynamic_pointer_cast<rt::MovieClip>(rt::ui::Skins::create("mcSwitch"));
    if (!dot) dot = std::make_shared<rt::MovieClip>();
    dot->gotoAndStop(1);
    dot->setName(DOT + std::to_string(index));
    dot->setMouseChildren(false);
    dot->setX(index * (dot->width() + DOT_GAP));
    btncontainspr->addChild(dot);
    // Centred anew after each dot, because every one widens the row.
    btncontainspr->setX(std::floor((screenWidth - btncontainspr->width()) / 2));

    // A missing, broken or non-positive time would keep the banner for good.
    if (!std::isfinite(delay) || delay <= 0) delay = DEFAULT_DELAY;
    autoPollingobj[index] = Entry{index, image, dot, delay};
}

void MarqueeBannerPanel::showPaoMaUnit(int index) {
    while (index >= 0 && !autoPollingobj.count(index)) --index;
    if (index < 0 || !listcontainspr) return;
    isMOve = true;
    // The timer is reset for the slide, and slideDone starts it again, so the picture's time
    // counts from its arrival.
    if (auto t = task()) t->reset();
    if (twlite) twlite->kill();
    std::weak_ptr<rt::Object> self = weak_from_this();
    twlite = rt::tween::Tween::to(listcontainspr, SLIDE_SECONDS, {{"x", -index * screenWidth}},
                                  {.onComplete = [self, this] {
                                       if (!self.expired()) slideDone();
                                   },
                                   .owner = rt::tween::Life(self)});
    // The old dot goes back to frame 1 before the new one gets frame 2. In this order a slide to
    // the picture already shown leaves its dot marked.
    if (auto old = autoPollingobj.find(currentPaomaIndex); old != autoPollingobj.end()) old->second.btns->gotoAndStop(1);
    autoPollingobj[index].btns->gotoAndStop(2);
    currentPaomaIndex = index;
}

void MarqueeBannerPanel::slideDone() {
    twlite = nullptr;
    isMOve = false;
    auto current = autoPollingobj.find(currentPaomaIndex);
    auto t = task();
    if (!t) return;
    // Each picture has its own time, so the interval is set anew after every slide.
    if (current != autoPollingobj.end()) t->intervalCount = current->second.delay;
    t->start();
}

void MarqueeBannerPanel::autoPolling() {
    if (!listcontainspr) return;
    // The next picture follows from where the strip stands, not from currentPaomaIndex: at minus
    // one screen width this gives 1 + 1 = 2. Past the last loaded picture it wraps to 0.
    int next = int(-listcontainspr->x() / screenWidth + 1);
    if (!autoPollingobj.count(next)) next = 0;
    if (autoPollingobj.count(0)) showPaoMaUnit(next);
}

// ---- the pointer --------------------------------------------------------------------------------

double MarqueeBannerPanel::localX(rt::Event& event) const {
    auto* m = dynamic_cast<rt::MouseEvent*>(&event);
    // Any other event gives the last position, which makes the distance moved zero.
    if (!m) return downx;
    return globalToLocal(rt::Point(m->stageX, m->stageY)).x;
}

// Moves and releases are heard on the stage, so a drag goes on when the pointer leaves the panel.
void MarqueeBannerPanel::stageListeners(bool on) {
    const rt::Listener move(this, &MarqueeBannerPanel::onStageMove);
    const rt::Listener up(this, &MarqueeBannerPanel::onStageUp);
    if (on) {
        auto s = stage();
        if (!s) return;
        // Remembered because the panel may have left the stage by the time the listeners are taken
        // off.
        listenedStage_ = s;
        s->addEventListener(rt::MouseEvent::MOUSE_MOVE, move);
        s->addEventListener(rt::MouseEvent::MOUSE_UP, up);
    } else if (auto s = listenedStage_.lock()) {
        s->removeEventListener(rt::MouseEvent::MOUSE_MOVE, move);
        s->removeEventListener(rt::MouseEvent::MOUSE_UP, up);
        listenedStage_.reset();
    }
}

void MarqueeBannerPanel::onDown(rt::Event& event) {
    if (!listcontainspr) return;
    stageListeners(true);
    downtrage = nullptr;
    downx = localX(event);
    if (twlite) {
        // Stops the strip under the finger. A slide begun by autoPolling never reaches slideDone
        // then and leaves isMOve set, so lifting the pointer settles the strip instead of opening
        // a link.
        twlite->kill();
        twlite = nullptr;
    }
    auto target = event.targetAs<rt::DisplayObject>();
    if (target && target->name().rfind(templete::MarqueeBannerTemplete::IMAGE, 0) == 0) {
        downtrage = target;
        if (auto t = task()) t->stop();
    }
}

void MarqueeBannerPanel::onStageMove(rt::Event& event) {
    if (!listcontainspr) return;
    isMOve = true;
    const double x = localX(event);
    if (downtrage) {
        const double distance = x - downx;
        // downx is left as it was, so small moves add up until together they reach DRAG_STEP.
        if (std::abs(distance) < DRAG_STEP) return;
        const double n = double(manager()->getDatas().size());
        // With three records the strip may go from OVERDRAG down to minus two screen widths minus
        // OVERDRAG. The inner min keeps the lower bound from exceeding the upper one when there
        // are no records, as std::clamp requires.
        const double low = -screenWidth * (n - 1) - OVERDRAG;
        listcontainspr->setX(std::clamp(listcontainspr->x() + distance, std::min(low, OVERDRAG), OVERDRAG));
    }
    downx = x;
}

void MarqueeBannerPanel::onStageUp(rt::Event& event) {
    if (!listcontainspr) return;
    auto target = event.targetAs<rt::DisplayObject>();
    const std::string name = target ? target->name() : std::string();
    if (isMOve) {
        // Rounds to the nearest picture: 1.4 widths to the left settles on 1, and 1.6 on 2.
        showPaoMaUnit(int(std::floor(-listcontainspr->x() / screenWidth + 0.5)));
    } else if (int index = ModuleText::indexAfter(name, templete::MarqueeBannerTemplete::IMAGE); index >= 0) {
        auto record = manager()->getDataByIndex(index);
        if (record && record->RedirectUrl != "#") rt::CommonExtension().openURL(record->RedirectUrl);
    } else if (int dot = ModuleText::indexAfter(name, DOT); dot >= 0) {
        showPaoMaUnit(dot);
    }
    isMOve = false;
    // Restarts the timer that onDown stopped, also when nothing was dragged.
    if (auto t = task()) t->start();
    stageListeners(false);
}

// ---- release ------------------------------------------------------------------------------------

void MarqueeBannerPanel::release() {
    manager()->removeEventListener(manager()->EVTcomplete, rt::Listener(this, &MarqueeBannerPanel::onData));
    setScrollRect(std::nullopt);
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &MarqueeBannerPanel::onDown));
    stageListeners(false);
    // The lookup goes through handler_, which therefore has to be still set here.
    if (auto t = task()) t->removetask();
    downtrage = nullptr;
    if (twlite) twlite->kill();
    twlite = nullptr;
    if (listcontainspr && listcontainspr->parent()) removeChild(listcontainspr);
    if (btncontainspr && btncontainspr->parent()) removeChild(btncontainspr);
    for (auto& [index, entry] : autoPollingobj) {
        // Each picture and dot is taken out of its container before the map lets go of it; the
        // parent tests leave alone what has moved elsewhere.
        if (listcontainspr && entry.dis->parent().get() == listcontainspr.get()) listcontainspr->removeChild(entry.dis);
        if (btncontainspr && entry.btns->parent().get() == btncontainspr.get()) btncontainspr->removeChild(entry.btns);
    }
    autoPollingobj.clear();
    if (listcontainspr) listcontainspr->removeChildren();
    if (btncontainspr) btncontainspr->removeChildren();
    // A null listcontainspr also marks the panel as released: the data, timer and pointer handlers
    // return at once when they find it so.
    listcontainspr = nullptr;
    btncontainspr = nullptr;
    BaseSprite::release();
}

} // namespace view::tuijian
