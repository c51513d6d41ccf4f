/*
 * Sets folders, device settings and screen size before it creates and installs the alert layer,
 * and undoes the installation in its destructor.
 */
#include "Platform.h"

#include <filesystem>

#include "device/Capabilities.h"
#include "device/DeviceSettings.h"
#include "fs/File.h"
#include "media/Sound.h"

namespace app {

PlatformSession::PlatformSession(const Settings& settings, rt::host::Host& host, bool window) : host_(host) {
    rt::DeviceSettings device = rt::DeviceSettings::fromEnvironment();
    // Without a data folder the storage settings taken from the environment stand.
    if (!settings.dataDir.empty()) {
        std::filesystem::path root = settings.dataDir;
        rt::File::setApplicationStorageDirectory((root / "storage").string());
        rt::File::setDocumentsDirectory((root / "documents").string());
        device.storageDir = root / "storage";
    }
    // A window can switch this on but never off: the environment's own yes also holds when
    // headless.
    device.openUrls = device.openUrls || window;
    rt::device::configure(device);
    rt::Capabilities::setScreenResolution(host.width(), host.height());
    alert_ = std::make_unique<rt::AlertLayer>(host.runtime());
    rt::NativeAlert::install(alert_.get());
}

PlatformSession::~PlatformSession() {
    // Uninstalled while the layer still exists, since alert_ is destroyed only after this body;
    // the layer leaves the host only if addOverlay put it there.
    rt::NativeAlert::install(nullptr);
    if (overlayAdded_) host_.removeLayer(alert_.get());
    rt::SoundMixer::shutdown();
}

void PlatformSession::addOverlay() {
    host_.addLayer(alert_.get());
    overlayAdded_ = true;
}

} // namespace app
