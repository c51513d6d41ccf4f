// The per-frame driver: order, bound arguments, changes during a pass, and the frame listening.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/EventDispatcher.h"
#include "olbrek/framework/assistant/manager/EnterFrame.h"
#include "runtime/Runtime.h"

using olbrek::framework::assistant::manager::EnterFrame;

namespace {

struct EnterFrameTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    EnterFrame& ef = EnterFrame::Instance();
    std::vector<std::string> calls;

    void SetUp() override { ef.removeAll(); }
    void TearDown() override { ef.removeAll(); }
    void frame() { runtime.advance(runtime.frameIntervalMs()); }

    // A function that records its name and its arguments.
    rt::Function recorder(const std::string& name) {
        return rt::Function(
            [this, name](const rt::Args& args) {
                std::string line = name;
                for (const auto& a : args) line += ":" + a.toString();
                calls.push_back(line);
                return rt::Value();
            },
            name);
    }
};

TEST_F(EnterFrameTest, CallsInOrderOfAddingWithBoundArgumentsAndRefusesASecondAdd) {
    auto f = recorder("f"), g = recorder("g"), h = recorder("h");
    EXPECT_TRUE(ef.add(f, {1, "x"}));
    EXPECT_TRUE(ef.add(g));
    EXPECT_TRUE(ef.add(h, {true}));
    EXPECT_FALSE(ef.add(f, {99}));
    frame();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"f:1:x", "g", "h:true", "f:1:x", "g", "h:true"}));
}

TEST_F(EnterFrameTest, ARemovalDuringThePassTakesEffectAtOnceAnAdditionNextFrame) {
    auto g = recorder("g"), k = recorder("k");
    bool done = false;
    rt::Function f([&](const rt::Args&) {
        calls.push_back("f");
        if (!done) {
            ef.remove(g);
            ef.add(k);
            done = true;
        }
        return rt::Value();
    });
    ef.add(f);
    ef.add(g);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"f"}));
    EXPECT_FALSE(ef.hasListener(g));
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"f", "f", "k"}));
}

TEST_F(EnterFrameTest, RemoveAllDuringThePassEndsItAfterTheCaller) {
    auto g = recorder("g");
    rt::Function f([&](const rt::Args&) {
        calls.push_back("f");
        ef.removeAll();
        return rt::Value();
    });
    ef.add(f);
    ef.add(g);
    frame();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"f"}));
    EXPECT_FALSE(ef.listening());
}

TEST_F(EnterFrameTest, ListensOnlyWhileSomethingIsRegistered) {
    const auto base = rt::EventDispatcher::broadcastListenerCount(rt::Event::ENTER_FRAME);
    auto f = recorder("f"), g = recorder("g");
    EXPECT_FALSE(ef.listening());
    ef.add(f);
    ef.add(g);
    EXPECT_TRUE(ef.listening());
    EXPECT_EQ(rt::EventDispatcher::broadcastListenerCount(rt::Event::ENTER_FRAME), base + 1);
    ef.remove(f);
    EXPECT_TRUE(ef.listening());
    ef.remove(g);
    ef.remove(g); // not registered: ignored
    EXPECT_FALSE(ef.listening());
    EXPECT_EQ(rt::EventDispatcher::broadcastListenerCount(rt::Event::ENTER_FRAME), base);
    frame();
    EXPECT_TRUE(calls.empty());
    ef.add(g);
    EXPECT_TRUE(ef.listening());
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"g"}));
}

TEST_F(EnterFrameTest, AThrowingFunctionEndsThatPassOnlyAndTheNextPassStartsAfresh) {
    auto g = recorder("g");
    int runs = 0;
    rt::Function f([&](const rt::Args&) {
        calls.push_back("f");
        if (++runs == 1) throw rt::Error("boom");
        return rt::Value();
    });
    ef.add(f);
    ef.add(g);
    frame(); // the runtime logs the error; g is not called in this frame
    EXPECT_EQ(calls, (std::vector<std::string>{"f"}));
    EXPECT_FALSE(ef.inPass()) << "no pass is left half-run";
    ef.remove(g);
    ef.add(g);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"f", "f", "g"}));
}

TEST_F(EnterFrameTest, OnlyInstanceBuildsTheDriver) {
    try {
        EnterFrame other;
        FAIL() << "constructed";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "EnterFrame是单例模式，请使用EnterFrame.Instance获取该实例！");
    }
    EXPECT_EQ(&EnterFrame::Instance(), &ef);
}

} // namespace
