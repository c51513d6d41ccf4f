// The per-frame ticker on a virtual clock, and its dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/event/GameEvent.h"
#include "com/event/GameEventDispatcher.h"
#include "com/gameBase/Process.h"
#include "display/Sprite.h"
#include "runtime/Runtime.h"

using com::event::GameEvent;
using com::event::GameEventDispatcher;
using com::gameBase::Process;

namespace {

struct ProcessTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::vector<std::string> calls;
    rt::Listener heard{[this](rt::Event& e) { calls.push_back(e.type()); }};

    void SetUp() override {
        Process::destory();
        GameEventDispatcher::destory();
        GameEventDispatcher::I()->addEventListener(GameEvent::RESUME_GAME, heard);
        GameEventDispatcher::I()->addEventListener(GameEvent::PAUSE_GAME, heard);
    }
    void TearDown() override {
        Process::destory();
        GameEventDispatcher::destory();
    }
    void frame() { runtime.advance(runtime.frameIntervalMs()); }
    rt::Function recorder(const std::string& name) {
        return rt::Function([this, name](const rt::Args&) {
            calls.push_back(name);
            return rt::Value();
        });
    }
};

TEST_F(ProcessTest, IsStoppedUntilStartedAndCallsNothing) {
    Process::I()->addHandler(recorder("f"));
    frame();
    EXPECT_FALSE(Process::I()->running());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProcessTest, AHandlerAddedTwiceRunsTwicePerFrameInListOrderAndOneRemovalTakesBoth) {
    auto f = recorder("f"), g = recorder("g");
    Process::I()->addHandler(f);
    Process::I()->addHandler(g);
    Process::I()->addHandler(f);
    Process::I()->start();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"继续游戏", "f", "g", "f"}));
    calls.clear();
    Process::I()->removeHandler(f);
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"g"}));
}

TEST_F(ProcessTest, StartAndStopAnnounceOnlyAChange) {
    Process::I()->stop(); // stopped already: no "暂停游戏"
    Process::I()->start();
    Process::I()->start(); // running already: no second "继续游戏"
    Process::I()->stop();
    Process::I()->stop();
    EXPECT_EQ(calls, (std::vector<std::string>{"继续游戏", "暂停游戏"}));
    Process::I()->addHandler(recorder("f"));
    calls.clear();
    frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProcessTest, StaticDestoryLeavesAFreshStoppedInstanceAndDetachesTheOldFrameSource) {
    auto old = Process::I();
    old->addHandler(recorder("f"));
    old->start();
    auto holder = std::make_shared<rt::Sprite>();
    holder->addChild(old->frameSource());
    calls.clear();
    Process::destory();
    EXPECT_EQ(calls, (std::vector<std::string>{"暂停游戏"}));
    EXPECT_EQ(old->frameSource()->parent(), nullptr);
    EXPECT_FALSE(old->running());
    auto fresh = Process::I();
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(fresh->running());
    EXPECT_EQ(fresh->handlerCount(), 0u);
    calls.clear();
    frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ProcessTest, DispatcherDestoryGivesAFreshInstanceWithoutListeners) {
    auto old = GameEventDispatcher::I();
    EXPECT_TRUE(old->hasEventListener(GameEvent::RESUME_GAME));
    GameEventDispatcher::destory();
    auto fresh = GameEventDispatcher::I();
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(fresh->hasEventListener(GameEvent::RESUME_GAME));
    Process::I()->start(); // sent on the fresh dispatcher: nobody hears it
    EXPECT_TRUE(calls.empty());
}

} // namespace
