#pragma once
// Static facts about the stage, the design size and the screen fit, and the hooks a host
// application calls when it embeds this one (nothing in this application calls them).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Value.h"
#include "display/DisplayObjectContainer.h"
#include "display/Point.h"
#include "display/Stage.h"

namespace com::vo {

class AppVO {
public:
    AppVO() = delete;

    static constexpr int STAGE_WIDTH = 2048;
    static constexpr int STAGE_HEIGHT = 1536;

    // Set when the root reaches the stage.
    static inline std::shared_ptr<rt::Stage> STAGE;
    // Input is switched off and on here.
    static inline std::shared_ptr<rt::DisplayObjectContainer> ROOT;
    // Set by the screen fit.
    static inline int maskWidth = STAGE_WIDTH;
    static inline int initX = 0;
    static inline int initY = 0;
    // The text last handed to save, or what a host set while "data_read" was sent.
    static inline std::optional<std::string> saveData;

    // True when a host application has loaded this one (the root's parent is not the stage).
    static bool LOADED();
    // A new point on every read.
    static rt::Point CENTER_POINT() { return {STAGE_WIDTH / 2.0, STAGE_HEIGHT / 2.0}; }
    static rt::Point TOP_LEFT_CORNER_POINT() { return {0, 0}; }

    // Stores the text, sends "data_save" on the root, then calls back.
    static void save(const std::string& text, const std::function<void()>& callback = {});
    // Sends "data_read" on the root (a host may set saveData meanwhile), then hands saveData over.
    static void load(const std::function<void(const std::optional<std::string>&)>& callback = {});
    static void quitApp() {}
    // An EM "progress" with {bytesLoaded, bytesTotal} on the root.
    static void showProgressLoading(double bytesLoaded, double bytesTotal);
    // An EM "google" with {data, lang, maxresults, callback} on the root: the host recognises speech.
    static void speech(const rt::Value& data, const std::string& lang, int maxresults,
                       const rt::Function& callback = {});
};

} // namespace com::vo
