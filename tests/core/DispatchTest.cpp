/*
 * Checks who hears an event, in what order and how often, both for a dispatch on one object and
 * for a broadcast to every listening object. Listeners are lambdas or methods bound to a Counter,
 * and the results are read from hit counts or from a string to which each listener adds its
 * letter. Several tests change the listener list while it is being walked, or destroy an owner
 * without removing its listener first. The broadcast list is shared by the whole process, so that
 * test compares its size with an earlier reading and not with a fixed number.
 */
#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "core/Error.h"
#include "core/Log.h"

namespace {

struct Counter : rt::EventDispatcher {
    int hits = 0;
    void onEvent(rt::Event&) { ++hits; }
};

TEST(Dispatch, AnOwnerMadeWhereAGoneOneLivedIsHeard) {
    // A long-lived dispatcher keeps the entry of an owner that has gone; a new owner built at the
    // same address must still be registered and called.
    auto d = std::make_shared<rt::EventDispatcher>();
    // Both counters are built in this one buffer, which guarantees the equal address that two heap
    // allocations would give only by chance.
    alignas(Counter) unsigned char storage[sizeof(Counter)];
    auto* first = new (storage) Counter();
    d->addEventListener("x", rt::Listener(first, &Counter::onEvent));
    // The destructor runs while the listener is still registered, so d is left with an entry whose
    // address the next object takes over.
    first->~Counter();
    auto* second = new (storage) Counter();
    d->addEventListener("x", rt::Listener(second, &Counter::onEvent));
    d->dispatchEvent(rt::Event("x"));
    EXPECT_EQ(second->hits, 1);
    // A Listener built afresh from the same object and method matches the registered one, so
    // callers need not keep the original. The check after it also shows that the first owner's
    // entry no longer counts.
    d->removeEventListener("x", rt::Listener(second, &Counter::onEvent));
    EXPECT_FALSE(d->hasEventListener("x"));
    // Objects made by placement new are not destroyed with their buffer, so the destructor has to
    // be called by hand.
    second->~Counter();
}

TEST(Dispatch, PriorityThenOrderOfAdding) {
    auto d = std::make_shared<rt::EventDispatcher>();
    std::string order;
    d->addEventListener("x", [&](rt::Event&) { order += "a"; }, false, 0);
    d->addEventListener("x", [&](rt::Event&) { order += "b"; }, false, 5);
    d->addEventListener("x", [&](rt::Event&) { order += "c"; }, false, 0);
    d->addEventListener("x", [&](rt::Event&) { order += "d"; }, false, 5);
    d->dispatchEvent(rt::Event("x"));
    // Higher priority runs first and equal priorities keep the order of adding: b and d at 5, then
    // a and c at 0.
    EXPECT_EQ(order, "bdac");
}

TEST(Dispatch, SameListenerTwiceIsRegisteredOnceAndRemovable) {
    auto c = std::make_shared<Counter>();
    auto d = std::make_shared<rt::EventDispatcher>();
    d->addEventListener("x", rt::Listener(c.get(), &Counter::onEvent));
    d->addEventListener("x", rt::Listener(c.get(), &Counter::onEvent));
    d->dispatchEvent(rt::Event("x"));
    EXPECT_EQ(c->hits, 1);
    d->removeEventListener("x", rt::Listener(c.get(), &Counter::onEvent));
    EXPECT_FALSE(d->hasEventListener("x"));
    d->dispatchEvent(rt::Event("x"));
    EXPECT_EQ(c->hits, 1);
    // A lambda listener is removable through the Listener it was added with.
    rt::Listener l([&](rt::Event&) { c->hits += 10; });
    d->addEventListener("y", l);
    d->addEventListener("y", l);
    d->dispatchEvent(rt::Event("y"));
    d->removeEventListener("y", l);
    d->dispatchEvent(rt::Event("y"));
    // The count was 1 before the lambda. Two registrations of l add 10 once, and the dispatch
    // after its removal adds nothing: 1 + 10 = 11.
    EXPECT_EQ(c->hits, 11);
}

TEST(Dispatch, ListenerRemovedDuringDispatchDoesNotRun) {
    auto d = std::make_shared<rt::EventDispatcher>();
    int second = 0, added = 0;
    rt::Listener secondL([&](rt::Event&) { ++second; });
    rt::Listener addedL([&](rt::Event&) { ++added; });
    d->addEventListener("x", [&](rt::Event&) {
        d->removeEventListener("x", secondL);
        d->addEventListener("x", addedL); // joins from the next dispatch on
    });
    d->addEventListener("x", secondL);
    d->dispatchEvent(rt::Event("x"));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);
    // The first listener runs again and adds addedL a second time. That is a duplicate, so added
    // reaches 1 and not 2.
    d->dispatchEvent(rt::Event("x"));
    EXPECT_EQ(added, 1);
}

