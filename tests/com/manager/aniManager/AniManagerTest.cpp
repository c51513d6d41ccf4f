// The gold-reward effect: its sound, place and number, independent effects, nothing left behind
// after the last frame, and the template variant.
#include <gtest/gtest.h>

#include "com/manager/EffectManager.h"
#include "com/manager/GameSoundManager.h"
#include "com/manager/aniManager/AniManager.h"
#include "com/vo/GameVO.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "media/SoundBackend.h"
#include "olbrek/framework/animotion/BmpMC.h"
#include "olbrek/framework/animotion/BmpPlayer.h"
#include "runtime/Runtime.h"
#include "support/ShellSkins.h"

using com::manager::EffectManager;
using com::manager::GameSoundManager;
using com::manager::aniManager::AniManager;
using olbrek::framework::animotion::BmpMC;
using olbrek::framework::animotion::BmpPlayer;

namespace {

// Effects are drawn into a layer on a real stage while sounds go to a recorder. The player and the
// managers are process-wide, so the destructor empties the stage and the player's pools first,
// then resets the managers, and removes the skins last.
struct AniManagerTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<rt::Sprite> effects = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::RecordingSoundBackend> rec = rt::SoundMixer::record();
    BmpPlayer& player = BmpPlayer::Instance();

    AniManagerTest() {
        shelltest::installShellSkins();
        stage->addChild(effects);
        EffectManager::I()->container = effects;
        EffectManager::I()->blackLayer = std::make_shared<rt::Sprite>();
    }
    ~AniManagerTest() override {
        stage->removeChildren();
        player.clearAllPools();
        AniManager::destory();
        GameSoundManager::destory();
        com::vo::GameVO::de_obj();
        EffectManager::I()->container = nullptr;
        EffectManager::I()->blackLayer = nullptr;
        rt::SoundMixer::shutdown();
        shelltest::removeShellSkins();
    }

    // Moves the virtual clock by whole runtime frames, so tests can count in clip frames.
    void frames(int n) { runtime.advance(runtime.frameIntervalMs() * n); }
    std::shared_ptr<BmpMC> shown(int i) { return std::dynamic_pointer_cast<BmpMC>(effects->getChildAt(i)); }

    // The frames a clip would show for that number.
    std::shared_ptr<BmpMC> rendered(double num) { return player.buildFromMC(AniManager::makeGoldClip(num), false); }
    // Compares the frame counts, then size and pixels frame by frame. A frame without pixel data
    // makes the clips differ, even when both lack it; two clips without frames count as equal.
    static bool samePixels(const BmpMC& a, const BmpMC& b) {
        if (a.totalFrames() != b.totalFrames()) return false;
        for (int i = 0; i < a.totalFrames(); ++i) {
            auto pa = a.frames()[std::size_t(i)]->bitmapData(), pb = b.frames()[std::size_t(i)]->bitmapData();
            if (!pa || !pb || pa->width() != pb->width() || pa->height() != pb->height() ||
                !pa->surface().samePixels(pb->surface()))
                return false;
        }
        return true;
    }
};

TEST_F(AniManagerTest, TheRewardSoundsAndShowsItsNumberAtTheDefaultPlace) {
    auto vector = AniManager::makeGoldClip(25);
    ASSERT_TRUE(vector);
    // The number sits in a text field named txt inside the child named mc, so a skin must keep
    // both names.
    auto txt = std::dynamic_pointer_cast<rt::TextField>(
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(vector->getChildByName("mc"))->getChildByName("txt"));
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->text(), "+25");
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(
                  std::dynamic_pointer_cast<rt::DisplayObjectContainer>(AniManager::makeGoldClip(NAN)->getChildByName("mc"))
                      ->getChildByName("txt"))
                  ->text(),
              "+NaN");

    AniManager::I()->playGoldWithNum(25);
    EXPECT_EQ(rec->playedNames(), std::vector<std::string>{"money"});
    ASSERT_EQ(effects->numChildren(), 1);
    auto clip = shown(0);
    ASSERT_TRUE(clip);
    // No place was given, so both coordinates take their defaults.
    EXPECT_EQ(clip->x(), 1536);
    EXPECT_EQ(clip->y(), 1068);
    EXPECT_EQ(clip->totalFrames(), 30);
    EXPECT_TRUE(clip->isPlay());
    EXPECT_TRUE(clip->autoReturn());
    // Every frame shows the number that was set.
    EXPECT_TRUE(samePixels(*clip, *rendered(25)));
    // The counter-check: without a visible difference between 25 and 10, the match above would
    // prove nothing.
    EXPECT_FALSE(samePixels(*clip, *rendered(10)));
}

