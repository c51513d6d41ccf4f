#pragma once
// Whether the network is reachable, from the platform's URL monitor: it probes an address (HEAD) on
// start() and whenever the device's network changes. One instance at most, made by initialize.
// The drawing board uploads only while instance() exists and available() is true.
//
// The probe address defaults to the probe-address setting: a public web host unless the program
// sets it (it points it at its own server root, so that local runs need no internet).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/NetworkMonitor.h"

namespace engine::net {

class NetMonitor {
public:
    // 1 when the network is available, 0 when not.
    using Callback = std::function<void(int status)>;

    // The probe-address setting.
    static void setProbeAddress(std::string url);
    static const std::string& probeAddress();
    static const char* const DEFAULT_PROBE_ADDRESS;

    // An empty testURL takes the setting; no codes: the platform's default set. A second
    // construction while an instance exists throws rt::Error "had initialized".
    explicit NetMonitor(Callback callback = {}, std::string testURL = {}, std::vector<int> acceptableStatusCodes = {});
    ~NetMonitor();
    NetMonitor(const NetMonitor&) = delete;
    NetMonitor& operator=(const NetMonitor&) = delete;

    // Makes the instance when there is none; otherwise does nothing and the arguments are ignored.
    static void initialize(Callback callback = {}, std::string testURL = {}, std::vector<int> acceptableStatusCodes = {});
    // The monitor, or null before initialize and after release.
    static NetMonitor* instance();
    // Releases the instance: monitoring stops, the callback is forgotten and the instance cleared,
    // so that a later initialize makes a new monitor. Called on a monitor, it does the same.
    static void release();

    // Sets or clears the status callback.
    void callback(Callback callback) { callback_ = std::move(callback); }
    // Probes now, and again whenever the network changes (no interval of its own).
    void start();
    // The result of the last probe; false until a probe has succeeded.
    bool available() const;
    const std::string& testURL() const { return testURL_; }

private:
    void stop();

    Callback callback_;
    std::string testURL_;
    std::shared_ptr<rt::NetworkMonitor> monitor_;
};

} // namespace engine::net
