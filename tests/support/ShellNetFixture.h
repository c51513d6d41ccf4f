#pragma once
// For the shell's server clients: a virtual-clock runtime, the scripted server, an alert layer that
// records the alerts, fixed device facts (language zh-CN, "Linux 6.1", "LNX 50,0,0,0", 1920x1200),
// an empty cookie store and framework log. Header-only.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "device/Capabilities.h"
#include "device/NativeAlert.h"
#include "net/Net.h"
#include "runtime/Runtime.h"
#include "support/ScriptedServer.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace vindrel::test {

class ShellNetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::net::clearCookies();
        rt::Capabilities::setLanguage("zh-CN");
        rt::Capabilities::setOs("Linux 6.1");
        rt::Capabilities::setVersion("LNX 50,0,0,0");
        rt::Capabilities::setScreenResolution(1920, 1200);
        rt::NativeAlert::install(&alerts);
        rt::ui::Framework::log()->clear();
    }
    void TearDown() override {
        rt::NativeAlert::install(nullptr);
        rt::Capabilities::reset();
    }

    // Frames until pred holds or limitMs of virtual time pass (real sockets, virtual clock).
    bool runUntil(const std::function<bool()>& pred, double limitMs = 60000) {
        return runtime.runUntil(pred, limitMs);
    }
    // Frames without moving the clock, until pred holds or realMs of real time pass: network work
    // goes on while the watchdogs stand still.
    bool pumpUntil(const std::function<bool()>& pred, int realMs = 8000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            runtime.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::vector<std::string> logLines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : rt::ui::Framework::log()->lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    bool logged(const std::string& fragment) const { return rt::ui::Framework::log()->contains(fragment); }

    std::vector<RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<RecordedRequest> out;
        for (auto& r : server.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }

    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual};
    rt::AlertLayer alerts{runtime};
    ScriptedServer server;
};

} // namespace vindrel::test
