// Timelines: frame scripts, labels, per-frame children and nested clips on the frame loop.
#include <vector>

#include "DisplayFixture.h"
#include "core/Error.h"
#include "support/AllocProbe.h"
#include "display/MovieClip.h"

using namespace rt;
using displaytest::DisplayFixture;

namespace {

struct Clips : DisplayFixture {
    // Test times are counted in frame-loop ticks: n whole frame intervals pass, so a playing clip
    // moves n frames.
    void frames(int n) { runtime.advance(runtime.frameIntervalMs() * n); }

    // Frames with no label and no children, for tests where only the playhead matters.
    static std::vector<MovieClip::Frame> plain(int n) { return std::vector<MovieClip::Frame>(size_t(n)); }
};

TEST_F(Clips, FrameScriptsRunWhenTheirFrameIsEnteredAlsoByGotoAndStopToTheShownFrame) {
    auto clip = std::make_shared<MovieClip>(plain(3));
    std::vector<int> ran;
    // addFrameScript counts frames from 0 while currentFrame counts from 1, so indexes 1 and 2 are
    // frames 2 and 3. The lambda holds clip by reference; a copied pointer stored in the clip's
    // own script would keep the clip alive.
    clip->addFrameScript(1, [&] { ran.push_back(clip->currentFrame()); });
    clip->addFrameScript(2, [&] { ran.push_back(clip->currentFrame()); });
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
    frames(1);
    EXPECT_EQ(clip->currentFrame(), 2); // a playing clip advances whether on the stage or not
    // Two more ticks go 2 -> 3 -> 1. Frame 1 has no script, so coming round adds nothing to ran.
    frames(2);
    EXPECT_EQ(clip->currentFrame(), 1); // loops
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));

    ran.clear();
    clip->gotoAndStop(2);
    // The clip already shows frame 2, yet the jump counts as entering it again and its script runs
    // a second time.
    clip->gotoAndStop(2);
    EXPECT_EQ(ran, (std::vector<int>{2, 2}));
    frames(3);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());

    // A script may stop its own clip.
    clip->addFrameScript(1, [&] { clip->stop(); });
    // Frame 2 now stops the clip: one tick from frame 1 enters it, and the five ticks after that
    // change nothing.
    clip->gotoAndPlay(1);
    frames(1);
    EXPECT_EQ(clip->currentFrame(), 2);
    frames(5);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    ran.clear();
    clip->nextFrame();
    clip->nextFrame(); // already the last frame: nothing happens
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->prevFrame();
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    // prevFrame passed through frame 2 on the way back, but 2 is missing here: the script that
    // calls stop took the place of the one that recorded the frame.
    EXPECT_EQ(ran, (std::vector<int>{3}));
}

TEST_F(Clips, LabelsAndTheirErrors) {
    auto f = plain(5);
    // The vector counts from 0, so these labels sit on frames 2 and 4.
    f[1].label = "walk";
    f[3].label = "jump";
    auto clip = std::make_shared<MovieClip>(f);
    clip->stop();
    // label is what currentLabel gives, the last label at or before the frame; frameLabel is the
    // one set on exactly that frame. Frame 3 has none of its own, so it gives "walk" and "".
    struct Case {
        int frame;
        const char* label;
        const char* frameLabel;
    };
    for (const Case& k : {Case{1, "", ""}, Case{2, "walk", "walk"}, Case{3, "walk", ""}, Case{4, "jump", "jump"},
                          Case{5, "jump", ""}}) {
        clip->gotoAndStop(k.frame);
        EXPECT_EQ(clip->currentLabel(), k.label) << k.frame;
        EXPECT_EQ(clip->currentFrameLabel(), k.frameLabel) << k.frame;
    }
    clip->gotoAndStop("jump");
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndPlay("walk");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->currentLabels(), (std::vector<FrameLabel>{{"walk", 2}, {"jump", 4}}));
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 5); // past the end: the last frame

    // The unary plus turns each lambda into a plain function pointer, which gives the list one
    // element type. Frame number 0 fails like an unknown label, with "0" as the name.
    for (auto call : {+[](MovieClip& c) { c.gotoAndStop("fly"); }, +[](MovieClip& c) { c.gotoAndPlay(0); }}) {
        try {
            call(*clip);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.errorID(), 2109);
            EXPECT_TRUE(e.message() == "Error #2109: Frame label fly not found in scene Scene 1." ||
                        e.message() == "Error #2109: Frame label 0 not found in scene Scene 1.")
                << e.message();
        }
    }
    EXPECT_EQ(clip->currentFrame(), 5); // a failed jump leaves the clip where it was
}