TEST(Dispatch, StopImmediatePropagationAndThrowingListener) {
    rt::log::Capture capture;
    auto d = std::make_shared<rt::EventDispatcher>();
    int ran = 0;
    d->addEventListener("x", [](rt::Event&) { throw rt::ArgumentError("bad arg"); });
    d->addEventListener("x", [&](rt::Event& e) { ++ran; e.stopImmediatePropagation(); });
    d->addEventListener("x", [&](rt::Event&) { ran += 100; });
    d->dispatchEvent(rt::Event("x"));
    // The first listener's exception is caught and logged, and the second still runs and stops the
    // event. Had the third run too, the value would be 101.
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(capture.contains("bad arg"));
}

TEST(Dispatch, ListenerOfADestroyedObjectIsNotCalled) {
    auto d = std::make_shared<rt::EventDispatcher>();
    auto c = std::make_shared<Counter>();
    d->addEventListener("x", rt::Listener(c.get(), &Counter::onEvent));
    // The Listener was made from a raw pointer and does not keep the Counter alive, so this
    // destroys it while d still has the entry.
    c.reset();
    EXPECT_NO_THROW(d->dispatchEvent(rt::Event("x")));
}

// ENTER_FRAME goes to every listening object in the order they started listening; the list is taken
// when the broadcast starts.
TEST(Dispatch, BroadcastOrderWithObjectsComingAndGoingDuringIt) {
    std::string order;
    auto listen = [&order](const std::shared_ptr<rt::EventDispatcher>& d, char name) {
        d->addEventListener(rt::Event::ENTER_FRAME, [&order, name](rt::Event&) { order += name; });
    };
    auto a = std::make_shared<rt::EventDispatcher>(), b = std::make_shared<rt::EventDispatcher>();
    auto c = std::make_shared<rt::EventDispatcher>();
    std::shared_ptr<rt::EventDispatcher> d;
    listen(a, 'a');
    listen(b, 'b');
    listen(c, 'c');
    a->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        // Only the first broadcast changes the set of objects. Without this check the second one
        // would replace d with a new object that has to wait again.
        if (d) return;
        c.reset(); // destroyed before its turn
        d = std::make_shared<rt::EventDispatcher>();
        listen(d, 'd'); // waits for the next broadcast
    });
    b->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        b->removeAllEventListeners(); // stops and starts again: now behind d
        listen(b, 'b');
    });
    auto e = std::make_shared<rt::EventDispatcher>();
    listen(e, 'e');
    e->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { e.reset(); }); // drops itself in its turn
    // The count is of objects, not of listeners: a, b and e have two listeners each but count
    // once. Of these objects a, b, c and e are counted now, and a, d and b at the end, hence one
    // fewer.
    const std::size_t before = rt::EventDispatcher::broadcastListenerCount(rt::Event::ENTER_FRAME);
    rt::EventDispatcher::broadcast(rt::Event::ENTER_FRAME);
    EXPECT_EQ(order, "abe");
    order.clear();
    rt::EventDispatcher::broadcast(rt::Event::ENTER_FRAME);
    EXPECT_EQ(order, "adb");
    EXPECT_EQ(rt::EventDispatcher::broadcastListenerCount(rt::Event::ENTER_FRAME), before - 1); // c and e gone, d came
}

TEST(Dispatch, TargetAndPreventDefault) {
    auto d = std::make_shared<rt::EventDispatcher>();
    d->addEventListener("x", [&](rt::Event& e) {
        EXPECT_EQ(e.target(), d);
        EXPECT_EQ(e.eventPhase(), rt::Event::AT_TARGET);
        e.preventDefault();
    });
    // The listener calls preventDefault both times, but only the event built with true as its
    // third argument can be cancelled. A cancelled event makes dispatchEvent return false.
    EXPECT_FALSE(d->dispatchEvent(rt::Event("x", false, true)));
    EXPECT_TRUE(d->dispatchEvent(rt::Event("x", false, false)));
}

} // namespace
