// The touch button: its clip's frame follows press, release and the selected flag.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TalbFixture.h"
#include "display/MouseEvent.h"
#include "talb/myTools/pools/ObjectPool.h"
#include "talb/myTools/tool/MyMaths.h"
#include "talb/myTools/ui/TouchScreenButton.h"
#include "talb/myTools/util/UIUtil.h"

using talb::myTools::pools::ObjectPool;
using talb::myTools::tool::MyMaths;
using talb::myTools::ui::TouchScreenButton;
using talb::myTools::util::UIUtil;

namespace {

// A clip of `frames` frames, each showing an interactive 100 x 100 square.
std::shared_ptr<rt::MovieClip> clip(int frames, const std::string& name = "btn") {
    // Each frame gets a square of its own, so the clip has something to hit whichever frame is
    // showing.
    std::vector<rt::MovieClip::Frame> list;
    for (int i = 0; i < frames; ++i) {
        auto face = std::make_shared<rt::Sprite>();
        face->setName("face");
        face->graphics().beginFill(0x3366CC);
        face->graphics().drawRect(0, 0, 100, 100);
        face->graphics().endFill();
        list.push_back(rt::MovieClip::Frame{{rt::MovieClip::FrameChild(face)}, ""});
    }
    auto mc = std::make_shared<rt::MovieClip>(std::move(list));
    mc->setName(name);
    return mc;
}

struct Button : talbtest::StageFixture {
    std::shared_ptr<rt::Sprite> skin = std::make_shared<rt::Sprite>();
    void SetUp() override { stage->addChild(skin); }

    // The clip is put in the skin before the button is built, because the button takes over its
    // parent, index and position. At (50, 50) the square covers 50 to 150, so presses at (60, 60)
    // hit it and (400, 400) misses.
    std::pair<std::shared_ptr<TouchScreenButton>, std::shared_ptr<rt::MovieClip>> make(int frames) {
        auto mc = clip(frames);
        mc->setX(50);
        mc->setY(50);
        skin->addChild(mc);
        return {rt::ui::build<TouchScreenButton>(mc), mc};
    }
};

TEST_F(Button, FramesFollowPressReleaseAndSelection) {
    struct Case {
        int frames;
        bool selected;
        int idle, pressed, released;
    };
    // Frame 1 is the up look, 2 the pressed one and 3 the selected one. A clip that lacks a frame
    // stays with what it has: with two frames a selected button still idles on 1, and with one
    // frame nothing moves.
    const Case cases[] = {
        {3, false, 1, 2, 1}, {3, true, 3, 2, 3}, {2, false, 1, 2, 1},
        {2, true, 1, 2, 1},  {1, false, 1, 1, 1}, {1, true, 1, 1, 1},
    };
    for (const auto& c : cases) {
        auto [button, mc] = make(c.frames);
        EXPECT_EQ(mc->currentFrame(), 1);
        button->setSelected(c.selected);
        EXPECT_EQ(mc->currentFrame(), c.idle) << c.frames << " frames, selected " << c.selected;
        press(60, 60);
        EXPECT_EQ(mc->currentFrame(), c.pressed) << c.frames << " frames, selected " << c.selected;
        EXPECT_FALSE(mc->isPlaying());
        release(60, 60);
        EXPECT_EQ(mc->currentFrame(), c.released) << c.frames << " frames, selected " << c.selected;
        // Takes the button off the skin, so that those of later cases do not pile up at the same
        // place.
        button->destory();
    }
}

TEST_F(Button, TheButtonTakesTheSkinChildsPlace) {
    // The filler takes index 0, so the clip, and after it the button, stands at 1.
    skin->addChild(std::make_shared<rt::Sprite>());
    auto [button, mc] = make(3);
    EXPECT_EQ(button->parent(), skin);
    EXPECT_EQ(skin->getChildIndex(button), 1);
    EXPECT_EQ(button->name(), "btn");
    EXPECT_EQ(button->x(), 50);
    EXPECT_EQ(mc->parent(), button);
    // The position has moved to the button, so the clip goes to 0; otherwise the offset would
    // count twice.
    EXPECT_EQ(mc->x(), 0);
}

TEST_F(Button, UnselectingDuringAPressShowsFrameOne) {
    auto [button, mc] = make(3);
    button->setSelected(true);
    press(60, 60);
    ASSERT_EQ(mc->currentFrame(), 2);
    // Clearing the flag shows frame 1 at once, even though the finger is still down, and the
    // release then has nothing left to change.
    button->setSelected(false);
    EXPECT_EQ(mc->currentFrame(), 1);
    release(60, 60);
    EXPECT_EQ(mc->currentFrame(), 1);
}

TEST_F(Button, LeavingTheButtonShowsTheUpLook) {
    auto [button, mc] = make(3);
    press(60, 60);
    ASSERT_EQ(mc->currentFrame(), 2);
    move(400, 400);
    EXPECT_EQ(mc->currentFrame(), 1);
    // The release comes outside the button, so the return to frame 1 has to happen on leaving and
    // not wait for it.
    release(400, 400);
    EXPECT_EQ(mc->currentFrame(), 1);
}

TEST_F(Button, ThePressTargetIsAlwaysTheButton) {
    auto [button, mc] = make(2);
    std::vector<rt::EventDispatcher*> targets;
    // The stage listens, so it sees the events as they bubble up. The square inside the clip is
    // interactive itself, yet the target has to be the button, which handlers can then compare
    // directly.
    stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, [&](rt::Event& e) { targets.push_back(e.targetPtr()); });
    stage->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event& e) { targets.push_back(e.targetPtr()); });
    tap(60, 60);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], button.get());
    EXPECT_EQ(targets[1], button.get());
}

