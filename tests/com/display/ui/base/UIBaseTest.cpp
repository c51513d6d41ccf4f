// The UI base: the per-frame switch, the bus shortcuts and the pooling dispose.
#include <gtest/gtest.h>

#include <memory>

#include "com/display/ui/base/UIBase.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/gameBase/Process.h"
#include "support/shell/ShellStage.h"
#include "talb/myTools/pools/ObjectPool.h"

using com::display::ui::base::UIBase;
using com::event::MyEvent;
using com::event::MyEventDispatcher;
using com::gameBase::Process;
using talb::myTools::pools::ObjectPool;

namespace {

// Checks the UI base through Ticking, a subclass that counts its update() calls. setUseUpdate
// enters a view in the shared Process ticker, frames(n) runs that ticker, and handlerCount shows
// whether the view is registered. The remaining tests cover the shortcuts to the shared bus, the
// mc() skin accessor, and dispose(), which hands an instance to ObjectPool for the next getObject
// of its class.
class Ticking : public UIBase {
    RT_CLASS(Ticking)
public:
    int updates = 0;

protected:
    void update() override { ++updates; }
};
RT_DEFINE_CLASS(Ticking, "uibasetest::Ticking", UIBase)

using UIBaseTest = shelltest::ShellStage;

TEST_F(UIBaseTest, UseUpdateTwiceRegistersOnce) {
    auto view = std::make_shared<Ticking>();
    // The ticker is shared and may already hold handlers, so the tests compare against this count
    // and not against zero.
    const std::size_t before = Process::I()->handlerCount();
    view->setUseUpdate(true);
    view->setUseUpdate(true);
    EXPECT_EQ(Process::I()->handlerCount(), before + 1);
    frames(3);
    // One update per frame. Registered twice, the view would have counted 6.
    EXPECT_EQ(view->updates, 3);
    view->setUseUpdate(false);
    EXPECT_EQ(Process::I()->handlerCount(), before);
    frames(3);
    EXPECT_EQ(view->updates, 3);
}

TEST_F(UIBaseTest, AViewDroppedWhileTickingLeavesTheTicker) {
    const std::size_t before = Process::I()->handlerCount();
    {
        auto view = std::make_shared<Ticking>();
        view->setUseUpdate(true);
    }
    // The view died at the end of the block with its switch still on, so its destruction must have
    // taken the handler out. Otherwise the frames below would call into a destroyed object.
    EXPECT_EQ(Process::I()->handlerCount(), before);
    frames(2);
}

TEST_F(UIBaseTest, DestoryStopsTicking) {
    auto view = std::make_shared<Ticking>();
    view->setUseUpdate(true);
    view->destory();
    // destory() turns the switch itself off, so the view also reports that it no longer ticks.
    EXPECT_FALSE(view->useUpdate());
    frames(2);
    EXPECT_EQ(view->updates, 0);
}

TEST_F(UIBaseTest, BusShortcuts) {
    auto view = std::make_shared<Ticking>();
    std::vector<rt::Value> heard;
    rt::Listener hear([&](rt::Event& e) { heard.push_back(static_cast<MyEvent&>(e).data); });
    view->addListener("uibasetest", hear);
    view->dispatch("uibasetest", 5);
    // Sent without a value, the event still arrives and its data is undefined.
    view->dispatch("uibasetest");
    view->removeListener("uibasetest", hear);
    view->dispatch("uibasetest", 6);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], rt::Value(5));
    EXPECT_TRUE(heard[1].isUndefined());
}

TEST_F(UIBaseTest, DisposeLeavesTheParentAndPoolsTheSameInstance) {
    auto view = std::make_shared<Ticking>();
    view->setX(40);
    stage->addChild(view);
    // A weak pointer does not keep the view alive. After view.reset() the pool is what holds the
    // instance until getObject gives it back.
    std::weak_ptr<Ticking> weak = view;
    view->dispose();
    view.reset();
    auto again = ObjectPool::getObject<Ticking>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again, weak.lock());
    EXPECT_EQ(again->parent(), nullptr);
    // The pool does not reset what it takes in, so whoever gets a view from it must set position
    // and other state anew.
    EXPECT_EQ(again->x(), 40) << "keeps its state";
    EXPECT_FALSE(again->destoryed());
}

TEST_F(UIBaseTest, MissingSkinPartsLeaveFieldsEmptyAndMcIsTheClipSkin) {
    auto clipSkin = rt::ui::build<UIBase>("test_button");
    EXPECT_TRUE(clipSkin->mc());
    auto spriteSkin = rt::ui::build<UIBase>("test_screen_plain");
    // mc() is empty when the skin is not a movie clip, so callers have to check it before use.
    EXPECT_FALSE(spriteSkin->mc());
}

} // namespace
