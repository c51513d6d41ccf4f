// Drawing helpers, input switches, numbered skin children and list tear-down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TalbFixture.h"
#include "talb/myTools/util/DrawShape.h"
#include "talb/myTools/util/UIUtil.h"

using talb::myTools::util::DrawShape;
using talb::myTools::util::UIUtil;

namespace {

using DisplayHelpers = talbtest::StageFixture;

// The name is what the numbered-child lookups below search for.
std::shared_ptr<rt::Sprite> named(const std::string& name) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    return s;
}

// A control built over one skin child.
struct Wrapper {
    explicit Wrapper(std::shared_ptr<rt::DisplayObject> skin) : skin(std::move(skin)) {}
    std::shared_ptr<rt::DisplayObject> skin;
};

// A view that records its tear-down and what the list held at that moment.
struct View {
    // Keeps references to the log and to the very list that holds it, so both must outlive the
    // view.
    View(std::string name, std::vector<std::string>& log, std::vector<std::shared_ptr<View>>& list)
        : name(std::move(name)), log(log), list(list) {}
    void destory() {
        bool stillListed = false;
        // Compares addresses, so another view with the same name wouldn't count as this one.
        for (auto& v : list) stillListed |= v.get() == this;
        log.push_back(name + (stillListed ? " (listed)" : ""));
    }
    std::string name;
    std::vector<std::string>& log;
    std::vector<std::shared_ptr<View>>& list;
};

TEST_F(DisplayHelpers, DrawRectangleAddsOnTopOfWhatIsDrawn) {
    auto target = std::make_shared<rt::Sprite>();
    stage->addChild(target);
    DrawShape::drawRectangle(*target, 0, 0, 50, 50, 1, 0xFF0000);
    DrawShape::drawRectangle(*target, 100, 0, 50, 50); // default: opaque black
    DrawShape::drawCircle(*target, 300, 100, 20, 1, 0x00FF00);
    // Pixels read as ARGB: colour 0xFF0000 at alpha 1 gives 0xFFFF0000. The first square still
    // showing here proves the later calls didn't clear it.
    EXPECT_EQ(stagePixel(25, 25), 0xFFFF0000u);
    EXPECT_EQ(stagePixel(125, 25), 0xFF000000u);
    EXPECT_EQ(stagePixel(300, 100), 0xFF00FF00u);
    // x = 75 lies between the squares, which cover 0 to 50 and 100 to 150, so the pixel stays
    // fully transparent.
    EXPECT_EQ(stagePixel(75, 25), 0u); // nothing between them
}

TEST_F(DisplayHelpers, AnInvisibleCoverStillTakesTouches) {
    auto cover = named("cover");
    DrawShape::drawRectangle(*cover, 0, 0, 2048, 1536, 0);
    stage->addChild(cover);
    EXPECT_EQ(stage->hitTarget(400, 300), cover);
    // The shift by 24 leaves only the alpha byte: the cover takes the touch yet paints nothing.
    EXPECT_EQ(stagePixel(400, 300) >> 24, 0u);
}

TEST_F(DisplayHelpers, CloseStopsAllInputBelowAndOpenRestoresItWithoutTouchingTheChildren) {
    auto container = named("container");
    auto child = named("child");
    DrawShape::drawRectangle(*child, 0, 0, 100, 100);
    container->addChild(child);
    stage->addChild(container);
    // Makes sure the child can be hit at first; otherwise the check after close() would prove
    // nothing.
    ASSERT_EQ(stage->hitTarget(50, 50), child);

    UIUtil::close(container);
    // With the container shut, the touch falls through to the stage itself.
    EXPECT_EQ(stage->hitTarget(50, 50).get(), stage.get());
    // The child's own switches stay on, so the block comes from the container, and open() has no
    // child state to rebuild.
    EXPECT_TRUE(child->mouseEnabled());
    EXPECT_TRUE(child->mouseChildren());

    UIUtil::open(container);
    EXPECT_EQ(stage->hitTarget(50, 50), child);
    EXPECT_TRUE(container->mouseEnabled());
    EXPECT_TRUE(container->mouseChildren());
}

TEST(UIUtil, BuilderListStopsAtTheFirstGapAndKeepsEarlierEntries) {
    auto skin = std::make_shared<rt::Sprite>();
    // item3 is left out on purpose: the search from 1 takes item1 and item2, stops there and never
    // reaches item4.
    for (const char* n : {"item1", "item2", "item4", "b1"}) skin->addChild(named(n));

    std::vector<std::shared_ptr<Wrapper>> list;
    UIUtil::builderList(skin, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->skin->name(), "item1");
    EXPECT_EQ(list[1]->skin->name(), "item2");

    // Starting at the missing item3 adds nothing, and the two entries already in the list stay.
    UIUtil::builderList(skin, list, "item", 3);
    EXPECT_EQ(list.size(), 2u);

    // Another prefix appends to the same list, after the existing entries.
    UIUtil::builderList(skin, list, "b", 1);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2]->skin->name(), "b1");

    std::vector<std::shared_ptr<Wrapper>> bounded;
    // The last argument is an upper bound: item2 exists but isn't taken. As the start is also 1,
    // this case doesn't tell a last index from a count.
    UIUtil::builderList(skin, bounded, "item", 1, 1);
    EXPECT_EQ(bounded.size(), 1u);
}

TEST(UIUtil, DestoryListTakesEachViewOutBeforeTearingItDown) {
    std::vector<std::string> log;
    std::vector<std::shared_ptr<View>> list;
    for (const char* n : {"a", "b", "c"}) list.push_back(std::make_shared<View>(n, log, list));
    UIUtil::destoryList(&list);
    EXPECT_TRUE(list.empty());
    // Plain names without " (listed)" show that each view had left the list before its destory()
    // ran, from first to last.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    // A null list is accepted; the type is spelled out because nullptr gives nothing to deduce it
    // from.
    UIUtil::destoryList<View>(nullptr);
}

} // namespace
