/*
 * Runs the network monitor against a scripted server on a virtual clock, from its creation as a
 * single shared instance to its release. The tests create it through initialize, fetch it with
 * instance, and where a probe matters call start and let the runtime run until the server has been
 * asked or the callback has spoken. Instance and probe address are static state, so the fixture
 * resets both around the tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Error.h"
#include "engine/net/NetMonitor.h"
#include "net/Net.h"
#include "runtime/Runtime.h"
#include "support/ScriptedServer.h"

using engine::net::NetMonitor;
using vindrel::test::Answer;

namespace {

class NetMonitorTest : public ::testing::Test {
protected:
    void SetUp() override { NetMonitor::release(); }
    void TearDown() override {
        // Release comes first so that a probe still under way is ended before the transfers are
        // counted. It also runs while the runtime and the server still exist, since members are
        // destroyed after TearDown.
        NetMonitor::release();
        NetMonitor::setProbeAddress(NetMonitor::DEFAULT_PROBE_ADDRESS);
        EXPECT_EQ(rt::net::activeTransfers(), 0u);
    }
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual};
    vindrel::test::ScriptedServer server;
};

} // namespace

TEST_F(NetMonitorTest, InitializeMakesOneInstanceWithTheFirstSettings) {
    EXPECT_EQ(NetMonitor::instance(), nullptr);
    NetMonitor::initialize({}, server.url("/first"));
    NetMonitor* first = NetMonitor::instance();
    ASSERT_NE(first, nullptr);
    // With an instance in place, initialize changes nothing: pointer and address stay those of the
    // first call.
    NetMonitor::initialize({}, server.url("/second"));
    EXPECT_EQ(NetMonitor::instance(), first);
    EXPECT_EQ(first->testURL(), server.url("/first"));

    try {
        NetMonitor another;
        ADD_FAILURE() << "a second monitor was made";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "had initialized");
    }
    EXPECT_EQ(NetMonitor::instance(), first);

    NetMonitor::release();
    EXPECT_EQ(NetMonitor::instance(), nullptr);
    NetMonitor::initialize({}, server.url("/second"));
    ASSERT_NE(NetMonitor::instance(), nullptr);
    EXPECT_EQ(NetMonitor::instance()->testURL(), server.url("/second"));
}

TEST_F(NetMonitorTest, AnEmptyAddressTakesTheProbeSetting) {
    EXPECT_EQ(NetMonitor::probeAddress(), NetMonitor::DEFAULT_PROBE_ADDRESS);
    server.on("/", Answer{.body = "ok"});
    // Set before initialize, because the monitor already reports its address before start.
    NetMonitor::setProbeAddress(server.url("/"));
    NetMonitor::initialize();
    auto* monitor = NetMonitor::instance();
    EXPECT_EQ(monitor->testURL(), server.url("/"));
    monitor->start();
    ASSERT_TRUE(runtime.runUntil([&] { return monitor->available(); }));
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "HEAD");
    EXPECT_EQ(reqs[0].target, "/");
}

// available stays false until a probe gets an accepted status; the callback hears 1 or 0.
TEST_F(NetMonitorTest, ProbeOutcomes) {
    server.on("/ok", Answer{.body = "ok"});
    server.on("/teapot", Answer{.status = 418});
    struct Case {
        const char* label;
        std::string url;
        // Accepted statuses; an empty list leaves the default, which takes 200 but not 418.
        std::vector<int> codes;
        std::vector<int> told;
    };
    std::vector<Case> cases = {
        {"200 with the default codes", server.url("/ok"), {}, {1}},
        {"418", server.url("/teapot"), {}, {0}},
        {"200 not among the given codes", server.url("/ok"), {204}, {0}},
        {"refused port", "http://127.0.0.1:" + std::to_string(vindrel::test::ScriptedServer::refusedPort()) + "/", {}, {0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<int> told;
        NetMonitor::initialize([&](int status) { told.push_back(status); }, c.url, c.codes);
        auto* monitor = NetMonitor::instance();
        EXPECT_FALSE(monitor->available());
        monitor->start();
        EXPECT_FALSE(monitor->available()) << "no answer yet";
        ASSERT_TRUE(runtime.runUntil([&] { return !told.empty(); }));
        // Runs on after the first report, so a second one would make told longer than expected.
        runtime.advance(200);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(monitor->available(), c.told.back() == 1);
        // Without this the next initialize would keep this case's address, codes and callback.
        NetMonitor::release();
    }
}

TEST_F(NetMonitorTest, ReleaseStopsAndSilences) {
    server.on("/slow", Answer{.body = "ok", .delayMs = 100});
    std::vector<int> told;
    NetMonitor::initialize([&](int status) { told.push_back(status); }, server.url("/slow"));
    NetMonitor::instance()->start();
    // Release has to fall between the arrival of the request and its answer, which the 100 ms
    // delay holds back.
    ASSERT_TRUE(runtime.runUntil([&] { return server.requestCount() >= 1; }));
    NetMonitor::instance()->release(); // the call on a monitor does the same
    EXPECT_EQ(NetMonitor::instance(), nullptr);
    EXPECT_TRUE(server.waitForAnswers(1));
    runtime.advance(300);
    EXPECT_TRUE(told.empty());
}