TEST_F(Clips, EnteringAFrameReplacesTimelineChildrenAndKeepsSharedInstances) {
    auto keep = std::make_shared<Shape>();
    keep->setName("keep");
    int made = 0;
    // made counts the instances built, to show that frames naming the same key share one.
    auto factory = [&made]() -> std::shared_ptr<DisplayObject> {
        ++made;
        auto s = std::make_shared<Shape>();
        return s;
    };
    std::vector<MovieClip::Frame> f(3);
    // Frames 1 and 2 hold keep and the star, frame 3 only the star. keep is given as a ready
    // object, the star through the factory.
    f[0].children = {keep, MovieClip::FrameChild(factory, "star", "star")};
    f[1].children = {keep, MovieClip::FrameChild(factory, "star", "star")};
    f[2].children = {MovieClip::FrameChild(factory, "star", "star")};
    auto clip = std::make_shared<MovieClip>(f);
    auto byCode = std::make_shared<Shape>();
    clip->addChild(byCode);
    auto star1 = clip->getChildByName("star");
    ASSERT_NE(star1, nullptr);
    EXPECT_EQ(clip->getChildIndex(keep), 0);

    int removedKeep = 0;
    // If a frame change took out and put back a child that both frames share, this count would
    // rise on the step from frame 1 to 2.
    keep->addEventListener(Event::REMOVED, [&](Event&) { ++removedKeep; });
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->getChildByName("star"), star1); // same key: same instance
    EXPECT_EQ(removedKeep, 0);
    clip->gotoAndStop(3);
    EXPECT_EQ(keep->parent(), nullptr);
    EXPECT_EQ(removedKeep, 1);
    EXPECT_EQ(clip->getChildByName("star"), star1);
    EXPECT_EQ(byCode->parent(), clip); // children added by code stay
    // keep returns to its timeline place below the star, which pushes the child added by code up
    // to index 2: keep, star, byCode.
    clip->gotoAndStop(1);
    EXPECT_EQ(keep->parent(), clip);
    EXPECT_EQ(clip->getChildIndex(keep), 0);
    EXPECT_EQ(clip->getChildIndex(byCode), 2);
    // One factory call served three frames and the return to the first.
    EXPECT_EQ(made, 1);
}

// A spinner on the stage swaps its picture every frame, the whole time a list is dragged.
TEST_F(Clips, APlayingClipOnTheStageAllocatesNothingOnceItsFramesHaveComeRound) {
    std::vector<MovieClip::Frame> f(4);
    for (int i = 0; i < 4; ++i) {
        auto picture = std::make_shared<Sprite>();
        picture->addChild(std::make_shared<Shape>());
        f[size_t(i)].children = {picture};
    }
    auto clip = std::make_shared<MovieClip>(f);
    stage->addChild(clip);
    int left = 0;
    // The listener sits on frame 1's picture, so left rises once each time the playhead leaves
    // that frame.
    clip->getChildAt(0)->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event& e) {
        EXPECT_EQ(e.type(), "removedFromStage");
        ++left;
    });
    // Each frame's changes are taken as a render takes them.
    auto play = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            (void)stage->dirtyRegion();
            stage->clearDirtyRegion();
        }
    };
    clip->play();
    // Eight ticks are two full rounds of the four frames. What the first rounds need to allocate
    // is allocated here, before the probe exists.
    play(8);
    const int before = clip->currentFrame(), leftBefore = left;
    vindrel::test::AllocProbe probe;
    play(8);
    EXPECT_EQ(probe.count(), 0u);
    EXPECT_EQ(clip->currentFrame(), before); // twice round
    EXPECT_EQ(clip->numChildren(), 1);
    // Two rounds take the first picture off the stage twice, which proves that the pictures were
    // really swapped while nothing was allocated.
    EXPECT_EQ(left - leftBefore, 2);
}