TEST_F(Button, DestoryDetachesTheHandlersOnce) {
    auto [button, mc] = make(3);
    button->destory();
    EXPECT_TRUE(button->destoryed());
    EXPECT_EQ(button->parent(), nullptr);
    // Put back on the stage so that a press would reach it; the frame staying at 1 shows that the
    // handlers are gone.
    skin->addChild(button);
    press(60, 60);
    EXPECT_EQ(mc->currentFrame(), 1);
    release(60, 60);
    // A second call must return without throwing.
    button->destory();
}

TEST_F(Button, BuilderListWrapsNumberedClipsInPlace) {
    // Numbering starts at 1 and ends at the first gap. b3 is missing, so b1 and b2 are wrapped and
    // b4 stays a bare clip.
    for (const char* n : {"b1", "b2", "b4"}) skin->addChild(clip(3, n));
    std::vector<std::shared_ptr<TouchScreenButton>> buttons;
    UIUtil::builderList(skin, buttons, "b");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(skin->getChildAt(0), buttons[0]);
    EXPECT_EQ(skin->getChildAt(1), buttons[1]);
    EXPECT_EQ(skin->getChildByName("b2"), buttons[1]);

    // Takes the address because it also empties the caller's vector, besides tearing down the
    // buttons and taking them off the skin.
    UIUtil::destoryList(&buttons);
    EXPECT_TRUE(buttons.empty());
    EXPECT_EQ(skin->numChildren(), 1); // b4 was never wrapped
}

TEST_F(Button, RemoveAllInTearsViewsDownAndRemovesTheRest) {
    auto [button, mc] = make(3);
    auto earlier = rt::ui::build<TouchScreenButton>(clip(1, "old"));
    // This view is already torn down but becomes a child again, so removeAllIn() cannot leave the
    // removal to destory() alone.
    earlier->destory(); // torn down before, then put back by someone
    skin->addChild(earlier);
    skin->addChild(std::make_shared<rt::Sprite>());
    MyMaths::removeAllIn(skin);
    EXPECT_EQ(skin->numChildren(), 0);
    EXPECT_TRUE(button->destoryed());
}

TEST_F(Button, ThePoolBuildsAButtonOverItsSkinArgument) {
    auto mc = clip(3);
    skin->addChild(mc);
    // The clip goes in as the constructor's one argument, and building from it puts the button in
    // the clip's place, just as rt::ui::build does in make().
    auto built = ObjectPool::getObject(TouchScreenButton::staticClass(), {mc});
    auto button = std::dynamic_pointer_cast<TouchScreenButton>(built);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->content(), mc);
    EXPECT_EQ(button->parent(), skin);
}

} // namespace
