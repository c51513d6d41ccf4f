// Self-clearing views: G_Sprite and G_MovieClip clean up on their own removal only; MyView's
// clean() runs on the first removal from the stage only.
#include <gtest/gtest.h>

#include <memory>

#include "com/display/ui/base/G_MovieClip.h"
#include "com/display/ui/base/G_Sprite.h"
#include "com/display/ui/base/MyView.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "runtime/Runtime.h"

using com::display::ui::base::G_MovieClip;
using com::display::ui::base::G_Sprite;
using com::display::ui::base::MyView;

namespace {

// Checks when self-clearing views clean up, by loading them with listeners, a property and
// children and then removing either a child or the view itself. REMOVED bubbles, so a child's
// removal also reaches the handler on its parent, and the view must tell that apart from its own.
// dress fills a view, threeFrames supplies a clip with a sprite on each frame, and CountingView
// covers MyView, whose clean() depends on leaving the stage, not on leaving its direct parent.
std::vector<rt::MovieClip::Frame> threeFrames() {
    std::vector<rt::MovieClip::Frame> frames;
    for (int i = 0; i < 3; ++i) frames.push_back({{rt::MovieClip::FrameChild(std::make_shared<rt::Sprite>())}, ""});
    return frames;
}

struct G_SpriteTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    // Shared by both listeners, so 0 means that neither ran.
    int heard = 0;
    rt::Listener onClick{[this](rt::Event&) { ++heard; }};
    rt::Listener onCapture{[this](rt::Event&) { ++heard; }};

    // Listeners, a run-time property and two children, on the stage.
    template <class View>
    std::shared_ptr<rt::Sprite> dress(View& view) {
        view.addEventListener(rt::MouseEvent::CLICK, onClick);
        // A capture listener is registered apart from the bubbling ones, so the clean-up has to
        // cover both kinds.
        view.addEventListener(rt::MouseEvent::MOUSE_DOWN, onCapture, true);
        view.setProp("key", rt::Value("v"));
        auto child = std::make_shared<rt::Sprite>();
        view.addChild(child);
        view.addChild(std::make_shared<rt::Sprite>());
        // The first child is handed back for a test to remove. The second stays, which is why one
        // child is left after that.
        return child;
    }
};

TEST_F(G_SpriteTest, LosingAChildCleansNothing) {
    auto view = rt::ui::build<G_Sprite>();
    stage->addChild(view);
    auto child = dress(*view);
    view->removeChild(child);
    EXPECT_TRUE(view->hasEventListener(rt::MouseEvent::CLICK));
    // The removal handler must survive as well, or the view would not clean up when its own turn
    // comes.
    EXPECT_TRUE(view->hasEventListener(rt::Event::REMOVED));
    EXPECT_TRUE(view->hasProp("key"));
    EXPECT_EQ(view->numChildren(), 1);
}

TEST_F(G_SpriteTest, ItsOwnRemovalCleansEverything) {
    auto view = rt::ui::build<G_Sprite>("test_screen");
    stage->addChild(view);
    dress(*view);
    stage->removeChild(view);
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_TRUE(view->propNames().empty());
    EXPECT_FALSE(view->hasEventListener(rt::MouseEvent::CLICK));
    EXPECT_FALSE(view->hasEventListener(rt::MouseEvent::MOUSE_DOWN));
    EXPECT_FALSE(view->hasEventListener(rt::Event::REMOVED)) << "its own removal handler too";
    EXPECT_EQ(view->recordedListeners(), 0u);
    // Dispatching straight to the view needs no stage, so a click listener left behind would still
    // raise heard.
    view->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    EXPECT_EQ(heard, 0);
}

TEST_F(G_SpriteTest, TheClipStartsStoppedAndEndsAtFrameOne) {
    auto clip = std::make_shared<G_MovieClip>(threeFrames());
    EXPECT_FALSE(clip->isPlaying());
    stage->addChild(clip);
    // Leaving frame 1 first gives the reset on removal something to undo.
    clip->gotoAndStop(3);
    auto child = dress(*clip);
    clip->removeChild(child);
    EXPECT_EQ(clip->currentFrame(), 3) << "losing a child does not count";
    EXPECT_TRUE(clip->hasProp("key"));
    stage->removeChild(clip);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    // Every frame from threeFrames has a sprite of its own, so an empty clip on frame 1 shows that
    // the frame's child is gone along with the added ones.
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_TRUE(clip->propNames().empty());
    EXPECT_FALSE(clip->hasEventListener(rt::MouseEvent::CLICK));
    EXPECT_FALSE(clip->hasEventListener(rt::Event::REMOVED));
}

// Counts the calls of clean() and does nothing else, so a second call would show as 2.
class CountingView : public MyView {
public:
    int cleans = 0;
    void clean() override { ++cleans; }
};

TEST_F(G_SpriteTest, MyViewCleansOnItsFirstRemovalFromTheStageOnly) {
    auto holder = std::make_shared<rt::Sprite>();
    auto view = std::make_shared<CountingView>();
    auto inner = std::make_shared<rt::Sprite>();
    view->addChild(inner);
    holder->addChild(view);
    stage->addChild(holder);
    // inner leaves a view that is not on the stage yet, and its removal must not be taken for the
    // view's own.
    view->removeChild(inner);
    EXPECT_EQ(view->cleans, 0);
    stage->removeChild(holder); // the view leaves the stage with its parent
    EXPECT_EQ(view->cleans, 1);
    // On the stage and off again leaves the count at 1, so a view that is shown again gets no
    // second clean().
    stage->addChild(holder);
    stage->removeChild(holder);
    EXPECT_EQ(view->cleans, 1);
}

} // namespace
