// The menu button: grey and frozen while disabled, plain again once enabled.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "com/display/ui/button/MenuButton.h"
#include "com/util/DisplayUtil.h"
#include "display/ColorMatrixFilter.h"
#include "display/GlowFilter.h"
#include "display/MovieClip.h"
#include "display/Stage.h"
#include "runtime/Runtime.h"

using com::display::ui::button::MenuButton;
using com::util::DisplayUtil;

namespace {

// Three differently coloured faces, each a 100 by 100 square, so a touch at 50, 50 lands on the
// clip in every frame.
std::shared_ptr<rt::MovieClip> threeFrameClip() {
    std::vector<rt::MovieClip::Frame> frames;
    for (std::uint32_t color : {0x00A000u, 0x006000u, 0xA0A000u}) {
        auto face = std::make_shared<rt::Sprite>();
        face->graphics().beginFill(color);
        face->graphics().drawRect(0, 0, 100, 100);
        face->graphics().endFill();
        frames.push_back({{rt::MovieClip::FrameChild(face)}, ""});
    }
    return std::make_shared<rt::MovieClip>(std::move(frames));
}

// Drives a MenuButton through injected touches and reads its look from the clip: frame 1 is up,
// frame 2 is pressed. The clip is on the stage before the button wraps it, and the runtime is
// declared first so that it outlives the rest.
struct MenuButtonTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(800, 600);
    std::shared_ptr<rt::MovieClip> clip = threeFrameClip();
    std::shared_ptr<MenuButton> button;
    MenuButtonTest() {
        stage->addChild(clip);
        button = rt::ui::build<MenuButton>(clip);
    }
    void press() { stage->injectTouch(1, rt::TouchPhase::Down, 50, 50); }
    void release() { stage->injectTouch(1, rt::TouchPhase::Up, 50, 50); }
};

TEST_F(MenuButtonTest, DisabledItKeepsItsFrameAndShowsGrey) {
    press();
    ASSERT_EQ(clip->currentFrame(), 2);
    // Disabled in mid-press, so the frame it must keep is 2. Neither the release nor a further
    // press and release may move it.
    button->setEnabled(false);
    EXPECT_EQ(button->filters().size(), 1u);
    auto grey = std::dynamic_pointer_cast<rt::ColorMatrixFilter>(button->filters()[0]);
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->matrix, DisplayUtil::saturationMatrix(0));
    release();
    EXPECT_EQ(clip->currentFrame(), 2);
    press();
    release();
    EXPECT_EQ(clip->currentFrame(), 2);

    // Disabled while up: a press does not show the pressed look.
    button->setEnabled(true);
    // A full press and release brings the clip back to frame 1, so that the second half starts
    // from the up state.
    press();
    release();
    ASSERT_EQ(clip->currentFrame(), 1);
    button->setEnabled(false);
    press();
    EXPECT_EQ(clip->currentFrame(), 1);
    release();
}

TEST_F(MenuButtonTest, EnablingRemovesEveryFilter) {
    button->setEnabled(false);
    // Adds a glow next to the grey filter, to show that enabling clears the whole list and not
    // just the grey.
    button->setFilters({DisplayUtil::getGrayFilters()[0], std::make_shared<rt::GlowFilter>()});
    button->setEnabled(true);
    EXPECT_TRUE(button->filters().empty());
    EXPECT_TRUE(button->enabled());
    press();
    EXPECT_EQ(clip->currentFrame(), 2);
    release();
    EXPECT_EQ(clip->currentFrame(), 1);
}

} // namespace