// Timeline content often moves its clip's playhead when it arrives (a child's added handler).
TEST_F(Clips, AChildThatMovesThePlayheadWhileAFrameIsEnteredLeavesThatOtherFrameShown) {
    auto a = box("a", 0, 0, 5, 5), b = box("b", 0, 0, 5, 5), c = box("c", 0, 0, 5, 5);
    std::vector<MovieClip::Frame> f(3);
    f[0].children = {a};
    f[1].children = {b, c};
    f[2].children = {c};
    auto clip = std::make_shared<MovieClip>(f);
    clip->stop();
    stage->addChild(clip);
    std::vector<int> scripts;
    for (int i = 0; i < 3; ++i) clip->addFrameScript(i, [&scripts, i] { scripts.push_back(i + 1); });
    // This runs in the middle of gotoAndStop(2), as b arrives: the inner jump to frame 3 completes
    // first, and the outer one must then not go on filling in frame 2. The clip has to be on the
    // stage for the event to be sent.
    b->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { clip->gotoAndStop(3); });
    auto shown = [&] {
        std::string names;
        for (auto& child : clip->children()) names += child->name();
        return names;
    };
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->currentFrame(), 3);
    // c belongs to both frames, so it must be there exactly once after the interrupted jump, and b
    // must be gone.
    EXPECT_EQ(shown(), "c");
    EXPECT_EQ(scripts, (std::vector<int>{3})); // frame 2 was left before its script
    clip->gotoAndStop(1);
    EXPECT_EQ(shown(), "a");
}

TEST_F(Clips, NestedClipsAdvanceWhilePlayingAndBeforeEnterFrameListeners) {
    auto inner = std::make_shared<MovieClip>(plain(4));
    std::vector<MovieClip::Frame> f(2);
    f[0].children = {inner};
    f[1].children = {inner};
    // The frames are moved in: a copy left in f would still hold inner, and the expiry check at
    // the end would fail.
    auto outer = std::make_shared<MovieClip>(std::move(f));
    stage->addChild(outer);
    outer->stop();
    int seenAtEnterFrame = 0;
    // The listener lives as long as outer, so a strong pointer in it would also keep inner from
    // being released.
    std::weak_ptr<MovieClip> watched = inner;
    outer->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (auto c = watched.lock()) seenAtEnterFrame = c->currentFrame();
    });
    frames(2);
    EXPECT_EQ(outer->currentFrame(), 1);
    EXPECT_EQ(inner->currentFrame(), 3);
    // The second tick moves inner from 2 to 3. Reading 3 and not 2 shows that playheads move
    // before the listeners of the same tick run.
    EXPECT_EQ(seenAtEnterFrame, 3);

    // A clip that leaves the stage keeps playing; one that is released stops being ticked.
    stage->removeChild(outer);
    frames(1);
    EXPECT_EQ(inner->currentFrame(), 4);
    std::weak_ptr<MovieClip> gone = inner;
    // New frames drop the timeline's hold on inner and the reset below drops the test's own. The
    // last ticks then run with the clip already destroyed.
    outer->setFrames(plain(2));
    inner.reset();
    EXPECT_TRUE(gone.expired());
    frames(2);
}

} // namespace