TEST_F(AniManagerTest, OnlyACoordinateOfMinusAThousandTakesTheDefault) {
    // The two coordinates fall back independently. Here x stays 100 and y becomes 1068; in the
    // next call x becomes 1536 and y stays 0, so zero is a real place and not a missing value.
    AniManager::I()->playGoldWithNum(5, 100, -1000);
    AniManager::I()->playGoldWithNum(5, -1000, 0);
    EXPECT_EQ(shown(0)->x(), 100);
    EXPECT_EQ(shown(0)->y(), 1068);
    EXPECT_EQ(shown(1)->x(), 1536);
    EXPECT_EQ(shown(1)->y(), 0);
}

TEST_F(AniManagerTest, TwoRewardsRunApartAndLeaveNothingAfterTheirLastFrame) {
    AniManager::I()->playGoldWithNum(10);
    frames(5);
    AniManager::I()->playGoldWithNum(20);
    ASSERT_EQ(effects->numChildren(), 2);
    auto first = shown(0), second = shown(1);
    // Separate ids and separate bitmaps mean that freeing the first clip's frames cannot blank the
    // second, which is still playing.
    EXPECT_NE(first->gcId(), second->gcId());
    EXPECT_NE(first->frames()[0]->bitmapData(), second->frames()[0]->bitmapData());
    EXPECT_EQ(player.playListSize(), 2);

    // The first clip is now 5 + 28 = 33 frames old, past its 30, while the second is at 28.
    frames(28); // the first reaches its last frame, the second not yet
    EXPECT_EQ(effects->numChildren(), 1);
    EXPECT_EQ(shown(0), second);
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(first->totalFrames(), 0) << "its frames went with it";

    // Brings the second clip to 38 frames, also past its end.
    frames(10);
    EXPECT_EQ(effects->numChildren(), 0);
    EXPECT_EQ(player.playListSize(), 0);
    // Nothing may stay in the pool under either id: each reward builds its own frames, so kept
    // clips would pile up with every reward.
    EXPECT_EQ(player.countsInPool(first->gcId()), 0);
    EXPECT_EQ(player.countsInPool(second->gcId()), 0);
    EXPECT_TRUE(second->disposed());
}

TEST_F(AniManagerTest, TheTemplateVariantNeedsAPreparedTemplateAndKeepsItsPixels) {
    // With no template stored under gold_mcc the call shows nothing and does not fail.
    AniManager::I()->playGold(10, 20);
    EXPECT_EQ(effects->numChildren(), 0);

    auto tpl = player.buildFromMC(AniManager::makeGoldClip(1), false);
    com::vo::GameVO::I()->assesPool["gold_mcc"] = tpl;
    AniManager::I()->playGold(10, 20);
    ASSERT_EQ(effects->numChildren(), 1);
    auto clip = shown(0);
    // The shown clip is a copy made from the template, so the template itself never enters the
    // layer and can serve again.
    EXPECT_NE(clip, tpl);
    EXPECT_EQ(clip->x(), 10);
    EXPECT_EQ(clip->y(), 20);
    // Runs past the 30 frames, so the copy has ended and been cleared away before the template is
    // examined.
    frames(40);
    EXPECT_EQ(effects->numChildren(), 0);
    EXPECT_EQ(player.countsInPool(tpl->gcId()), 0);
    EXPECT_EQ(player.playListSize(), 0);
    ASSERT_EQ(tpl->totalFrames(), 30);
    EXPECT_EQ(tpl->frames()[0]->bitmapData()->width(), rendered(1)->frames()[0]->bitmapData()->width())
        << "the template's pixels are not freed";
    // Unlike playGoldWithNum, this variant makes no sound.
    EXPECT_TRUE(rec->playedNames().empty());
}

TEST_F(AniManagerTest, WithoutTheClipOnlyTheSoundPlays) {
    shelltest::removeShellSkins();
    // Defined again after the removal, so that the sound is there whatever went with the skins.
    // The destructor will call removeShellSkins a second time.
    rt::SoundLibrary::define("money", shelltest::silentWav(100));
    AniManager::I()->playGoldWithNum(3);
    EXPECT_EQ(effects->numChildren(), 0);
    EXPECT_EQ(rec->playedNames(), std::vector<std::string>{"money"});
}

} // namespace
