// One sub-box inside a box: the registry prepares it, it stands over a 10 % dimmer of the whole
// design stage, and a new one can open once it has closed.
#include <gtest/gtest.h>

#include <memory>

#include "com/display/ui/box/BoxBase.h"
#include "com/manager/LoadUIManager.h"
#include "display/BitmapData.h"
#include "support/shell/ShellStage.h"
#include "talb/myTools/pools/ObjectPool.h"

using com::display::ui::box::BoxBase;
using com::manager::LoadUIManager;
using shelltest::HookLog;
using shelltest::RecordingBoxA;
using shelltest::RecordingBoxB;
using talb::myTools::pools::ObjectPool;

namespace {

// Opens the outer box at the middle of the 2048 by 1536 stage and binds RecordingBoxB first,
// because showSubBox opens nothing for a class the registry does not know. The tests then drive
// showSubBox and close, and read the result from the child order, the pool count and the hook log.
struct BoxBaseSubBoxTest : shelltest::ShellStage {
    std::shared_ptr<RecordingBoxA> box = rt::ui::build<RecordingBoxA>("test_box");

    BoxBaseSubBoxTest() {
        LoadUIManager::I()->bindUI(RecordingBoxB::staticClass(), "test_box");
        box->setX(1024);
        box->setY(768);
        stage->addChild(box);
        box->showBoxEffect(false);
        // Cleared last, so the log starts with the test's own calls. The first test reads calls()
        // by index, and an entry left from opening the outer box would shift those positions.
        HookLog::clear();
    }
    ~BoxBaseSubBoxTest() override {
        // An open sub-box is closed before the pool is emptied, so it is back in the pool and gets
        // taken out with the rest; otherwise the next test could find a used instance.
        if (auto sub = box->subBox()) sub->close(false);
        LoadUIManager::destory();
        while (ObjectPool::freeCount(RecordingBoxB::staticClass()) > 0) ObjectPool::getObject(RecordingBoxB::staticClass());
    }

    // Draws the stage over opaque white, so a spot that nothing covers reads 0xFFFFFFFF and a
    // dimmer shows as a darker grey.
    std::uint32_t pixel(int x, int y) {
        rt::BitmapData shot(2048, 1536, true, 0xFFFFFFFF);
        shot.draw(*stage);
        return shot.getPixel32(x, y);
    }
};

TEST_F(BoxBaseSubBoxTest, TheSubBoxStandsAtTheOriginOverItsDimmer) {
    box->showSubBox(RecordingBoxB::staticClass(), 5);
    auto sub = box->subBox();
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->parent(), box);
    EXPECT_EQ(sub->x(), 0);
    EXPECT_EQ(sub->y(), 0);
    EXPECT_EQ(box->getChildIndex(sub), box->numChildren() - 1);
    auto dimmer = box->subDimmer();
    ASSERT_TRUE(dimmer);
    EXPECT_EQ(dimmer->parent(), box->subBoxHolder());
    EXPECT_EQ(box->getChildIndex(box->subBoxHolder()), box->numChildren() - 2) << "under the sub-box";
    // The bounds are in the box's own coordinates. Its origin is at (1024, 768), so the stage
    // corner (0, 0) becomes (-1024, -768) there.
    const rt::Rectangle r = dimmer->getBounds(box);
    EXPECT_EQ(r, rt::Rectangle(-1024, -768, 2048, 1536));
    // Black at 10 % over white, where neither box draws.
    const std::uint32_t p = pixel(10, 10);
    // Black at a tenth over white leaves 255 * 0.9 = 229.5; the tolerance of 1.5 allows for
    // rounding. One channel is enough because the result is grey.
    EXPECT_NEAR(double(p & 0xFF), 255 * 0.9, 1.5);

    EXPECT_EQ(HookLog::names("RecordingBoxB"),
              (std::vector<std::string>{"RecordingBoxB.showBoxEffect", "RecordingBoxB.data"}))
        << "shown with the tween, given the data, no initFun";
    // The hook order matters as well as the values: the sub-box is shown with its tween first and
    // receives its data afterwards.
    EXPECT_EQ(HookLog::calls()[0].arg, rt::Value(true));
    EXPECT_EQ(HookLog::calls()[1].arg, rt::Value(5));
}

