/*
 * Wraps the platform's network monitor as a single instance and passes each status event on as 1
 * or 0. The constructor registers the instance in current, whoever makes it, while owned is filled
 * by initialize alone; release uses the difference to decide whether to delete or just stop.
 */
#include "engine/net/NetMonitor.h"

#include "core/Error.h"
#include "net/Events.h"

namespace engine::net {

namespace {
NetMonitor* current = nullptr;
// The one that initialize made; a monitor constructed by hand belongs to its maker.
std::unique_ptr<NetMonitor> owned;

// Built at first use, so it is ready even for a call made during static initialization.
std::string& probeSetting() {
    static std::string url = NetMonitor::DEFAULT_PROBE_ADDRESS;
    return url;
}
} // namespace

const char* const NetMonitor::DEFAULT_PROBE_ADDRESS = "http://www.example.com/";

void NetMonitor::setProbeAddress(std::string url) { probeSetting() = std::move(url); }
const std::string& NetMonitor::probeAddress() { return probeSetting(); }

// The address is settled here; a later setProbeAddress does not reach a monitor that already
// exists.
NetMonitor::NetMonitor(Callback callback, std::string testURL, std::vector<int> acceptableStatusCodes)
    : callback_(std::move(callback)), testURL_(testURL.empty() ? probeAddress() : std::move(testURL)) {
    if (current) throw rt::Error("had initialized");
    monitor_ = std::make_shared<rt::NetworkMonitor>(rt::URLRequest(testURL_), std::move(acceptableStatusCodes));
    monitor_->addEventListener(rt::StatusEvent::STATUS, rt::Listener(this, [this](rt::Event&) {
                                   if (!callback_) return;
                                   Callback callback = callback_; // it may clear itself
                                   callback(monitor_->available() ? 1 : 0);
                               }));
    current = this;
}

NetMonitor::~NetMonitor() {
    stop();
    if (current == this) current = nullptr;
}

void NetMonitor::initialize(Callback callback, std::string testURL, std::vector<int> acceptableStatusCodes) {
    if (current) return;
    owned = std::make_unique<NetMonitor>(std::move(callback), std::move(testURL), std::move(acceptableStatusCodes));
}

NetMonitor* NetMonitor::instance() { return current; }

void NetMonitor::release() {
    if (!current) return;
    if (owned.get() == current) {
        // Destroyed after the instance is cleared, in case a status callback is running.
        auto gone = std::move(owned);
        gone->stop();
        // The monitor is deleted when gone leaves scope, after this line; its destructor calls
        // stop again, which finds monitor_ null and returns.
        current = nullptr;
        return;
    }
    // A monitor constructed by hand is stopped and unregistered, but deleting it stays with its
    // maker.
    current->stop();
    current = nullptr;
}

void NetMonitor::start() {
    if (monitor_) monitor_->start();
}

bool NetMonitor::available() const { return monitor_ && monitor_->available(); }

void NetMonitor::stop() {
    // A callback that is running works on its own copy, so clearing the member here does not
    // destroy it mid-call.
    callback_ = nullptr;
    if (!monitor_) return;
    monitor_->removeAllEventListeners();
    monitor_->stop();
    monitor_.reset();
}

} // namespace engine::net
