/*
 * Drives timer tasks on a virtual clock and checks when their callbacks run, how tasks are found
 * by their callback pair, and what stopping and removing them leaves behind. A task is first
 * registered, which starts the manager's own timer, and then started itself. Each tick measures
 * the time since the last one and hands it to the running tasks. Callbacks append the clock's
 * reading to vectors, which the tests compare with the due times, allowing for ticks about 16.7 ms
 * apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/timer/RTTimerManager.h"
#include "engine/timer/RTTimerTask.h"
#include "runtime/Runtime.h"
#include "time/Clock.h"

using engine::timer::RTTimerManager;
using engine::timer::RTTimerTask;

namespace {

// The manager is a shared instance that outlives a test, while the runtime is made anew for each
// one. Tasks are therefore removed on both sides: before, so that nothing is left from elsewhere,
// and after, while the runtime member still exists.
class RTTimerManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager.removeTasks(); }
    void TearDown() override { manager.removeTasks(); }

    // A callback that records the clock, with an identity of its own.
    rt::Function recorder(std::vector<int>& at, std::function<void(RTTimerTask&)> also = {}) {
        // The vector is held by reference and the extra action by copy, so the vector has to live
        // for as long as the clock is advanced with this task registered.
        return rt::Function([&at, also](const rt::Args& args) {
            at.push_back(rt::getTimer());
            auto task = std::dynamic_pointer_cast<RTTimerTask>(args.at(0).asObjectOrNull());
            EXPECT_TRUE(task) << "the callback receives its task";
            // The expectation above does not end the callback, so a null task has to be kept out
            // of the dereference here.
            if (task && also) also(*task);
            return rt::Value();
        });
    }
    // One frame: one tick of the 1 ms timer.
    void frame() { runtime.advance(1000.0 / 60); }
    void advanceClock(double ms) { static_cast<rt::VirtualClock&>(runtime.clock()).advance(ms); }

    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual}; // 60 frames a second: a tick every 16.7 ms
    RTTimerManager& manager = RTTimerManager::instance();
};

// Within one frame of the due time.
void expectNear(const std::vector<int>& at, const std::vector<int>& due) {
    // A wrong count ends this helper before the loop can index past the shorter vector; the
    // calling test carries on.
    ASSERT_EQ(at.size(), due.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        // A call before its due time always fails, while lateness may reach 34 ms, about two
        // ticks: a call due at 100 passes from 100 to 134.
        EXPECT_GE(at[i], due[i]) << i;
        EXPECT_LE(at[i], due[i] + 34) << i;
    }
}

} // namespace

TEST_F(RTTimerManagerTest, BoundedTaskFiresItsCountThenCompletesInTheSameTick) {
    std::vector<int> fired, completed;
    auto task = manager.registerTimer(100, 3, recorder(fired), recorder(completed));
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->isWeak()) << "returned not running";
    task->start();
    runtime.advance(400);
    expectNear(fired, {100, 200, 300});
    ASSERT_EQ(completed.size(), 1u);
    // Equal readings show that the completion ran in the tick of the third call, not in the one
    // after.
    EXPECT_EQ(completed[0], fired[2]);
    EXPECT_FALSE(task->isRunning());
    // The count is kept after completion. It is still 3 of 3 at the restart below, so only the
    // completion is called again.
    EXPECT_EQ(task->repeat(), 3);
    EXPECT_EQ(manager.isregister(task->listener(), task->complete()), task) << "still registered";

    // Started again without reset: complete once more about 100 ms later, no listener call.
    int restart = rt::getTimer();
    task->start();
    runtime.advance(200);
    EXPECT_EQ(fired.size(), 3u);
    ASSERT_EQ(completed.size(), 2u);
    // The bounds leave one tick of slack on the early side and two on the late side: 83 to 134 ms
    // after the restart.
    EXPECT_GE(completed[1] - restart, 100 - 17);
    EXPECT_LE(completed[1] - restart, 100 + 34);
}

// A period of zero or less, or a call without callbacks, gives null and must not leave a task or a
// running timer behind.
TEST_F(RTTimerManagerTest, RefusedRegistrations) {
    std::vector<int> at;
    EXPECT_EQ(manager.registerTimer(0, 0, recorder(at)), nullptr);
    EXPECT_EQ(manager.registerTimer(-5, 0, recorder(at)), nullptr);
    EXPECT_EQ(manager.registerTimer(5), nullptr);
    EXPECT_EQ(manager.taskCount(), 0u);
    EXPECT_FALSE(manager.timerRunning());
}

TEST_F(RTTimerManagerTest, APairIsRegisteredOnce) {
    std::vector<int> at;
    rt::Function listener = recorder(at), done = recorder(at), other = recorder(at);
    auto task = manager.registerTimer(10, 0, listener, done);
    task->start();
    runtime.advance(50);
    int count = task->repeat();
    // The count has to be above zero here, or the later check that it survives registering again
    // would prove nothing.
    EXPECT_GT(count, 0);

    // Registering a known pair again gives the same task with the new period and count, but its
    // progress and running state are kept.
    auto again = manager.registerTimer(200, 7, listener, done);
    EXPECT_EQ(again, task);
    EXPECT_EQ(task->intervalCount, 200);
    EXPECT_EQ(task->repeatCount, 7);
    EXPECT_EQ(task->repeat(), count);
    EXPECT_TRUE(task->isRunning());

    // Both callbacks together form the key, so sharing only the listener makes a second task.
    auto second = manager.registerTimer(10, 0, listener, other);
    EXPECT_NE(second, task);
    EXPECT_EQ(manager.taskCount(), 2u);

    // A task made elsewhere with a registered pair is left out.
    auto outside = std::make_shared<RTTimerTask>(listener, done);
    manager.addTimerTask(outside);
    EXPECT_EQ(manager.taskCount(), 2u);
    EXPECT_EQ(manager.isregister(listener, done), task);
    // A bound method is the same callback each time it is made.
    int owner = 0;
    auto method = [&] { return rt::Function::bound(&owner, "onSlide", [](const rt::Args&) { return rt::Value(); }); };
    auto banner = manager.registerTimer(1, 0, method());
    // The empty function takes the place of the completion that was not given when registering, as
    // the lookup needs both halves of the pair.
    EXPECT_EQ(manager.isregister(method(), {}), banner);
}

TEST_F(RTTimerManagerTest, NegativeCountCompletesAtOnceAndZeroPeriodFiresEveryTick) {
    std::vector<int> fired, completed;
    // With a count of -1 there are no listener calls to make, so the first due time, 50 ms, goes
    // straight to the completion.
    auto task = manager.registerTimer(50, -1, recorder(fired), recorder(completed));
    task->start();
    runtime.advance(100);
    EXPECT_TRUE(fired.empty());
    expectNear(completed, {50});
    EXPECT_FALSE(task->isRunning());

    std::vector<int> ticks;
    auto every = manager.registerTimer(1000, 0, recorder(ticks));
    every->start();
    runtime.advance(100);
    EXPECT_TRUE(ticks.empty());
    // registerTimer refuses a zero period, so it is set on a task that is already registered and
    // running.
    every->intervalCount = 0;
    std::uint64_t frames = runtime.frameCount();
    runtime.advance(1000.0 / 60 * 5);
    // Counting real frames instead of expecting 5 keeps the check independent of how the span of
    // five frame times is rounded.
    EXPECT_EQ(ticks.size(), runtime.frameCount() - frames);
}

TEST_F(RTTimerManagerTest, StoppedTimeCarriesOverToTheNextStart) {
    std::vector<int> fired;
    auto task = manager.registerTimer(100, 0, recorder(fired));
    task->start();
    runtime.advance(70);
    task->stop();
    double kept = task->interval();
    EXPECT_NEAR(kept, 70, 17);
    // Time that passes while the task is stopped must not be added to what it has kept.
    runtime.advance(1000);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(task->interval(), kept);
    int restart = rt::getTimer();
    task->start();
    runtime.advance(100);
    ASSERT_EQ(fired.size(), 1u);
    // With about 70 of the 100 ms kept, the call is due about 30 ms after the restart, not a full
    // period later.
    EXPECT_NEAR(fired[0] - restart, 100 - kept, 17);
}

TEST_F(RTTimerManagerTest, TheTimerRunsWhileTasksAreRegistered) {
    std::vector<int> at;
    auto task = manager.registerTimer(1000, 0, recorder(at));
    EXPECT_TRUE(manager.timerRunning());
    task->start();
    frame();
    EXPECT_EQ(task->interval(), 0) << "the first tick after a start passes no time";
    frame();
    EXPECT_GT(task->interval(), 0);

    manager.removeTimer(task);
    EXPECT_EQ(manager.taskCount(), 0u);
    // Removing the last task leaves the timer on until the next tick finds nothing to do, so
    // taskCount() and timerRunning() disagree for one frame.
    EXPECT_TRUE(manager.timerRunning());
    frame();
    EXPECT_FALSE(manager.timerRunning()) << "stopped by the next tick";
    EXPECT_EQ(manager.lasttime(), 0);

    // Removed: no callbacks, no manager, and starting does nothing.
    EXPECT_FALSE(task->listener());
    EXPECT_EQ(task->manager(), nullptr);
    task->start();
    EXPECT_FALSE(task->isRunning());

    // Removing what is not registered changes nothing.
    auto a = manager.registerTimer(10, 0, recorder(at));
    auto stranger = std::make_shared<RTTimerTask>(recorder(at));
    manager.removeTimer(stranger);
    EXPECT_EQ(manager.taskCount(), 1u);
    // Callbacks are cleared only on tasks the manager holds; one it never registered keeps its
    // own.
    EXPECT_TRUE(stranger->listener());

    a->param = rt::Value("banner");
    // Unlike removing a single task, this stops the timer at once, without waiting for a tick, and
    // clears the task's param as well.
    manager.removeTasks();
    EXPECT_FALSE(manager.timerRunning());
    EXPECT_EQ(manager.taskCount(), 0u);
    EXPECT_FALSE(a->listener());
    EXPECT_TRUE(a->param.isUndefined());
}

TEST_F(RTTimerManagerTest, RemovetaskLeavesTheManager) {
    std::vector<int> at;
    auto task = manager.registerTimer(10, 0, recorder(at));
    task->start();
    runtime.advance(50);
    task->removetask();
    EXPECT_EQ(manager.taskCount(), 0u);
    // Leaving through the task itself also sets its count and elapsed time back to zero, and the
    // start below has no effect.
    EXPECT_EQ(task->repeat(), 0);
    EXPECT_EQ(task->interval(), 0);
    task->start();
    std::size_t before = at.size();
    runtime.advance(100);
    EXPECT_EQ(at.size(), before);
}

// The elapsed time is measured once per tick: a slow callback early in the list does not make the
// tasks after it count its time again.
TEST_F(RTTimerManagerTest, EveryTaskGetsTheTicksElapsedTimeOnly) {
    std::vector<int> slowAt, at;
    auto slow = manager.registerTimer(1, 0, recorder(slowAt, [this](RTTimerTask&) { advanceClock(30); }));
    // The long period keeps this task from coming due, so interval() shows just the time it was
    // handed.
    auto late = manager.registerTimer(100000, 0, recorder(at));
    frame(); // the timer's first tick: no time yet
    slow->start();
    late->start();
    int tickAt = manager.lasttime();
    frame();
    int elapsed = manager.lasttime() - tickAt;
    EXPECT_EQ(slowAt.size(), 1u);
    EXPECT_GT(elapsed, 0);
    EXPECT_EQ(late->interval(), elapsed) << "not elapsed + 30";
    // The 30 ms the callback took did pass: the next tick counts them once.
    frame();
    EXPECT_GE(manager.lasttime() - tickAt, elapsed + 30);
}

TEST_F(RTTimerManagerTest, ChangesDuringATick) {
    std::vector<int> firstAt, addedAt, removedAt;
    std::shared_ptr<RTTimerTask> added, removed;
    // This task is registered before the one it removes, so its callback acts before that one's
    // turn in the same tick. The removed task must then be skipped, although it was due.
    auto first = manager.registerTimer(1, 1, recorder(firstAt, [&](RTTimerTask&) {
        added = manager.registerTimer(1, 0, recorder(addedAt));
        added->start();
        removed->removetask();
    }));
    removed = manager.registerTimer(1, 0, recorder(removedAt));
    frame(); // the timer's first tick: no time yet
    first->start();
    removed->start();
    frame();
    ASSERT_EQ(firstAt.size(), 1u);
    EXPECT_TRUE(removedAt.empty());
    EXPECT_TRUE(addedAt.empty()) << "not in the tick it was added in";
    frame();
    EXPECT_EQ(addedAt.size(), 1u);
    EXPECT_TRUE(removedAt.empty());
    // The first task has completed but stays registered, which together with the added one makes
    // two.
    EXPECT_EQ(manager.taskCount(), 2u);
}
