/*
 * Holds the one set of shared framework parts and puts the visible ones on a stage. The accessors
 * go through parts(), so whichever is called first builds the whole set. init attaches the layers
 * at once when the root is a stage or already on one; otherwise it leaves a listener on the root
 * that does so on arrival.
 */
#include "ui/Framework.h"

#include "runtime/Runtime.h"
#include "ui/Dialog.h"
#include "ui/Log.h"
#include "ui/ResourceCache.h"
#include "ui/ResourceLoader.h"
#include "ui/TimerManager.h"
#include "ui/TipManager.h"

namespace rt::ui {

namespace {
// Never destroyed: display objects and callbacks may reach them late in the process.
struct Parts {
    std::shared_ptr<DialogLayer> dialog = std::make_shared<DialogLayer>();
    std::shared_ptr<TipManager> tip = std::make_shared<TipManager>();
    std::shared_ptr<Log> log = std::make_shared<Log>();
    TimerManager timer;
    ResourceLoader loader;
    ResourceCache cache;
    // Weak, so the framework does not keep the app's stage or root alive; stage() gives null once
    // the stage is gone.
    std::weak_ptr<Stage> stage;
    std::weak_ptr<DisplayObject> root;
    Listener onStage;
};

Parts& parts() {
    static auto* p = new Parts();
    return *p;
}

void attach(const std::shared_ptr<Stage>& stage) {
    auto& p = parts();
    p.stage = stage;
    // The order sets the stacking: dialogs lowest, tips above them, the log panel on top.
    for (const std::shared_ptr<DisplayObject>& layer :
         {std::static_pointer_cast<DisplayObject>(p.dialog), std::static_pointer_cast<DisplayObject>(p.tip),
          std::static_pointer_cast<DisplayObject>(p.log)})
        stage->addChild(layer);
}
} // namespace

void Framework::init(const std::shared_ptr<DisplayObject>& root, double frameRate) {
    auto& p = parts();
    if (auto* r = Runtime::current()) r->setFrameRate(frameRate);
    if (!root) return;
    // A repeated init withdraws the listener still waiting on the earlier root, so that root no
    // longer attaches the layers when it reaches a stage.
    if (auto old = p.root.lock(); old && p.onStage) old->removeEventListener(Event::ADDED_TO_STAGE, p.onStage);
    p.root = root;
    if (auto stage = std::dynamic_pointer_cast<Stage>(root)) {
        stage->setFrameRate(frameRate);
        attach(stage);
        return;
    }
    if (auto stage = root->stage()) {
        stage->setFrameRate(frameRate);
        attach(stage);
        return;
    }
    // The root stores this listener, so a strong pointer in it would make the root keep itself
    // alive.
    std::weak_ptr<DisplayObject> weak = root;
    p.onStage = Listener([weak, frameRate](Event&) {
        auto r = weak.lock();
        if (!r) return;
        auto& q = parts();
        // Works once: leaving the stage and coming back does not attach the layers again.
        r->removeEventListener(Event::ADDED_TO_STAGE, q.onStage);
        if (auto stage = r->stage()) {
            stage->setFrameRate(frameRate);
            attach(stage);
        }
    });
    root->addEventListener(Event::ADDED_TO_STAGE, p.onStage);
}

std::shared_ptr<Stage> Framework::stage() { return parts().stage.lock(); }
const std::shared_ptr<DialogLayer>& Framework::dialog() { return parts().dialog; }
const std::shared_ptr<TipManager>& Framework::tip() { return parts().tip; }
const std::shared_ptr<Log>& Framework::log() { return parts().log; }
TimerManager& Framework::timer() { return parts().timer; }
ResourceLoader& Framework::loader() { return parts().loader; }
ResourceCache& Framework::cache() { return parts().cache; }

} // namespace rt::ui
