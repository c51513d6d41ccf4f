#pragma once
// Reachability of an address: probes it at start() and at checkStatus() (and every pollInterval ms
// when one is set) and dispatches StatusEvent STATUS with code "Service.available" or
// "Service.unavailable" after the first probe and whenever `available` changes.
#include <memory>
#include <vector>

#include "core/EventDispatcher.h"
#include "net/Events.h"
#include "net/URLRequest.h"
#include "net/detail/Transfer.h"

namespace rt {

class NetworkMonitor : public EventDispatcher {
    RT_CLASS(NetworkMonitor)
public:
    // The default set of answers that count as reachable.
    static const std::vector<int>& defaultStatusCodes();

    NetworkMonitor();
    // A request given by address alone is probed with HEAD. No codes: the default set.
    explicit NetworkMonitor(URLRequest probe, std::vector<int> acceptableStatusCodes = {});
    ~NetworkMonitor() override;

    void start();
    void stop();
    bool running() const { return running_; }
    // Probes now (while running); a probe in flight is replaced.
    void checkStatus();
    // False until a probe has succeeded.
    bool available() const { return available_; }
    // ms since 1970 of the last probe result, 0 before the first.
    double lastStatusUpdate() const { return lastUpdate_; }

    const URLRequest& urlRequest() const { return probe_; }
    const std::vector<int>& acceptableStatusCodes() const { return codes_; }
    void setAcceptableStatusCodes(std::vector<int> codes);
    // 0 (the default): no periodic probe.
    double pollInterval() const { return pollInterval_; }
    void setPollInterval(double ms);

private:
    void probeDone(bool reachable);
    void schedulePoll();

    URLRequest probe_;
    std::vector<int> codes_;
    bool running_ = false;
    bool available_ = false;
    bool reported_ = false;
    int lastStatus_ = 0;
    double lastUpdate_ = 0;
    double pollInterval_ = 0;
    unsigned pollTimer_ = 0;
    net::detail::TransferHandle transfer_;
};

} // namespace rt
