#pragma once
// The gold-reward effect: a plus sign and the number of coins, rendered from the authored clip
// gold_mcc into a bitmap animation, played once on the effect layer with the sound "money" and
// thrown away at its last frame.
#include <memory>

#include "display/MovieClip.h"
#include "display/Sprite.h"

namespace com::manager::aniManager {

class AniManager {
public:
    static constexpr double DEFAULT_X = 1536;
    static constexpr double DEFAULT_Y = 1068;
    // A coordinate of exactly this means the default place.
    static constexpr double USE_DEFAULT = -1000;

    static std::shared_ptr<AniManager> I();
    static void destory();

    AniManager();

    // The effect layer's cover layer, taken from the effect manager at creation (kept, not drawn on).
    std::shared_ptr<rt::Sprite> blackLayer;

    // Every call renders its own frames, so several rewards may run at once.
    void playGoldWithNum(double num = 10, double x = USE_DEFAULT, double y = USE_DEFAULT);
    // A copy of the prepared gold template in GameVO's asset pool, without a number; nothing
    // without a template.
    void playGold(double x = 0, double y = 0);

    // A new gold_mcc whose mc.txt reads "+" and the number; null when no library has the clip.
    static std::shared_ptr<rt::MovieClip> makeGoldClip(double num);
};

} // namespace com::manager::aniManager