TEST_F(BoxBaseSubBoxTest, ASecondSubBoxWhileOneIsOpenDoesNothing) {
    box->showSubBox(RecordingBoxB::staticClass());
    auto sub = box->subBox();
    const int children = box->numChildren();
    HookLog::clear();
    box->showSubBox(RecordingBoxB::staticClass(), 1);
    // Another class is tried too, so the refusal depends on a sub-box being open and not on its
    // class being the same.
    box->showSubBox(BoxBase::staticClass(), 1);
    EXPECT_EQ(box->subBox(), sub);
    EXPECT_EQ(box->numChildren(), children);
    EXPECT_TRUE(HookLog::calls().empty());
}

TEST_F(BoxBaseSubBoxTest, WithoutDataTheSubBoxGetsNone) {
    box->showSubBox(RecordingBoxB::staticClass());
    // Leaving the data out means the data hook is not called at all, as opposed to being called
    // with an undefined value.
    EXPECT_EQ(HookLog::count("RecordingBoxB", "data"), 0);
}

TEST_F(BoxBaseSubBoxTest, AfterItClosesTheNextOneLaysANewDimmerWithTheHolderOnTop) {
    box->showSubBox(RecordingBoxB::staticClass());
    auto sub = box->subBox();
    auto firstDimmer = box->subDimmer();
    sub->close(false);
    EXPECT_EQ(box->subBox(), nullptr);
    EXPECT_EQ(box->subDimmer(), nullptr);
    EXPECT_EQ(firstDimmer->parent(), nullptr);
    EXPECT_EQ(sub->parent(), nullptr);

    // This child now lies above the holder left from the first opening. The holder has to be
    // raised again, or the new dimmer would sit beneath the sprite and the index check for
    // numChildren() - 2 would fail.
    box->addChild(std::make_shared<rt::Sprite>()); // something new on top of the box
    box->showSubBox(RecordingBoxB::staticClass());
    ASSERT_TRUE(box->subBox());
    EXPECT_EQ(box->subBox(), sub) << "the pooled instance again";
    ASSERT_TRUE(box->subDimmer());
    EXPECT_EQ(box->subDimmer()->parent(), box->subBoxHolder());
    EXPECT_EQ(box->getChildIndex(box->subBoxHolder()), box->numChildren() - 2);
    EXPECT_EQ(box->getChildIndex(sub), box->numChildren() - 1);
}

TEST_F(BoxBaseSubBoxTest, ABoxClosedWithItsSubBoxOpenTakesItAlongAndCanOpenOneAgain) {
    box->showSubBox(RecordingBoxB::staticClass());
    auto sub = box->subBox();
    ASSERT_TRUE(sub);
    auto dimmer = box->subDimmer();
    box->close(false);
    EXPECT_EQ(sub->parent(), nullptr);
    // A count of exactly one also shows that closing the outer box does not return the sub-box
    // twice.
    EXPECT_EQ(ObjectPool::freeCount(RecordingBoxB::staticClass()), 1u) << "back in its pool";
    EXPECT_EQ(box->subBox(), nullptr);
    EXPECT_EQ(dimmer->parent(), nullptr);

    // The same box object is opened again, so a reference kept from its last opening would show up
    // here as a stale child or block the next showSubBox.
    stage->addChild(box);
    box->showBoxEffect(false);
    EXPECT_FALSE(box->contains(sub.get())) << "the reopened box shows no stale sub-box";
    box->showSubBox(RecordingBoxB::staticClass());
    EXPECT_EQ(box->subBox(), sub);
    EXPECT_TRUE(box->subDimmer());
}

TEST_F(BoxBaseSubBoxTest, AnUnboundClassOpensNothing) {
    box->showSubBox(shelltest::RecordingBox::staticClass(), 1);
    EXPECT_EQ(box->subBox(), nullptr);
    // The dimmer is checked as well, because one laid before the class lookup failed would stay
    // over the box with nothing to close it.
    EXPECT_EQ(box->subDimmer(), nullptr);
}

} // namespace
