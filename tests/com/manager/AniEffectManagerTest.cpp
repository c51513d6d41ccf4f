// The busy spinner: shown and taken back leaving the layer as it was, looping, one at a time.
#include "ManagerFixture.h"

#include "com/manager/AniEffectManager.h"
#include "display/MovieClip.h"
#include "olbrek/framework/animotion/BmpMC.h"
#include "ui/Skins.h"

using com::manager::AniEffectManager;
using olbrek::framework::animotion::BmpMC;
using olbrek::framework::animotion::BmpPlayer;

namespace {

// Builds the clip that playLoading() needs and files it in GameVO's assesPool under LOADING_CLIP,
// where the manager looks it up. The shown spinner carries the template's gcId, so the tests use
// tpl->gcId() to find its pool.
struct AniEffectManagerTest : managertest::ManagerFixture {
    std::shared_ptr<BmpMC> tpl;
    AniEffectManagerTest() {
        tpl = BmpPlayer::Instance().buildFromMC(
            std::dynamic_pointer_cast<rt::MovieClip>(rt::ui::Skins::create("jiazaizhong")), false);
        com::vo::GameVO::I()->assesPool[AniEffectManager::LOADING_CLIP] = tpl;
    }
    // This body runs before tpl and the base fixture's members are destroyed, so the manager is
    // torn down while the template and the layers still exist.
    ~AniEffectManagerTest() override { AniEffectManager::destory(); }
};

TEST_F(AniEffectManagerTest, PlayThenStopLeavesTheLayerAsItWasAndPoolsTheSpinner) {
    // A neighbour already on the layer lets the test tell taking the spinner off from emptying the
    // layer.
    auto other = std::make_shared<rt::Sprite>();
    effects->addChild(other);
    AniEffectManager::I()->playLoading(412, 284);
    ASSERT_EQ(effects->numChildren(), 2);
    auto spin = AniEffectManager::I()->loading();
    EXPECT_EQ(effects->getChildAt(1), spin);
    EXPECT_EQ(spin->x(), 412);
    EXPECT_EQ(spin->y(), 284);
    EXPECT_EQ(spin->gcId(), tpl->gcId());
    EXPECT_TRUE(spin->isPlay());

    AniEffectManager::I()->stopLoading();
    EXPECT_EQ(effects->numChildren(), 1);
    EXPECT_EQ(effects->getChildAt(0), other);
    EXPECT_EQ(AniEffectManager::I()->loading(), nullptr);
    EXPECT_EQ(BmpPlayer::Instance().countsInPool(tpl->gcId()), 1);
    // Looping hangs on an action at the last frame. It must be gone once the clip is pooled, or
    // whoever takes the clip next would inherit the loop.
    EXPECT_FALSE(spin->existActionOnFrame(rt::Function(), tpl->totalFrames()));

    AniEffectManager::I()->stopLoading(); // nothing shown: nothing happens
    EXPECT_EQ(effects->numChildren(), 1);
    EXPECT_EQ(BmpPlayer::Instance().countsInPool(tpl->gcId()), 1);
}

TEST_F(AniEffectManagerTest, TheSpinnerLoopsFromItsLastFrameToTheFirst) {
    AniEffectManager::I()->playLoading();
    auto spin = AniEffectManager::I()->loading();
    std::vector<int> seen;
    for (int i = 0; i < 18; ++i) {
        frames(1);
        seen.push_back(spin->currentFrame());
    }
    // The last frame's action sends it straight back to frame 1, which then holds for one tick as
    // after any jump; frame 8 never stays.
    EXPECT_EQ(tpl->totalFrames(), 8);
    // One round lasts 8 ticks: six show frames 2 to 7, the seventh reaches 8 and jumps to 1, the
    // eighth holds 1. The 18 ticks cover two rounds and the start of a third.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 1, 2, 3, 4, 5, 6, 7, 1, 1, 2, 3}));
}

TEST_F(AniEffectManagerTest, ASecondPlayStopsTheFirstSoOnlyOneShows) {
    AniEffectManager::I()->playLoading(10, 10);
    auto first = AniEffectManager::I()->loading();
    AniEffectManager::I()->playLoading(500, 600);
    ASSERT_EQ(effects->numChildren(), 1);
    auto second = AniEffectManager::I()->loading();
    EXPECT_EQ(effects->getChildAt(0), second);
    EXPECT_EQ(second->x(), 500);
    // Twenty ticks are more than two rounds, so a first clip that was still registered would show
    // up in the play list.
    frames(20);
    EXPECT_EQ(BmpPlayer::Instance().playListSize(), 1);
    AniEffectManager::I()->stopLoading();
    EXPECT_EQ(effects->numChildren(), 0);
    EXPECT_EQ(BmpPlayer::Instance().playListSize(), 0);
    (void)first;
}

TEST_F(AniEffectManagerTest, NothingWithoutAPreparedSpinner) {
    // Takes away the template the fixture filed, so the lookup of LOADING_CLIP finds nothing.
    com::vo::GameVO::I()->assesPool.clear();
    AniEffectManager::I()->playLoading();
    EXPECT_EQ(effects->numChildren(), 0);
    EXPECT_EQ(AniEffectManager::I()->loading(), nullptr);
}

} // namespace
