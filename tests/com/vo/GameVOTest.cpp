// The shared interface state: the loading clip and its input lock on a virtual clock with taps
// through the headless host, the image cache and the plain fields.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "com/manager/EffectManager.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "host/HeadlessHost.h"
#include "host/StageLayer.h"
#include "ui/SkinLibrary.h"
#include "ui/Skins.h"

using com::manager::EffectManager;
using com::vo::AppVO;
using com::vo::GameVO;

namespace {

// The two library clips the value object makes, as a small library of its own.
void addClips() {
    // Both clips have several frames but nothing in them, since the tests look at parent,
    // position, alpha and playing state rather than at pixels.
    auto lib = rt::ui::SkinLibrary::parse(R"({"format": "skin-library/1", "symbols": {
        "loadingSmall": {"type": "clip", "frames": [{"children": []}, {"children": []}, {"children": []}]},
        "while_effect": {"type": "clip", "frames": [{"children": []}, {"children": []}]}}})",
                                          "gamevo_test.skin.json", "gamevo_test");
    ASSERT_TRUE(lib.ok()) << lib.error();
    // The library is registered for the whole process; TearDown removes it again by the name
    // gamevo_test.
    rt::ui::Skins::add(lib.library);
}

// A stage behind the headless host with the root, a button under it and the effect layer on top.
struct GameVOTest : ::testing::Test {
    rt::host::HeadlessHost host{2048, 1536};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    // Built from the stage, so it has to be declared after it.
    rt::host::StageLayer layer{stage};
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> button = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> effects = std::make_shared<rt::Sprite>();
    int taps = 0;

    void SetUp() override {
        addClips();
        host.host().addLayer(&layer);
        stage->addChild(root);
        button->graphics().beginFill(0x336699);
        // The button covers the whole stage, so a tap in the centre reaches it unless input is
        // locked.
        button->graphics().drawRect(0, 0, 2048, 1536);
        button->addEventListener(rt::MouseEvent::CLICK, rt::Listener([this](rt::Event&) { ++taps; }));
        root->addChild(button);
        // The effect layer lies above the button. With its mouse input off, neither the layer nor
        // the loading clip on it can swallow a tap, so a missed tap points to the lock on the
        // root.
        effects->setMouseEnabled(false);
        effects->setMouseChildren(false);
        effects->addChild(std::make_shared<rt::Sprite>()); // an effect already shown
        root->addChild(effects);
        AppVO::ROOT = root;
        AppVO::STAGE = stage;
        EffectManager::I()->container = effects;
        // Drops the shared object, so the test begins with a new one.
        GameVO::de_obj();
    }
    void TearDown() override {
        GameVO::de_obj();
        EffectManager::I()->container.reset();
        AppVO::ROOT.reset();
        AppVO::STAGE.reset();
        // The host was given the address of layer, a member of this fixture, so it must let go
        // before the fixture is destroyed.
        host.host().removeLayer(&layer);
        rt::ui::Skins::remove("gamevo_test");
    }

    // Advances the clock to an absolute time since the start of the test.
    void at(double ms) { host.advance(ms - elapsed), elapsed = ms; }
    // Sends a real click through the host and reports whether the button heard it. Each successful
    // call raises taps, hence the comparison with the count from before.
    bool tapWorks() {
        int before = taps;
        host.click(1024, 768);
        return taps > before;
    }
    bool clipShown() { return GameVO::I()->loadingClip()->parent() != nullptr; }
    double elapsed = 0;
};

// The lock runs 5000 ms from the first switch on. The second call at 3000 neither adds a clip nor
// restarts the timer, so input opens at 5000 and not at 8000.
TEST_F(GameVOTest, ASecondSwitchOnDoesNotProlongTheLock) {
    auto vo = GameVO::I();
    ASSERT_TRUE(tapWorks());
    vo->loadingMC(true);
    at(3000);
    vo->loadingMC(true);
    auto clip = vo->loadingClip();
    EXPECT_EQ(clip->parent(), effects);
    // The clip must be the last child, which draws it above the effect that was already there.
    EXPECT_EQ(effects->getChildIndex(clip.get()), effects->numChildren() - 1);
    EXPECT_EQ(effects->numChildren(), 2); // one clip, not two
    EXPECT_EQ(clip->x(), 1024);
    EXPECT_EQ(clip->y(), 768);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::MovieClip>(clip)->isPlaying());
    EXPECT_FALSE(tapWorks());
    // Shortly before the deadline both the clip and the lock must still hold.
    at(4900);
    EXPECT_TRUE(clipShown());
    EXPECT_FALSE(tapWorks());
    at(5000);
    EXPECT_FALSE(clipShown());
    // Taking the clip off the stage is not enough; it must be stopped as well.
    EXPECT_FALSE(std::dynamic_pointer_cast<rt::MovieClip>(clip)->isPlaying());
    EXPECT_TRUE(tapWorks());
    EXPECT_FALSE(vo->loadingTimer()->running());
}

// The root is locked by hand here, with no loading clip shown. loadingMC(false) must still unlock
// it and leave the timer stopped with its count at 0.
TEST_F(GameVOTest, SwitchingOffWithoutAClipStillOpensInputAndResetsTheTimer) {
    auto vo = GameVO::I();
    root->setMouseEnabled(false);
    root->setMouseChildren(false);
    vo->loadingMC(false);
    EXPECT_TRUE(tapWorks());
    EXPECT_FALSE(vo->loadingTimer()->running());
    EXPECT_EQ(vo->loadingTimer()->currentCount(), 0);
}

