// The module's download queue: four at a time, one end call per item, never inside the call
// that queued it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/ModuleFixture.h"
#include "templete/QueueLoader.h"

namespace {

using templete::QueueLoader;
using templete::QueueType;
using vindrel::test::Answer;

// Checks the queue with downloads from the scripted server. Items are added first, startload sets
// up to four of them going, and the callbacks, which count into local variables, run later while
// the loop is pumped. Clearing the queue ends the loading without any callback.
struct QueueLoaderTest : vindrel::test::ModuleFixture {};

TEST_F(QueueLoaderTest, FourLoadAtOnceAndEveryItemEndsOnce) {
    for (int i = 0; i < 6; ++i) server.on("/t/" + std::to_string(i), Answer{.body = "text " + std::to_string(i), .delayMs = 100});
    server.on("/p/bad.png", Answer{.body = "not a picture", .contentType = "image/png"});
    QueueLoader ql;
    std::map<std::string, int> ends;
    std::map<std::string, std::string> texts;
    int emptied = 0;
    ql.childCompletefun = [&](const std::shared_ptr<templete::QueueItem>& i) {
        ++ends[i->name];
        texts[i->name] = i->text;
    };
    // A success adds 1 and a failure 100, so one number tells both kind and count: 100 is a single
    // failure, 2 a doubled success and 101 an item that ended both ways.
    ql.childFailfun = [&](const std::shared_ptr<templete::QueueItem>& i) { ends[i->name] += 100; };
    ql.completefun = [&] { ++emptied; };
    for (int i = 0; i < 6; ++i) ql.addQueue("t" + std::to_string(i), QueueType::TEXT, server.url("/t/" + std::to_string(i)));
    ql.addQueue("missing", QueueType::TEXT, server.url("/nothing"));
    ql.addQueue("bad", QueueType::IMAGE, server.url("/p/bad.png"));
    EXPECT_EQ(ql.activeCount(), 0u) << "nothing starts before startload";
    ql.startload();
    // Six texts, the missing address and the bad picture make eight items: four start and four
    // wait.
    EXPECT_EQ(ql.activeCount(), 4u);
    EXPECT_EQ(ql.waitingCount(), 4u);
    EXPECT_TRUE(ends.empty()) << "no end call inside startload";
    ASSERT_TRUE(pumpUntil([&] { return !ql.currentLoading(); }));
    ASSERT_EQ(ends.size(), 8u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ends["t" + std::to_string(i)], 1);
        EXPECT_EQ(texts["t" + std::to_string(i)], "text " + std::to_string(i));
    }
    EXPECT_EQ(ends["missing"], 100);
    EXPECT_EQ(ends["bad"], 100) << "a body that is not a picture fails";
    // The queue reports that it is empty once, even though two items failed.
    EXPECT_EQ(emptied, 1);
}

TEST_F(QueueLoaderTest, ClearingDropsEverythingWithoutACall) {
    server.on("/slow", Answer{.body = "late", .delayMs = 200});
    QueueLoader ql;
    int calls = 0;
    ql.childCompletefun = [&](const std::shared_ptr<templete::QueueItem>&) { ++calls; };
    ql.childFailfun = [&](const std::shared_ptr<templete::QueueItem>&) { ++calls; };
    ql.addQueue("a", QueueType::TEXT, server.url("/slow"));
    ql.startload();
    ql.clear();
    EXPECT_FALSE(ql.currentLoading());
    // The condition is never met, so this pumps for the full 500 ms. That is longer than the 200
    // ms delay of the answer, which gives a late callback time to show up.
    pumpUntil([] { return false; }, 500);
    EXPECT_EQ(calls, 0);
}

} // namespace
