#pragma once
// A short screen effect: the effect manager places it, hands it its cover and data, starts it with
// startEffect and adds it; each kind ends by disposing itself, which frees the cover, clears
// GameVO.tiping and puts the effect back into its pool in a clean state. Takes no input.
#include <memory>

#include "com/display/ui/base/UIBase.h"
#include "talb/myTools/ui/EmptySprite.h"
#include "tween/Tween.h"

namespace com::display::effect {

class AEffect : public ui::base::UIBase {
    RT_CLASS(AEffect)
public:
    explicit AEffect(const rt::ui::Skin& skin = {});
    ~AEffect() override;

    // An input cover the effect manager laid on its black layer; the effect frees it.
    std::shared_ptr<talb::myTools::ui::EmptySprite> black;

    // 1: the clip plays from frame 1 and the effect ends two frames before its last;
    // 2: scale 0 -> 1 in 0.5 s, then alpha -> 0 while rising 100 in 2 s;
    // 3: alpha 1, after 1 s alpha -> 0 in 3 s; 4: alpha 0 -> 1 in 0.4 s.
    // Any other number starts nothing.
    virtual void startEffect(int type = 1);
    // Clears tiping, stops the effect, alpha and scale back to 1, frees the cover, then as UIBase.
    void dispose() override;
    void destory() override;

protected:
    void update() override;

private:
    void stopEffect();
    void freeBlack();

    std::shared_ptr<rt::tween::Animation> animation_;
};

} // namespace com::display::effect
