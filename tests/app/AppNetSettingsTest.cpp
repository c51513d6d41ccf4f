// The program's network settings: a connection limit, and the reachability probe pointed at the
// server root, so that a local run needs no internet.
#include <gtest/gtest.h>

#include "engine/net/NetMonitor.h"
#include "net/Net.h"
#include "support/AppHarness.h"

namespace {

TEST(AppNetSettings, ConnectLimitAndProbeAtTheServerRoot) {
    vindrel::test::AppHarness h;
    EXPECT_EQ(rt::net::connectTimeoutMs(), 15000);
    EXPECT_EQ(engine::net::NetMonitor::probeAddress(), h.serverRoot());

    engine::net::NetMonitor::release();
    engine::net::NetMonitor::initialize();
    auto* monitor = engine::net::NetMonitor::instance();
    ASSERT_NE(monitor, nullptr);
    monitor->start();
    EXPECT_TRUE(h.runUntil([&] { return monitor->available(); }));
    engine::net::NetMonitor::release();
}

} // namespace
