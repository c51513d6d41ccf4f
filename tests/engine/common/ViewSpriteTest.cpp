// The base views' life: children built once, hooks once, release from the top child down.
#include <gtest/gtest.h>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "engine/common/SViewSprite.h"
#include "engine/common/ViewSprite.h"
#include "gpu/Quad.h"

using engine::common::SViewSprite;
using engine::common::ViewSprite;

namespace {

// Follows views through being built, emptied and released, for the classic ViewSprite and the GPU
// SViewSprite. Probe and SProbe count hook calls and write their tag into one shared journal
// before passing release on to the base class, so a parent's tag stands ahead of its children's.
// The journal lives as long as the process, so a test that reads it has to clear it first.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

struct Probe : ViewSprite {
    std::string tag;
    int built = 0, removedOnce = 0;
    explicit Probe(std::string t, bool childInConstructor = false) : tag(std::move(t)) {
        // In this body the object is already a Probe with its counters set, so a createChildren()
        // call set off by addChild() reaches the override below. From ViewSprite's own constructor
        // it would not.
        if (childInConstructor) addChild(std::make_shared<rt::Sprite>());
    }
    void createChildren() override { ++built; }
    void onRemovedOnce() override { ++removedOnce; }
    void release() override {
        journal().push_back(tag);
        ViewSprite::release();
    }
};

TEST(ViewSprite, ChildrenAreBuiltOnceWhenFirstAdded) {
    auto view = std::make_shared<Probe>("a");
    EXPECT_EQ(view->built, 0);
    auto holder = std::make_shared<rt::Sprite>();
    holder->addChild(view);
    EXPECT_EQ(view->built, 1);
    // Neither a child of its own nor a second entry into the holder may build again; the count
    // stays at 1.
    view->addChild(std::make_shared<rt::Sprite>());
    holder->removeChild(view);
    holder->addChild(view);
    EXPECT_EQ(view->built, 1);
}

TEST(ViewSprite, AChildAddedInTheConstructorBuildsAtOnceAndOnlyThen) {
    auto view = std::make_shared<Probe>("a", true);
    EXPECT_EQ(view->built, 1);
    std::make_shared<rt::Sprite>()->addChild(view);
    EXPECT_EQ(view->built, 1);
}

TEST(ViewSprite, TakingAChildOutRunsOnRemovedOnceOnce) {
    auto view = std::make_shared<Probe>("a");
    auto c1 = std::make_shared<rt::Sprite>(), c2 = std::make_shared<rt::Sprite>();
    view->addChild(c1);
    view->addChild(c2);
    view->removeChild(c1);
    // The second removal empties the view, yet the hook has already run and must not run again.
    view->removeChild(c2);
    EXPECT_EQ(view->removedOnce, 1);
}

TEST(ViewSprite, ReleaseGoesFromTheTopChildAndLeavesTheViewInItsParent) {
    journal().clear();
    auto holder = std::make_shared<rt::Sprite>();
    auto view = std::make_shared<Probe>("outer");
    holder->addChild(view);
    auto data = std::make_shared<rt::BitmapData>(4, 4);
    auto clip = std::make_shared<rt::MovieClip>(std::vector<rt::MovieClip::Frame>(3));
    // The bitmap and the clip sit between two probes, so release has to deal with plain display
    // objects on its way down. They write nothing to the journal; the disposed data and the
    // stopped clip show that they were reached.
    view->addChild(std::make_shared<Probe>("bottom"));
    view->addChild(std::make_shared<rt::Bitmap>(data));
    view->addChild(clip);
    view->addChild(std::make_shared<Probe>("top"));
    // Without this, finding the clip stopped after release would prove nothing.
    ASSERT_TRUE(clip->isPlaying());
    view->release();
    EXPECT_EQ(journal(), (std::vector<std::string>{"outer", "top", "bottom"}));
    EXPECT_TRUE(data->disposed());
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_EQ(view->parentPtr(), holder.get());
    EXPECT_EQ(view->removedOnce, 0) << "no hooks during or after release";
}

TEST(ViewSprite, AReleasedViewAddedAgainBuildsNothing) {
    auto view = std::make_shared<Probe>("a");
    // Released before it was ever added, so nothing has been built yet; neither entering a parent
    // nor gaining a child may build it now.
    view->release();
    std::make_shared<rt::Sprite>()->addChild(view);
    view->addChild(std::make_shared<rt::Sprite>());
    EXPECT_EQ(view->built, 0);
}

TEST(ViewSprite, ACachedPictureShownByAViewSurvivesItsRelease) {
    auto cached = std::make_shared<rt::BitmapData>(8, 8, true, 0xFF336699);
    auto view = std::make_shared<Probe>("a");
    // Release disposes the data of the bitmaps a view holds. ownBitmap() therefore gives the
    // bitmap separate data over the same pixels, so disposing that data leaves the cached picture
    // readable.
    auto bitmap = ViewSprite::ownBitmap(cached);
    view->addChild(bitmap);
    EXPECT_TRUE(bitmap->bitmapData()->surface().sharesPixelsWith(cached->surface())) << "no copy";
    view->release();
    EXPECT_TRUE(bitmap->bitmapData()->disposed());
    ASSERT_FALSE(cached->disposed());
    EXPECT_EQ(cached->getPixel32(3, 3), 0xFF336699u);
}

struct SProbe : SViewSprite {
    std::string tag;
    int built = 0;
    explicit SProbe(std::string t) : tag(std::move(t)) {}
    void createChildren() override { ++built; }
    void release() override {
        journal().push_back(tag);
        SViewSprite::release();
    }
};

TEST(SViewSprite, BuildsOnceAndReleasesTheLastChildFirstDisposingEach) {
    journal().clear();
    auto holder = std::make_shared<rt::gpu::Sprite>();
    auto view = std::make_shared<SProbe>("outer");
    holder->addChild(view);
    holder->removeChild(view);
    holder->addChild(view);
    EXPECT_EQ(view->built, 1);
    auto quad = std::make_shared<rt::gpu::Quad>(10, 10);
    int heard = 0;
    // Both listeners share one counter and are added before release, so a final 0 means that
    // neither the child nor the view reacted. The test keeps its own pointer to the quad to send
    // it an event after the view has dropped it.
    quad->addEventListener("ping", [&](rt::Event&) { ++heard; });
    view->addChild(std::make_shared<SProbe>("bottom"));
    view->addChild(quad);
    view->addChild(std::make_shared<SProbe>("top"));
    view->addEventListener("ping", [&](rt::Event&) { ++heard; });
    view->release();
    EXPECT_EQ(journal(), (std::vector<std::string>{"outer", "top", "bottom"}));
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_EQ(view->parentPtr(), holder.get());
    quad->dispatchEventWith("ping");
    view->dispatchEventWith("ping");
    EXPECT_EQ(heard, 0) << "disposed children and the view hear nothing";
}

} // namespace
