#pragma once
// The component framework's shared parts: the dialog layer, the tip manager and the log panel
// (placed on the stage, above the app's root, by init), the timer manager on the frame clock, the
// resource loader and the picture cache. Each is made on first use and lives as long as the
// process.
#include <memory>

#include "display/DisplayObject.h"
#include "display/Stage.h"

namespace rt::ui {

class DialogLayer;
class TipManager;
class Log;
class TimerManager;
class ResourceLoader;
class ResourceCache;

class Framework {
public:
    static constexpr double FRAME_RATE = 50;

    // Puts the dialog layer, the tip layer and the log panel on the root's stage (at once, or when
    // the root reaches a stage) and sets the frame rate. The root may be the stage itself.
    static void init(const std::shared_ptr<DisplayObject>& root, double frameRate = FRAME_RATE);
    // The stage the layers are on (null before).
    static std::shared_ptr<Stage> stage();

    static const std::shared_ptr<DialogLayer>& dialog();
    static const std::shared_ptr<TipManager>& tip();
    static const std::shared_ptr<Log>& log();
    static TimerManager& timer();
    static ResourceLoader& loader();
    static ResourceCache& cache();
};

} // namespace rt::ui
