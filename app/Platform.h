#pragma once
// Wires the platform services the program needs around a host: folders, device settings, the
// native alert layer above everything, screen facts and sound.
#include <memory>

#include "Settings.h"
#include "device/NativeAlert.h"
#include "host/Host.h"

namespace app {

class PlatformSession {
public:
    // window: the program has a real window (URLs may open a browser, sound may play).
    PlatformSession(const Settings& settings, rt::host::Host& host, bool window);
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    // Adds the alert layer; call after the app's own layers so it lies on top.
    void addOverlay();
    rt::AlertLayer& alerts() { return *alert_; }

private:
    rt::host::Host& host_;
    std::unique_ptr<rt::AlertLayer> alert_;
    bool overlayAdded_ = false;
};

} // namespace app
