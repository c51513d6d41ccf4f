// The parents' centre on the shipped skin, driven by touches through the headless host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/HomeCenter.h"
#include "common/AllTemplete.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/util/GlobalConstants.h"
#include "fs/File.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "ui/Skins.h"
#include "view/about/AboutComponent.h"
#include "view/fankui/FanKuiComponent.h"
#include "view/tuijian/TuiJianComponent.h"

using com::display::ui::HomeCenter;
using com::event::MyEvent;
using com::event::MyEventDispatcher;
using view::about::AboutComponent;

namespace {

// Drives a HomeCenter built from the loaded comp skin with simulated touches, and checks which
// page it holds, where its tabs sit and what it sends on the event bus. SetUp puts the centre on a
// stage whose layer is handed to the headless host, so host.click and host.touchDown reach it
// through stage coordinates that centreOf works out. The tests read the outcome from the centre's
// children and from bus, which a listener for PREV_UI fills. Skins and the dispatcher are shared
// between tests, so TearDown takes back what SetUp registered there.
struct HomeCenterTest : ::testing::Test {
    rt::host::HeadlessHost host{2048, 1536};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    rt::host::StageLayer layer{stage};
    std::shared_ptr<HomeCenter> centre;
    std::vector<std::string> bus;
    rt::Listener onPrev{[this](rt::Event& e) { bus.push_back(e.type()); }};

    void SetUp() override {
        auto r = rt::ui::Skins::load(rt::File::applicationDirectory()->resolvePath("test/comp.skin.json")->nativePath());
        ASSERT_TRUE(r.ok()) << r.error();
        host.host().addLayer(&layer);
        // Both ids must be set before the build. Construction turns the text in STORE_ID into the
        // number 1234567 in APPLE_ID and replaces APP_ID, so 801 is just a value that must be gone
        // afterwards.
        com::util::GlobalConstants::STORE_ID = "1234567";
        AboutComponent::APP_ID = 801;
        centre = rt::ui::build<HomeCenter>(HomeCenter::SKIN);
        stage->addChild(centre);
        MyEventDispatcher::I()->addEventListener(MyEvent::PREV_UI, onPrev);
    }
    void TearDown() override {
        // The dispatcher outlives the fixture while onPrev captures this, so the listener has to
        // go before the members are destroyed.
        MyEventDispatcher::I()->removeEventListener(MyEvent::PREV_UI, onPrev);
        stage->removeChildren();
        // The host was given the address of layer, a member declared after it and so destroyed
        // before it. Taking the layer out here keeps that address from dangling.
        host.host().removeLayer(&layer);
        rt::ui::Skins::remove("comp");
        common::AllTemplete::resetForTests();
        com::util::GlobalConstants::STORE_ID = com::util::GlobalConstants::DEFAULT_STORE_ID;
        AboutComponent::APPLE_ID = AboutComponent::DEFAULT_APPLE_ID;
    }

