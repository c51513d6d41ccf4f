#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "net/Net.h"
#include "net/URLLoader.h"
#include "NetFixture.h"

using namespace rt;
using nettest::NetTest;
using nettest::Recorder;
using vindrel::test::Answer;

namespace {

// Sets the stall limit for one test and puts the default back.
struct StallLimit {
    explicit StallLimit(long ms) { net::setStallTimeoutMs(ms); }
    ~StallLimit() { net::setStallTimeoutMs(30000); }
};

struct Outcome {
    std::vector<std::string> milestones;
    std::string text;
    double realMs = 0;
};

Outcome fetch(rt::Runtime& runtime, const std::string& url) {
    auto loader = std::make_shared<URLLoader>();
    Recorder rec;
    rec.attach(*loader);
    auto begin = std::chrono::steady_clock::now();
    loader->load(URLRequest(url));
    EXPECT_TRUE(runtime.runUntil([&] { return rec.ended(); }, 600000));
    Outcome out;
    out.milestones = rec.milestones();
    out.text = loader->text();
    out.realMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    return out;
}

} // namespace

TEST_F(NetTest, StallLimitDefaultsToThirtySecondsAndZeroTurnsItOff) {
    EXPECT_EQ(net::stallTimeoutMs(), 30000);
    StallLimit limit(0);
    EXPECT_EQ(net::stallTimeoutMs(), 0);
    net::setStallTimeoutMs(-5);
    EXPECT_EQ(net::stallTimeoutMs(), 0);
    // With no limit a slow first byte is simply waited for.
    server.on("/slow", Answer{.body = "late", .delayMs = 400});
    auto out = fetch(runtime, server.url("/slow"));
    EXPECT_EQ(out.text, "late");
    EXPECT_EQ(out.milestones.back(), "complete");
}

// A trickle whose pauses stay under the limit arrives whole; a pause longer than the limit, or a
// server that never starts answering, ends the transfer in IO_ERROR soon after the limit.
TEST_F(NetTest, StallLimitEndsOnlyTransfersThatStopMoving) {
    // Wide margins on both sides of the limit: a loaded machine may sit out a few hundred ms.
    StallLimit limit(1000);
    server.on("/trickle", Answer{.body = "abcdefghijkl", .chunkBytes = 1, .chunkPauseMs = 120});
    server.on("/stuck", Answer{.body = "abcdefgh", .chunkBytes = 4, .chunkPauseMs = 8000});
    server.on("/silent", Answer{.body = "never", .delayMs = 8000});

    auto trickle = fetch(runtime, server.url("/trickle"));
    EXPECT_EQ(trickle.text, "abcdefghijkl");
    EXPECT_EQ(trickle.milestones, (std::vector<std::string>{"open", "httpStatus 200", "complete"}));
    EXPECT_GT(trickle.realMs, 1000.0) << "the whole trickle took longer than the limit";

    for (const char* path : {"/stuck", "/silent"}) {
        SCOPED_TRACE(path);
        auto out = fetch(runtime, server.url(path));
        ASSERT_FALSE(out.milestones.empty());
        EXPECT_EQ(out.milestones.back(), "ioError 2032");
        EXPECT_FALSE(std::find(out.milestones.begin(), out.milestones.end(), "complete") != out.milestones.end());
        EXPECT_GE(out.realMs, 990.0);
        EXPECT_LT(out.realMs, 7000.0) << "ended by the limit, not by the server";
    }
}
