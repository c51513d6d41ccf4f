#pragma once
// The looping busy animation on the effect layer: a playing copy of the prepared spinner
// (GameVO's asset pool, "jiazaizhong") while a screen waits for the server.
#include <memory>

#include "core/Value.h"

namespace olbrek::framework::animotion {
class BmpMC;
}

namespace com::manager {

class AniEffectManager {
public:
    static constexpr const char* LOADING_CLIP = "jiazaizhong";

    static std::shared_ptr<AniEffectManager> I();
    // Stops what is shown and drops the instance.
    static void destory();

    AniEffectManager();
    ~AniEffectManager();

    // Shows the spinner at (x, y) on top of the effect layer; one shown before is stopped first,
    // so there is never more than one. Nothing without a prepared spinner.
    void playLoading(double x = 0, double y = 0);
    // Takes the spinner off the layer, which returns it to the player's pool; nothing when none.
    void stopLoading();

    // The spinner now shown, or null.
    std::shared_ptr<olbrek::framework::animotion::BmpMC> loading() const { return loading_; }

private:
    std::shared_ptr<olbrek::framework::animotion::BmpMC> loading_;
    // The last frame's action: back to frame 1.
    rt::Function loop_;
};

} // namespace com::manager
