/*
 * Probes an address over HTTP and turns the outcomes into status events. start() and the poll
 * timer lead to checkStatus(), whose transfer stores the status code and then passes a verdict to
 * probeDone(), which dispatches only a first or changed verdict. running_ gates both probing and
 * polling.
 */
#include "net/NetworkMonitor.h"

#include <algorithm>

#include "time/Clock.h"
#include "time/Timer.h"

namespace rt {

RT_DEFINE_CLASS(NetworkMonitor, "air.net::URLMonitor", EventDispatcher)

const std::vector<int>& NetworkMonitor::defaultStatusCodes() {
    static const std::vector<int> codes{200, 202, 204, 205, 206};
    return codes;
}

NetworkMonitor::NetworkMonitor() : codes_(defaultStatusCodes()) {}

NetworkMonitor::NetworkMonitor(URLRequest probe, std::vector<int> acceptableStatusCodes)
    : probe_(std::move(probe)), codes_(acceptableStatusCodes.empty() ? defaultStatusCodes() : std::move(acceptableStatusCodes)) {
    // A GET with data stays a GET; one without is probed for its status alone.
    if (probe_.method == URLRequestMethod::GET && !probe_.hasData()) probe_.method = URLRequestMethod::HEAD;
}

NetworkMonitor::~NetworkMonitor() {
    transfer_.cancel();
    if (pollTimer_) clearTimeout(pollTimer_);
}

void NetworkMonitor::setAcceptableStatusCodes(std::vector<int> codes) {
    codes_ = codes.empty() ? defaultStatusCodes() : std::move(codes);
}

void NetworkMonitor::setPollInterval(double ms) {
    // Negative values and NaN fail the comparison and turn polling off.
    pollInterval_ = ms > 0 ? ms : 0;
    if (running_) schedulePoll();
}

void NetworkMonitor::start() {
    if (running_) return;
    running_ = true;
    checkStatus();
}

void NetworkMonitor::stop() {
    running_ = false;
    transfer_.cancel();
    if (pollTimer_) clearTimeout(pollTimer_);
    pollTimer_ = 0;
}

void NetworkMonitor::checkStatus() {
    if (!running_) return;
    // Keeps a completion without a status from being judged by the previous probe's code.
    lastStatus_ = 0;
    net::detail::TransferHandlers h;
    // Handlers are dropped by the destructor's cancel, so `this` is alive whenever one runs.
    h.status = [this](int status, const std::string&, const std::vector<URLRequestHeader>&) { lastStatus_ = status; };
    h.complete = [this](std::vector<std::uint8_t>&&) {
        probeDone(std::find(codes_.begin(), codes_.end(), lastStatus_) != codes_.end());
    };
    h.error = [this](bool, const std::string&, int) { probeDone(false); };
    transfer_ = net::detail::TransferHandle::start(probe_, std::move(h));
    // Each probe restarts the wait: with 5000 ms, a manual check at 3000 moves the next poll to
    // 8000.
    schedulePoll();
}

void NetworkMonitor::schedulePoll() {
    if (pollTimer_) clearTimeout(pollTimer_);
    pollTimer_ = 0;
    if (!running_ || pollInterval_ <= 0) return;
    std::weak_ptr<void> life = lifeToken();
    pollTimer_ = setTimeout(
        [this, life] {
            if (life.expired()) return;
            // This timer is spent, so schedulePoll() must not clear its id.
            pollTimer_ = 0;
            checkStatus();
        },
        pollInterval_);
}

void NetworkMonitor::probeDone(bool reachable) {
    auto self = sharedAs<NetworkMonitor>();
    lastUpdate_ = wallClockMs();
    // available_ starts false, so without reported_ a failing first probe would go unannounced.
    // stop() leaves both set, so a restart with an unchanged verdict is silent.
    bool changed = !reported_ || reachable != available_;
    available_ = reachable;
    reported_ = true;
    if (!changed) return;
    StatusEvent e(StatusEvent::STATUS, reachable ? "Service.available" : "Service.unavailable", "status");
    dispatchEvent(e);
}

} // namespace rt
