// The ruler sprite, the grey filter and the nested-clip control.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StageFixture.h"
#include "display/ColorMatrixFilter.h"
#include "display/GlowFilter.h"
#include "display/MovieClip.h"
#include "display/Shape.h"
#include "display/TextField.h"
#include "jorvTools/MovieClipManager.h"
#include "jorvTools/RectangleSprite.h"
#include "jorvTools/display_obj_gray.h"

using jorvTools::display_obj_gray;
using jorvTools::MovieClipManager;
using jorvTools::RectangleSprite;

namespace {

using DisplayTools = jorvtest::StageFixture;

TEST_F(DisplayTools, RulerOfThreeStripesNumberedFromZero) {
    // A segment of 30 fits three whole times into the height of 100, which gives three stripes.
    // The height is then shared out again, 100 / 3 cut to 33 for each.
    RectangleSprite ruler(0xC00000, 10, 20, 50, 100, 0, 30);
    EXPECT_EQ(ruler.x(), 10);
    EXPECT_EQ(ruler.y(), 20);
    ASSERT_EQ(ruler.numChildren(), 6);
    for (int i = 0; i < 3; ++i) {
        // Children alternate between stripe and label, so pair i sits at 2i and 2i + 1. Labels
        // therefore lie above their own stripe.
        auto stripe = ruler.getChildAt(2 * i);
        auto label = std::dynamic_pointer_cast<rt::TextField>(ruler.getChildAt(2 * i + 1));
        ASSERT_TRUE(label);
        EXPECT_EQ(stripe->y(), 33 * i);
        EXPECT_EQ(label->y(), 33 * i);
        EXPECT_EQ(label->boxHeight(), 32);
        EXPECT_EQ(label->text(), std::to_string(i));
        EXPECT_EQ(label->textColor(), 0xFFFFFFu);
        EXPECT_EQ(stripe->height(), 33);
    }
    // Odd stripes in twice the colour, wrapped: 2 x 0xC00000 = 0x1800000 shows 0x800000.
    EXPECT_EQ(jorvtest::pixelOf(ruler, 45, 16), 0xFFC00000u);
    // Rows 16, 49 and 82 are the middles of the three stripes, and column 45 lies near the right
    // edge of the 50 pixel width.
    EXPECT_EQ(jorvtest::pixelOf(ruler, 45, 49), 0xFF800000u);
    EXPECT_EQ(jorvtest::pixelOf(ruler, 45, 82), 0xFFC00000u);
    EXPECT_EQ(jorvtest::pixelOf(ruler, 45, 101), 0u); // 3 x 33 stops at 99
}

TEST_F(DisplayTools, ASegmentTallerThanTheRulerLeavesItEmpty) {
    // 200 fits no whole time into 100, so there are zero stripes and no plain rectangle in their
    // place.
    RectangleSprite empty(0xC00000, 0, 0, 50, 100, 1, 200);
    EXPECT_EQ(empty.numChildren(), 0);
}

TEST_F(DisplayTools, TheDefaultRectangleIsInvisibleButTakesTouches) {
    auto viewport = std::make_shared<RectangleSprite>(0x440000, 50, 50, 200, 100);
    stage->addChild(viewport);
    // The sprite itself stays at alpha 1; it is the fill that is fully transparent, as the pixel
    // below shows.
    EXPECT_EQ(viewport->alpha(), 1);
    EXPECT_EQ(viewport->numChildren(), 1);
    EXPECT_EQ(jorvtest::pixelOf(*viewport, 100, 50) >> 24, 0u);
    // The rectangle spans 50..250 by 50..150 on the stage. A point inside finds the sprite itself
    // and not its child, while x = 300 falls through to the stage.
    EXPECT_EQ(stage->hitTarget(150, 100), viewport);
    EXPECT_EQ(stage->hitTarget(300, 100).get(), stage.get());

    // The sixth argument sets the opacity of the fill, here 1 for a solid one.
    RectangleSprite solid(0x440000, 0, 0, 20, 20, 1);
    EXPECT_EQ(jorvtest::pixelOf(solid, 10, 10), 0xFF440000u);
}

TEST_F(DisplayTools, GreyReplacesEveryFilterByOneColourMatrix) {
    auto square = std::make_shared<rt::Shape>();
    square->graphics().beginFill(0xFF0000);
    square->graphics().drawRect(0, 0, 20, 20);
    square->graphics().endFill();
    // A filter is already in place so that the size check below can tell replacing from appending.
    square->setFilters({std::make_shared<rt::GlowFilter>()});

    display_obj_gray().applyGray(square);
    auto filters = square->filters();
    ASSERT_EQ(filters.size(), 1u);
    auto matrix = std::dynamic_pointer_cast<rt::ColorMatrixFilter>(filters[0]);
    ASSERT_TRUE(matrix);
    // Three equal rows give red, green and blue the same weighted sum, and so a grey. The weights
    // add up to 1, which keeps white white and black black. The last row passes alpha through
    // unchanged.
    const std::vector<double> expected = {0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0,
                                          0.3086, 0.6094, 0.082, 0, 0, 0,      0,      0,     1, 0};
    EXPECT_EQ(matrix->matrix, expected);

    // Red becomes a grey of 0.3086 x 255.
    stage->addChild(square);
    rt::BitmapData shot(40, 40, true, 0);
    shot.draw(*stage);
    const std::uint32_t p = shot.getPixel32(10, 10);
    // 0.3086 x 255 is 78.7. The tolerance of 2 leaves room for rounding, and the shifts visit
    // blue, green and red.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int((p >> shift) & 0xFF), 79, 2);
}

// A playing clip of three empty frames.
std::shared_ptr<rt::MovieClip> clip() {
    return std::make_shared<rt::MovieClip>(std::vector<rt::MovieClip::Frame>(3));
}

// The outer clip holds a plain sprite with a clip inside, and next to it a clip with a clip of its
// own. The sprite is added first, so a walk over the children has to pass it and still reach the
// clip behind it.
struct Nest {
    std::shared_ptr<rt::MovieClip> outer = clip(), direct = clip(), grandchild = clip(), inBox = clip();
    std::shared_ptr<rt::Sprite> box = std::make_shared<rt::Sprite>();
    Nest() {
        outer->addChild(box);
        outer->addChild(direct);
        direct->addChild(grandchild);
        box->addChild(inBox);
    }
    // Same order as in frames(): outer, direct, grandchild, and last the clip inside the plain
    // sprite.
    std::vector<bool> playing() const {
        return {outer->isPlaying(), direct->isPlaying(), grandchild->isPlaying(), inBox->isPlaying()};
    }
    std::vector<int> frames() const {
        return {outer->currentFrame(), direct->currentFrame(), grandchild->currentFrame(), inBox->currentFrame()};
    }
};

TEST_F(DisplayTools, TheWalkReachesNestedClipsButNotClipsInsidePlainContainers) {
    Nest n;
    // One frame at 60 frames a second.
    runtime.advance(1000.0 / 60); // every clip on frame 2
    ASSERT_EQ(n.frames(), (std::vector<int>{2, 2, 2, 2}));

    // Pause halts the clips where they are, whereas stop below also sends them back to frame 1.
    MovieClipManager::I().pause(n.outer);
    EXPECT_EQ(n.playing(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(n.frames(), (std::vector<int>{2, 2, 2, 2}));

    MovieClipManager::I().stop(n.outer);
    EXPECT_EQ(n.playing(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(n.frames(), (std::vector<int>{1, 1, 1, 2}));

    MovieClipManager::I().play(n.outer);
    EXPECT_EQ(n.playing(), (std::vector<bool>{true, true, true, true}));
    runtime.advance(1000.0 / 60);
    // The clip in the sprite was never halted, so it is one frame ahead of the others.
    EXPECT_EQ(n.frames(), (std::vector<int>{2, 2, 2, 3}));

    // Replay returns the reached clips to frame 1 and leaves them running.
    MovieClipManager::I().replay(n.outer);
    EXPECT_EQ(n.frames(), (std::vector<int>{1, 1, 1, 3}));
    EXPECT_EQ(n.playing(), (std::vector<bool>{true, true, true, true}));

    // Starting on a plain container ends the walk at once.
    MovieClipManager::I().pause(n.box);
    EXPECT_TRUE(n.inBox->isPlaying());
}

TEST_F(DisplayTools, TheSharedInstanceWithoutATargetDoesNothing) {
    Nest n;
    MovieClipManager::I().pause();
    MovieClipManager::I().stop();
    EXPECT_EQ(n.playing(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(DisplayTools, ADefaultTargetIsUsedUntilDestroyStopsItAlone) {
    Nest n;
    MovieClipManager manager(n.outer);
    manager.pause();
    EXPECT_EQ(n.playing(), (std::vector<bool>{false, false, false, true}));
    // Everything has to run again first, or the next check could not tell what destroy halts. It
    // stops the target clip alone, without the walk that pause makes.
    manager.play();
    manager.destroy();
    EXPECT_EQ(n.playing(), (std::vector<bool>{false, true, true, true}));
    // The target was dropped by destroy, so a call without an argument finds nothing to act on.
    manager.pause(); // forgotten: nothing
    EXPECT_TRUE(n.direct->isPlaying());
}

} // namespace
