// The module's view base: built once at the first attachment, released depth first.
#include <gtest/gtest.h>

#include <memory>

#include "common/BaseSprite.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"

namespace {

// Checks the life of a view: the first attachment to a parent calls createChildren, and release
// later empties the view and frees the bitmaps below it. Counting overrides that hook to count the
// calls and add one child.
struct Counting : common::BaseSprite {
    int built = 0;
    void createChildren() override {
        ++built;
        addChild(std::make_shared<rt::Sprite>());
    }
};

TEST(BaseSpriteTest, ChildrenAreBuiltOnceOverAttachDetachAttach) {
    auto host = std::make_shared<rt::Sprite>();
    auto view = std::make_shared<Counting>();
    EXPECT_EQ(view->built, 0);
    host->addChild(view);
    EXPECT_EQ(view->built, 1);
    host->removeChild(view);
    host->addChild(view);
    // A second build would also have added a second child, which the next line rules out.
    EXPECT_EQ(view->built, 1);
    EXPECT_EQ(view->numChildren(), 1);
}

TEST(BaseSpriteTest, ReleaseFreesBitmapsOfChildViewsAndLeavesThePageAttached) {
    auto host = std::make_shared<rt::Sprite>();
    auto page = std::make_shared<common::BaseSprite>();
    host->addChild(page);
    auto inner = std::make_shared<common::BaseSprite>();
    // The test keeps its own pointers to the pixels, so it can ask whether they were disposed
    // after the bitmaps are gone.
    auto a = std::make_shared<rt::BitmapData>(4, 4);
    auto b = std::make_shared<rt::BitmapData>(4, 4);
    inner->addChild(std::make_shared<rt::Bitmap>(a));
    inner->addChild(std::make_shared<rt::Bitmap>(b));
    page->addChild(inner);
    page->addChild(std::make_shared<rt::Sprite>());

    page->release();
    EXPECT_TRUE(a->disposed());
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(page->numChildren(), 0);
    EXPECT_EQ(inner->numChildren(), 0);
    // Release works downwards only: the page loses its children but stays with its parent.
    EXPECT_EQ(page->parent(), host);
}

} // namespace
