// What one run of the app leaves behind for the next in the same process: its screens stay in the
// process-wide pool, but none of them may still answer the bus.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "support/AppHarness.h"
#include "support/HandscrollWalk.h"

namespace {

using com::display::ui::pcenter::PersonalCenter;
using com::event::MyEvent;
using vindrel::test::AppHarness;

TEST(ShellScene, ARunThatEndedLeavesNoScreenOnTheBus) {
    std::weak_ptr<PersonalCenter> centre;
    {
        AppHarness h;
        ASSERT_TRUE(vindrel::test::HandscrollWalk::settledHome(h));
        ASSERT_TRUE(h.tapName("user_head"));
        ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "PersonalCenter"; }, 3000)) << h.currentScreen();
        centre = vindrel::test::shownView<PersonalCenter>(h);
        ASSERT_FALSE(centre.expired());
        // The centre hears the settings form for as long as it lives.
        EXPECT_TRUE(com::event::MyEventDispatcher::I()->hasEventListener(MyEvent::UPLOAD_DATA));
        h.settleNetwork();
    }
    EXPECT_FALSE(com::event::MyEventDispatcher::I()->hasEventListener(MyEvent::UPLOAD_DATA));
    for (const std::string& type : {std::string(MyEvent::BACK_CURR_THEME), std::string(MyEvent::PREV_UI)}) {
        EXPECT_FALSE(com::event::MyEventDispatcher::I()->hasEventListener(type)) << type;
    }
    if (auto kept = centre.lock()) {
        EXPECT_TRUE(kept->destoryed());
    }
}

} // namespace
