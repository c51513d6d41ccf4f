#pragma once
// The drawing engine's process-wide settings: the design size, the stage, the letterboxed scene
// rectangle and its scale, the application facts and the suffix every engine request carries.
// The facade fills them in initapp; before that they hold the defaults below.
#include <memory>
#include <optional>
#include <string>

#include "core/EventDispatcher.h"
#include "display/Rectangle.h"
#include "display/Stage.h"

namespace engine::common {

class EngineGlobals {
public:
    // Source of the per-frame ticks, and where the windows and the key handler live.
    static inline std::shared_ptr<rt::EventDispatcher> root;
    static inline std::shared_ptr<rt::Stage> stage;
    static inline double visulWidth = 2048;
    static inline double visulHeight = 1536;
    // The design area fitted into the screen, in screen pixels; none before start-up.
    static inline std::optional<rt::Rectangle> sceneRectangle;
    static inline double scale = 1;
    // Where every engine request goes: an absolute address ending in "/".
    static inline std::string serverRoot = "http://127.0.0.1:8077/";
    static inline std::string appid = "301";
    // The product's store identifier: held, never sent.
    static inline std::string appleid = "1000000";
    static std::string appVersion;

    // The runtime's texts, read once on first use.
    static const std::string& systemVersion();
    static const std::string& systemType();
    static const std::string& deviceType();
    // Screen resolution as "X*Y".
    static const std::string& deviceInfo();

    // The server's language code for the device's language, computed at every call.
    static std::string appLanguage();
    // "&app_id=...&app_lang=...&app_ver=...&sys_ver=...&sys_type=...&device_type=...&device_info=..."
    static std::string requestParams();

    // Back to the values before start-up (the device texts are read again).
    static void resetForTests();
};

} // namespace engine::common