    // The middle of a skin part, on the stage.
    rt::Point centreOf(const std::shared_ptr<rt::MovieClip>& part) {
        // Bounds are taken in stage space at the moment of the call, so a tab is still hit in the
        // middle after a selection has moved it. A left edge of 100 and a width of 40 give x 120.
        auto b = part->getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tap(const std::shared_ptr<rt::MovieClip>& part) {
        auto p = centreOf(part);
        host.click(p.x, p.y);
    }
    template <class T>
    int componentsOf() {
        // Looks at direct children only. A failed cast yields null, so the tabs and other skin
        // parts are passed over.
        int n = 0;
        for (int i = 0; i < centre->numChildren(); ++i)
            if (std::dynamic_pointer_cast<T>(centre->getChildAt(i))) ++n;
        return n;
    }
    // Counts pages of whatever kind. A total of 1 next to componentsOf<T>() being 1 proves that
    // the previous page has left the centre.
    int components() { return componentsOf<common::BaseSprite>(); }
    // A released page keeps nothing of what it built.
    static bool released(const std::shared_ptr<common::BaseSprite>& page) { return page->numChildren() == 0; }
};

TEST_F(HomeCenterTest, ConstructionConfiguresTheModuleAndStopsTheSkin) {
    EXPECT_EQ(AboutComponent::APP_ID, 210);
    EXPECT_EQ(AboutComponent::APPLE_ID, 1234567);
    ASSERT_TRUE(centre->tuijian && centre->fankui && centre->aboutInfo && centre->fanhui);
    for (auto* tab : {&centre->tuijian, &centre->fankui, &centre->aboutInfo, &centre->fanhui}) {
        EXPECT_FALSE((*tab)->isPlaying());
        EXPECT_EQ((*tab)->currentFrame(), 1);
    }
}

TEST_F(HomeCenterTest, ShowingOpensTheRecommendedApps) {
    centre->initFun();
    // The selected tab sits 40 units lower than the others: 55.15 + 40 = 95.15. Later tests read
    // these two heights to tell which tab is chosen.
    EXPECT_DOUBLE_EQ(centre->tuijian->y(), 95.15);
    EXPECT_DOUBLE_EQ(centre->fankui->y(), 55.15);
    EXPECT_EQ(centre->selectedTab(), "tuijian");
    EXPECT_EQ(componentsOf<view::tuijian::TuiJianComponent>(), 1);
    EXPECT_EQ(components(), 1);
    EXPECT_TRUE(centre->component()->built());
    EXPECT_EQ(centre->component()->numChildren(), 2) << "the carousel and the list";
}

TEST_F(HomeCenterTest, SlidingOffAPressedTabChoosesNothing) {
    centre->initFun();
    auto first = centre->component();
    auto p = centreOf(centre->fankui);
    host.touchDown(0, p.x, p.y);
    EXPECT_EQ(centre->fankui->currentFrame(), 2);
    // The finger lifts at (1024, 900), away from the tab, so the press never becomes a tap. All it
    // did was put the tab on frame 2, which the release has to undo.
    host.touchMove(0, 1024, 900);
    host.touchUp(0, 1024, 900);
    host.advance(50);
    EXPECT_EQ(centre->fankui->currentFrame(), 1);
    EXPECT_EQ(centre->component(), first);
    EXPECT_EQ(centre->selectedTab(), "tuijian");
    EXPECT_FALSE(released(first));
}

TEST_F(HomeCenterTest, TappingTabsSwitchesComponentsAndTheSelectedOneDoesNothing) {
    centre->initFun();
    auto first = centre->component();
    // tuijian is already selected after initFun, so this tap must keep the very same instance
    // instead of releasing it and building another.
    tap(centre->tuijian);
    EXPECT_EQ(centre->component(), first);
    EXPECT_FALSE(released(first));

    tap(centre->fankui);
    // first still holds the old page, so its emptied child list and missing parent can be checked
    // after the centre has let go of it.
    EXPECT_TRUE(released(first));
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_DOUBLE_EQ(centre->tuijian->y(), 55.15);
    EXPECT_DOUBLE_EQ(centre->fankui->y(), 95.15);
    EXPECT_DOUBLE_EQ(centre->aboutInfo->y(), 55.15);
    EXPECT_EQ(componentsOf<view::fankui::FanKuiComponent>(), 1);
    EXPECT_EQ(components(), 1);
    // Height marks the selection, not the frame: once the touch has ended all four clips are on
    // frame 1, the chosen one included.
    for (auto* tab : {&centre->tuijian, &centre->fankui, &centre->aboutInfo, &centre->fanhui})
        EXPECT_EQ((*tab)->currentFrame(), 1);

    tap(centre->aboutInfo);
    EXPECT_EQ(componentsOf<AboutComponent>(), 1);
    EXPECT_EQ(components(), 1);
    EXPECT_EQ(centre->selectedTab(), "aboutInfo");
}

TEST_F(HomeCenterTest, HidingReleasesTheComponentResetsTheTabsAndTakesNoMoreTaps) {
    centre->initFun();
    tap(centre->fankui);
    auto open = centre->component();
    centre->hide();
    // No time is advanced after hide(), so the page must be released and the tab raised within the
    // call itself.
    EXPECT_TRUE(released(open));
    EXPECT_EQ(components(), 0);
    EXPECT_DOUBLE_EQ(centre->fankui->y(), 55.15);
    // During the exit slide a tab opens nothing.
    tap(centre->aboutInfo);
    EXPECT_EQ(components(), 0);

    // Shown again: the recommended apps, and nothing left from the first visit.
    centre->show(0);
    centre->initFun();
    EXPECT_EQ(components(), 1);
    EXPECT_EQ(componentsOf<view::tuijian::TuiJianComponent>(), 1);
    EXPECT_DOUBLE_EQ(centre->tuijian->y(), 95.15);
    // A second initFun on a centre that is already open must not stack another page on the first.
    centre->initFun();
    EXPECT_EQ(components(), 1);
}

TEST_F(HomeCenterTest, PressingBackGoesBackAtOnce) {
    auto p = centreOf(centre->fanhui);
    host.touchDown(0, p.x, p.y);
    // Only the press has been sent so far. PREV_UI must arrive on touch down and once, unlike the
    // page tabs, which wait for a completed tap.
    host.advance(20);
    EXPECT_EQ(bus, std::vector<std::string>{MyEvent::PREV_UI});
    host.touchUp(0, p.x, p.y);
}

} // namespace