// The first lock would have ended at 5000. Switching off at 1000 cancels that deadline, and the
// new lock from 2000 lasts until 7000.
TEST_F(GameVOTest, SwitchingOffAndOnAgainStartsANewLock) {
    auto vo = GameVO::I();
    vo->loadingMC(true);
    at(1000);
    vo->loadingMC(false);
    EXPECT_FALSE(clipShown());
    EXPECT_TRUE(tapWorks());
    at(2000);
    vo->loadingMC(true);
    // Past the old deadline of 5000: a timer left over from the first lock would have hidden the
    // clip by now.
    at(6900);
    EXPECT_TRUE(clipShown());
    EXPECT_FALSE(tapWorks());
    at(7000);
    EXPECT_FALSE(clipShown());
    EXPECT_TRUE(tapWorks());
}

TEST_F(GameVOTest, StartsWithItsInitialState) {
    auto vo = GameVO::I();
    EXPECT_FALSE(vo->tiping);
    EXPECT_FALSE(vo->curr_box);
    EXPECT_FALSE(vo->isVerifying);
    EXPECT_FALSE(vo->logining);
    EXPECT_FALSE(vo->isTweening);
    EXPECT_EQ(vo->currFace, "0");
    EXPECT_TRUE(vo->emojiArry.empty());
    EXPECT_TRUE(vo->drafJsonArray.empty());
    EXPECT_TRUE(vo->drafPicArr.empty());
    EXPECT_TRUE(vo->imageDictionary().empty());
    EXPECT_TRUE(vo->assesPool.empty());
    EXPECT_EQ(vo->saveJietu, nullptr);
    EXPECT_FALSE(vo->isBIpadX.has_value());
    EXPECT_FALSE(vo->loadingTimer()->running());
    EXPECT_EQ(vo->loadingTimer()->delay(), 5000);

    // A changed field shows that I() keeps handing out the same object until de_obj, and that the
    // one made afterwards starts from the initial values again.
    vo->currFace = "UICurrTheme";
    EXPECT_EQ(GameVO::I(), vo);
    GameVO::de_obj();
    EXPECT_NE(GameVO::I(), vo);
    EXPECT_EQ(GameVO::I()->currFace, "0");
}

// Repeated calls return the same clip, and each call stops it again, even if a caller has set it
// playing in between.
TEST_F(GameVOTest, GetwhileeIsOneStoppedInvisibleClip) {
    auto vo = GameVO::I();
    auto first = vo->getwhilee();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->alpha(), 0);
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(first);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isPlaying());
    clip->play();
    EXPECT_EQ(vo->getwhilee(), first);
    EXPECT_FALSE(clip->isPlaying());
}

// The limit counts insertions, not entries. 999 new keys and one replacement make 1000 insertions
// but 999 entries, and nothing is dropped yet.
TEST_F(GameVOTest, ImageCacheKeepsAThousandInsertionsAndTheNextEmptiesIt) {
    auto vo = GameVO::I();
    auto pixels = std::make_shared<rt::BitmapData>(2, 2, true, 0xFF00FF00);
    for (int i = 0; i < 999; ++i) vo->saveImageDictionary("k" + std::to_string(i), std::make_shared<rt::Bitmap>(pixels));
    auto again = std::make_shared<rt::Bitmap>(pixels);
    vo->saveImageDictionary("k0", again); // the 1000th insertion replaces an entry
    EXPECT_EQ(vo->imageDictionary().size(), 999u);
    EXPECT_EQ(vo->imageDictionary().at("k0"), again);
    EXPECT_EQ(vo->imageInsertions(), 1000);

    // Insertion 1001 empties the cache and is not kept itself: both the size and the count are 0
    // afterwards, and the next insertion counts as the first.
    vo->saveImageDictionary("k1000", std::make_shared<rt::Bitmap>(pixels));
    EXPECT_TRUE(vo->imageDictionary().empty());
    EXPECT_EQ(vo->imageInsertions(), 0);
    vo->saveImageDictionary("after", again);
    EXPECT_EQ(vo->imageDictionary().size(), 1u);
    EXPECT_EQ(vo->imageInsertions(), 1);
}

// A flush lets go of the bitmaps but must not dispose their pixels, because a cached bitmap may
// still be on the stage.
TEST_F(GameVOTest, AFlushLeavesTheBitmapsOnScreenIntact) {
    auto vo = GameVO::I();
    auto shown = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(4, 4, true, 0xFFCC2211));
    root->addChild(shown);
    vo->saveImageDictionary("shown", shown);
    // Together with the one shown these make 1000 insertions, which fills the cache to its limit.
    for (int i = 0; i < 999; ++i) vo->saveImageDictionary("k" + std::to_string(i), std::make_shared<rt::Bitmap>());
    auto last = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(4, 4, true, 0xFF0000FF));
    vo->saveImageDictionary("last", last); // the 1001st
    // Confirms that the flush took place; without it the pixel checks below would prove nothing.
    ASSERT_TRUE(vo->imageDictionary().empty());
    EXPECT_FALSE(shown->bitmapData()->disposed());
    EXPECT_EQ(shown->bitmapData()->getPixel32(1, 1), 0xFFCC2211u);
    // The bitmap that set off the flush was not cached, but its caller can still use it.
    EXPECT_EQ(last->bitmapData()->getPixel32(1, 1), 0xFF0000FFu);
}

} // namespace
