// The bus: order of listeners, identical adds, nested sends and late listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"

using com::event::MyEvent;
using com::event::MyEventDispatcher;

namespace {

// Registers listeners on the shared bus and takes them off again, leaving other listeners alone.
struct MyEventDispatcherTest : ::testing::Test {
    std::shared_ptr<MyEventDispatcher> bus = MyEventDispatcher::I();
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, rt::Listener>> added;

    rt::Listener on(const std::string& type, const std::string& name, int priority = 0) {
        rt::Listener l([this, name](rt::Event&) { calls.push_back(name); });
        bus->addEventListener(type, l, false, priority);
        added.emplace_back(type, l);
        return l;
    }
    void TearDown() override {
        for (auto& [type, l] : added) bus->removeEventListener(type, l);
    }
};

TEST_F(MyEventDispatcherTest, IsOneInstance) { EXPECT_EQ(MyEventDispatcher::I(), MyEventDispatcher::I()); }

TEST_F(MyEventDispatcherTest, HigherPriorityFirstThenOrderOfAddingAndAnIdenticalAddRunsOnce) {
    on("t", "a");
    rt::Listener b = on("t", "b");
    on("t", "first", 1);
    bus->addEventListener("t", b); // the same handler again
    bus->dispatchEvent(MyEvent("t"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "a", "b"}));
}

TEST_F(MyEventDispatcherTest, AnEventSentFromAListenerArrivesBeforeTheOuterSendReturns) {
    rt::Listener outer([this](rt::Event&) {
        calls.push_back("outer in");
        bus->dispatchEvent(MyEvent("inner"));
        calls.push_back("outer out");
    });
    bus->addEventListener("outer", outer);
    added.emplace_back("outer", outer);
    on("inner", "inner");
    bus->dispatchEvent(MyEvent("outer"));
    calls.push_back("returned");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer in", "inner", "outer out", "returned"}));
}

TEST_F(MyEventDispatcherTest, AListenerAddedAfterTheSendNeverSeesIt) {
    bus->dispatchEvent(MyEvent(MyEvent::HIDE_BOX, 1));
    on(MyEvent::HIDE_BOX, "late");
    EXPECT_TRUE(calls.empty());
}

TEST_F(MyEventDispatcherTest, TheListenerGetsTheEventWithItsData) {
    rt::Value seen;
    rt::Listener l([&](rt::Event& e) { seen = dynamic_cast<MyEvent&>(e).data; });
    bus->addEventListener(MyEvent::SHOW_XIN, l);
    added.emplace_back(MyEvent::SHOW_XIN, l);
    rt::Record payload{{"qishu", 3}};
    bus->dispatchEvent(MyEvent(MyEvent::SHOW_XIN, payload));
    EXPECT_TRUE(seen.asRecord().sameAs(payload));
}

} // namespace
