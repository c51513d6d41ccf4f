#pragma once
// A virtual-clock runtime and a scripted server, with a recorder of a dispatcher's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "net/Events.h"
#include "net/Net.h"
#include "runtime/Runtime.h"
#include "support/ScriptedServer.h"

namespace nettest {

// Event texts in arrival order: "open", "httpStatus 200", "progress 10/40", "complete", "ioError 2032".
class Recorder {
public:
    void attach(rt::EventDispatcher& d) {
        for (const char* type : {rt::Event::OPEN, rt::Event::COMPLETE, rt::Event::INIT, rt::Event::UNLOAD,
                                 rt::ProgressEvent::PROGRESS, rt::IOErrorEvent::IO_ERROR,
                                 rt::SecurityErrorEvent::SECURITY_ERROR, rt::HTTPStatusEvent::HTTP_STATUS,
                                 rt::StatusEvent::STATUS}) {
            d.addEventListener(type, rt::Listener(this, [this](rt::Event& e) { record(e); }, 1));
        }
    }
    void record(rt::Event& e) {
        std::string text = e.type();
        if (auto* p = dynamic_cast<rt::ProgressEvent*>(&e)) {
            text += " " + std::to_string(static_cast<long>(p->bytesLoaded())) + "/" +
                    std::to_string(static_cast<long>(p->bytesTotal()));
            progress.push_back(*p);
        } else if (auto* s = dynamic_cast<rt::HTTPStatusEvent*>(&e)) {
            text += " " + std::to_string(s->status());
        } else if (auto* err = dynamic_cast<rt::ErrorEvent*>(&e)) {
            text += " " + std::to_string(err->errorID());
            errorText = err->text();
        } else if (auto* st = dynamic_cast<rt::StatusEvent*>(&e)) {
            text += " " + st->code();
        }
        events.push_back(text);
    }
    bool has(const std::string& prefix) const {
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }
    bool ended() const { return has("complete") || has("ioError") || has("securityError"); }
    // The events without progress lines.
    std::vector<std::string> milestones() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind("progress", 0) != 0) out.push_back(e);
        return out;
    }

    std::vector<std::string> events;
    std::vector<rt::ProgressEvent> progress;
    std::string errorText;
};

class NetTest : public ::testing::Test {
protected:
    void SetUp() override { rt::net::clearCookies(); }
    void TearDown() override { EXPECT_EQ(rt::net::activeTransfers(), 0u); }

    // The clock is virtual and the sockets are real: the IO step waits up to 2 real ms for socket
    // activity per frame (rt::net::virtualClockWaitMs), so a generous virtual limit is a few real
    // seconds at most.
    bool runUntil(const std::function<bool()>& pred, double virtualMs = 60000) {
        return runtime.runUntil(pred, virtualMs);
    }

    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual};
    vindrel::test::ScriptedServer server;
};

} // namespace nettest
