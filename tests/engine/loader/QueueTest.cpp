/*
 * Feeds the three loader queues with named items and compares the exact order of their reports. A
 * Log attaches to a queue and turns each progress, item and completion callback into a line of
 * text, so that a whole batch can be checked as one list. The remote tests read the scripted
 * server's requests as well, while the local ones write their files into the application folder
 * first. In each test the callbacks are set before the first item is queued, and runUntil then
 * drives the batch to its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "LoaderFixture.h"
#include "display/BitmapData.h"
#include "engine/loader/LocalBytesQueue.h"
#include "engine/loader/LocalImageQueue.h"
#include "engine/loader/RemoteImageQueue.h"
#include "fs/File.h"
#include "net/URLRequest.h"

using engine::loader::LocalBytesQueue;
using engine::loader::LocalImageQueue;
using engine::loader::RemoteImageQueue;
using enginetest::Bytes;
using enginetest::LoaderTest;
using enginetest::writeFile;
using vindrel::test::Answer;

namespace {

// Every report of a queue as one line, in order.
struct Log {
    std::vector<std::string> lines;
    std::vector<double> overall; // of the progress reports
    int items = 0;
    bool allDone = false;

    // A template because the queues hand over different data types: a shared pointer to a bitmap
    // or an optional of bytes. The callbacks keep a pointer to this Log, so it must neither move
    // nor go away while the queue can still report.
    template <class Queue>
    void attach(Queue& q) {
        q.onProgress([this](const std::string& sign, const std::string& name, double ratio, double all) {
            lines.push_back("progress " + sign + " " + name + " " + num(ratio) + " " + num(all));
            overall.push_back(all);
        });
        q.onItemComplete([this](const std::string& sign, const std::string& name, auto data, int code) {
            // Both data types convert explicitly to bool, which is all the log needs to tell a
            // loaded item from a failed one.
            bool has = static_cast<bool>(data);
            lines.push_back("item " + sign + " " + name + " " + (has ? "data" : "null") + " " + std::to_string(code));
            ++items;
        });
        q.onAllComplete([this](const std::string& sign) {
            lines.push_back("allDone " + sign);
            allDone = true;
        });
    }
    // Fixed two decimals make ratios comparable as text: 0.5 becomes "0.50" and 1 becomes "1.00".
    static std::string num(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", v);
        return b;
    }
    // The lines without the progress reports.
    std::vector<std::string> outcomes() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("progress", 0) != 0) out.push_back(l);
        return out;
    }
};

} // namespace

TEST_F(LoaderTest, RemoteImageQueueOverallCountsItems) {
    // The size of 30 by 30 is what the width check on the last kept bitmap relies on.
    auto png = enginetest::png(30, 30);
    // A third of the size plus one splits the image into at most three chunks: 100 bytes would go
    // as 34, 34 and 32. The pauses spread one item's arrival out, so progress can be reported
    // before it is complete.
    server.on("/p.png", Answer{.body = enginetest::text(png), .contentType = "image/png",
                                .chunkBytes = png.size() / 3 + 1, .chunkPauseMs = 5});
    RemoteImageQueue queue;
    queue.sign = "thumbs";
    Log log;
    log.attach(queue);
    std::vector<std::shared_ptr<rt::BitmapData>> kept;
    // This replaces the item callback that attach() set, which is why the expected lines carry
    // neither the sign nor "data". Only the progress and completion callbacks still come from the
    // Log.
    queue.onItemComplete([&](const std::string&, const std::string& name, std::shared_ptr<rt::BitmapData> data, int code) {
        log.lines.push_back("item " + name + " " + std::to_string(code));
        kept.push_back(std::move(data));
    });
    for (int i = 0; i < 4; ++i) queue.loader("img" + std::to_string(i), server.url("/p.png"));
    ASSERT_TRUE(runUntil([&] { return log.allDone; }));
    EXPECT_EQ(log.outcomes(), (std::vector<std::string>{"item img0 1", "item img1 1", "item img2 1", "item img3 1",
                                                        "allDone thumbs"}));
    // 0.25 throughout the first item ... 1 with the last.
    std::string current;
    for (const auto& l : log.lines) {
        if (l.rfind("progress", 0) != 0) continue;
        // The sign "thumbs" does not contain "img", so the search lands on the item name. Names
        // are four characters long with a single digit at index 3: img2 gives (2 + 1) * 0.25 =
        // 0.75.
        std::string name = l.substr(l.find("img"), 4);
        double expected = (name[3] - '0' + 1) * 0.25;
        // The overall value is the last field of the line, so it starts after the last space.
        EXPECT_EQ(l.substr(l.rfind(' ') + 1), Log::num(expected)) << l;
    }
    EXPECT_EQ(log.overall.back(), 1.0);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[3]->width(), 30);
    // A finished queue is neither busy nor available, so the two are not opposites; a queue that
    // was never used does report itself available.
    EXPECT_FALSE(queue.available());
    EXPECT_FALSE(queue.busy());
}

TEST_F(LoaderTest, RemoteImageQueueOneItemOrNone) {
    server.on("/p.png", Answer{.body = enginetest::text(enginetest::png()), .contentType = "image/png"});
    RemoteImageQueue one;
    one.sign = "s";
    Log log;
    log.attach(one);
    EXPECT_FALSE(one.busy());
    one.loader("img0", server.url("/p.png"));
    EXPECT_TRUE(one.busy()) << "serving from the call on";
    ASSERT_TRUE(runUntil([&] { return log.allDone; }));
    EXPECT_EQ(log.outcomes(), (std::vector<std::string>{"item s img0 data 1", "allDone s"}));
    // With a single item the overall share is 1 of 1 from the first progress report on.
    for (double o : log.overall) EXPECT_EQ(o, 1.0);
    EXPECT_FALSE(one.available());

    RemoteImageQueue none;
    Log quiet;
    quiet.attach(none);
    // Without an item there is no batch, so time passing must not bring a completion report
    // either.
    runtime.advance(500);
    EXPECT_TRUE(quiet.lines.empty());
    EXPECT_TRUE(none.available());
}

// Addresses go to the platform as they are: it escapes what lies outside the URI set and keeps
// valid escapes, whatever the scheme's case.
TEST_F(LoaderTest, RemoteImageQueueLeavesAddressesToThePlatform) {
    // The body "x" is no image. That does not matter here, since the batch completes regardless
    // and only the request targets are compared.
    server.on("/a b/中.png", Answer{.body = "x"});
    server.on("/a b.png", Answer{.body = "x"});
    server.on("/x y.png", Answer{.body = "x"});
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    struct Case {
        std::string queued;
        std::string target;
    };
    std::vector<Case> cases = {
        {"http://" + host + "/a b/中.png", "/a%20b/%E4%B8%AD.png"},
        {"HTTP://" + host + "/a b.png", "/a%20b.png"},
        {"http://" + host + "/x%20y.png", "/x%20y.png"},
    };
    RemoteImageQueue queue;
    Log log;
    log.attach(queue);
    for (std::size_t i = 0; i < cases.size(); ++i) queue.loader("img" + std::to_string(i), cases[i].queued);
    ASSERT_TRUE(runUntil([&] { return log.allDone; }));
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), cases.size());
    // Requests go out in the order the items were queued, so the two lists can be matched by
    // index.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(reqs[i].target, cases[i].target) << cases[i].queued;
    // A secure address gets the same wire form (the scripted server speaks no TLS).
    EXPECT_EQ(rt::URLRequest("https://h/a b/中.png").effectiveURL(), "https://h/a%20b/%E4%B8%AD.png");
    EXPECT_EQ(rt::URLRequest("https://h/x%20y.png").effectiveURL(), "https://h/x%20y.png");
}

TEST_F(LoaderTest, RemoteImageQueueServesItemsAddedFromItsCallbackInTheSameBatch) {
    server.on("/p.png", Answer{.body = enginetest::text(enginetest::png()), .contentType = "image/png"});
    RemoteImageQueue queue;
    std::vector<std::string> order;
    queue.onItemComplete([&](const std::string&, const std::string& name, std::shared_ptr<rt::BitmapData>, int) {
        order.push_back(name);
        // Only img0 adds an item, so the chain ends. "late" queues up behind img1, which is
        // already waiting, and the completion report has to wait for it.
        if (name == "img0") queue.loader("late", server.url("/p.png"));
    });
    bool done = false;
    queue.onAllComplete([&](const std::string&) {
        order.push_back("allDone");
        done = true;
    });
    queue.loader("img0", server.url("/p.png"));
    queue.loader("img1", server.url("/p.png"));
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(order, (std::vector<std::string>{"img0", "img1", "late", "allDone"}));
}

TEST_F(LoaderTest, RemoteImageQueueReleaseInFlightReportsNothing) {
    server.on("/slow.png", Answer{.body = enginetest::text(enginetest::png()), .contentType = "image/png", .delayMs = 100});
    RemoteImageQueue queue;
    Log log;
    log.attach(queue);
    queue.loader("img0", server.url("/slow.png"));
    queue.loader("img1", server.url("/slow.png"));
    // Waiting for the first request makes sure release() cuts into a running download; the 100 ms
    // delay keeps its answer back meanwhile.
    ASSERT_TRUE(untilRequests(1));
    queue.release();
    EXPECT_FALSE(queue.available());
    EXPECT_FALSE(queue.busy());
    settle(1);
    EXPECT_TRUE(log.lines.empty());
    // Still one request: img1 was waiting behind img0 and was dropped without ever being asked
    // for.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(LoaderTest, LocalBytesQueueAnEmptyFileFailsAndTheBatchGoesOn) {
    const std::string dir = folders.application + "/widgets/";
    auto a = writeFile(dir + "a.atf", {1, 2, 3});
    auto empty = writeFile(dir + "empty.atf", {});
    auto b = writeFile(dir + "b.atf", {4});
    LocalBytesQueue queue;
    queue.sign = "atf";
    Log log;
    log.attach(queue);
    std::vector<Bytes> got;
    // Takes the place of the Log's item callback in order to keep the bytes too. It writes the
    // same line format, so outcomes() reads alike.
    queue.onItemComplete([&](const std::string& sign, const std::string& name, std::optional<Bytes> data, int code) {
        log.lines.push_back("item " + sign + " " + name + " " + (data ? "data" : "null") + " " + std::to_string(code));
        if (data) got.push_back(*data);
    });
    queue.loader("brush:0", a);
    queue.loader("brush:1", empty);
    queue.loader("brush:2", rt::File::at(dir + "missing.atf"));
    queue.loader("brush:3", b);
    ASSERT_TRUE(runUntil([&] { return log.allDone; }));
    EXPECT_EQ(log.outcomes(), (std::vector<std::string>{"item atf brush:0 data 1", "item atf brush:1 null 0",
                                                        "item atf brush:2 null 0", "item atf brush:3 data 1",
                                                        "allDone atf"}));
    EXPECT_EQ(got, (std::vector<Bytes>{{1, 2, 3}, {4}}));
    // The missing file is an I/O error: progress 1 right before its item.
    auto it = std::find(log.lines.begin(), log.lines.end(), "item atf brush:2 null 0");
    ASSERT_NE(it, log.lines.begin());
    // The third of four items gives the overall 3 / 4 = 0.75, counted although the item failed.
    EXPECT_EQ(*(it - 1), "progress atf brush:2 1.00 0.75");
}

TEST_F(LoaderTest, LocalImageQueueReportsDecodingProgressOnly) {
    const std::string dir = folders.application + "/widgets/";
    auto good = writeFile(dir + "c.png", enginetest::png(7, 5));
    // The file begins like a PNG but has no valid content, so reading it succeeds and decoding
    // fails. Queued first, it also shows that the good item after it is still served.
    auto bad = writeFile(dir + "bad.png", enginetest::bytes("\x89PNG broken"));
    LocalImageQueue queue;
    queue.sign = "img";
    Log log;
    log.attach(queue);
    queue.loader("color:0", bad);
    queue.loader("color:1", good);
    ASSERT_TRUE(runUntil([&] { return log.allDone; }));
    EXPECT_EQ(log.outcomes(), (std::vector<std::string>{"item img color:0 null 0", "item img color:1 data 1",
                                                        "allDone img"}));
    // Each item's progress is the decoding's: ratio 1, and the undecodable one reports it just
    // before its item.
    for (const auto& l : log.lines)
        if (l.rfind("progress", 0) == 0) {
            // The spaces on both sides pick out the item's own ratio; the overall value ends the
            // line and could not match.
            EXPECT_NE(l.find(" 1.00 "), std::string::npos) << l;
        }
    auto it = std::find(log.lines.begin(), log.lines.end(), "item img color:0 null 0");
    ASSERT_NE(it, log.lines.begin());
    // Position one of two gives the overall 0.50.
    EXPECT_EQ(*(it - 1), "progress img color:0 1.00 0.50");
}
