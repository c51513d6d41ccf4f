/*
 * Builds views and controls from skin symbols and checks the display tree that results. BoxView
 * binds its fields to named children in its constructor; where a field asks for a control, the
 * clip found there is wrapped in a ClipControl that takes its place. The fixture loads the test
 * library into the Skins registry before a test and empties it afterwards, since the registry is
 * shared by the tests. Results are read from the tree, from the captured log and from the counter
 * in ClipControl.
 */
#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "core/Log.h"
#include "display/MovieClip.h"
#include "display/TextField.h"
#include "runtime/Runtime.h"
#include "ui/BaseBuilder.h"

using namespace rt;
using rt::ui::BaseBuilder;
using rt::ui::Skin;

namespace {

// A control over a clip of the skin, as a touch button would be.
class ClipControl : public BaseBuilder {
public:
    explicit ClipControl(const Skin& skin = {}, bool replace = true) : BaseBuilder(skin, replace) {}
    std::shared_ptr<MovieClip> mc() const { return contentAs<MovieClip>(); }
    // The guard stands before the counter, so a repeated call, direct or by way of the parent
    // view, is not counted. It must also run before the base method, after which destoryed() is
    // true.
    void destory() override {
        if (destoryed()) return;
        ++teardowns;
        BaseBuilder::destory();
    }
    int teardowns = 0;
};

class BoxView : public BaseBuilder {
public:
    std::shared_ptr<ClipControl> back_btn;
    std::shared_ptr<ClipControl> close_btn;
    std::shared_ptr<TextField> title_txt;
    std::shared_ptr<MovieClip> panel; // a Sprite in the skin: stays empty
    std::shared_ptr<DisplayObject> icon;
    int bound = 0;
    BoxView() : BaseBuilder("ui_box") {
        // bind returns the number of fields it filled: 3 of these 5, as close_btn has no child in
        // the skin and panel has the wrong type. The dotted name reaches into panel, and works
        // although the panel field itself stays null.
        bound = bind({{"back_btn", back_btn}, {"close_btn", close_btn}, {"title_txt", title_txt}, {"panel", panel},
                      {"panel.icon", icon}});
    }
};

class BaseBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Skins::clear();
        ASSERT_TRUE(uitest::loadLib());
    }
    void TearDown() override { ui::Skins::clear(); }
    // A member of the fixture, so it exists before SetUp loads skins and until after TearDown has
    // cleared them.
    Runtime runtime;
};

TEST_F(BaseBuilderTest, BindsNamedChildrenAndBuildsControlsInTheirPlace) {
    log::Capture capture;
    auto view = ui::build<BoxView>();
    auto skin = view->contentAs<Sprite>();
    ASSERT_TRUE(skin);
    EXPECT_EQ(view->numChildren(), 1);
    EXPECT_EQ(view->skinName(), "ui_box");

    // The control stands where the clip stood: same parent, index, name and transform.
    ASSERT_TRUE(view->back_btn);
    // ui_box has six children in the library, so the swap neither added nor dropped one.
    EXPECT_EQ(skin->numChildren(), 6);
    EXPECT_EQ(skin->getChildAt(2), view->back_btn);
    EXPECT_EQ(skin->getChildIndex(view->back_btn), 2);
    EXPECT_EQ(view->back_btn->name(), "back_btn");
    EXPECT_EQ(view->back_btn->x(), 10);
    EXPECT_EQ(view->back_btn->y(), 240);
    EXPECT_EQ(view->back_btn->scaleX(), 2);
    EXPECT_EQ(skin->getChildByName("back_btn"), view->back_btn);
    // The clip is the control's content, at the control's origin.
    auto clip = view->back_btn->mc();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->parentPtr(), view->back_btn.get());
    EXPECT_EQ(clip->x(), 0);
    EXPECT_EQ(clip->scaleX(), 1);
    EXPECT_EQ(clip->totalFrames(), 3);
    // On the stage the clip's pixels are where they were: (10, 240) scaled by 2.
    auto corner = clip->localToGlobal(Point(1, 1));
    // Just x is scaled: 10 + 1 * 2 = 12, while y is 240 + 1 = 241.
    EXPECT_EQ(corner.x, 12);
    EXPECT_EQ(corner.y, 241);

    EXPECT_EQ(view->close_btn, nullptr); // not in the skin
    ASSERT_TRUE(view->title_txt);
    EXPECT_EQ(view->title_txt->text(), "标题");
    EXPECT_EQ(view->panel, nullptr); // a sprite, not a clip
    EXPECT_TRUE(capture.contains("child panel is a Sprite, not a MovieClip"));
    ASSERT_TRUE(view->icon);
    EXPECT_EQ(view->icon->name(), "icon");
    EXPECT_EQ(view->bound, 3);
}

TEST_F(BaseBuilderTest, ObjectSkinsWithoutReplaceKeepTheirTransformAndStayOut) {
    auto holder = std::make_shared<Sprite>();
    auto clip = std::dynamic_pointer_cast<MovieClip>(ui::Skins::create("btn_back"));
    clip->setX(30);
    clip->setName("b1");
    holder->addChild(std::make_shared<Sprite>());
    holder->addChild(clip);
    // With replace false the clip still moves into the control, so holder drops from two children
    // to one, but the control gets no parent and the clip keeps its x of 30.
    auto control = ui::build<ClipControl>(Skin(clip), false);
    EXPECT_EQ(control->content(), clip);
    EXPECT_EQ(clip->x(), 30);
    EXPECT_EQ(control->parentPtr(), nullptr);
    EXPECT_EQ(holder->numChildren(), 1);

    // With replace (the default), the control takes the clip's index in its parent.
    auto clip2 = std::dynamic_pointer_cast<MovieClip>(ui::Skins::create("btn_back"));
    clip2->setY(44);
    holder->addChildAt(clip2, 0);
    auto control2 = ui::build<ClipControl>(Skin(clip2));
    EXPECT_EQ(holder->getChildAt(0), control2);
    EXPECT_EQ(control2->y(), 44);
    // The control has taken over the 44; had the clip kept it too, the picture would stand at 88.
    EXPECT_EQ(clip2->y(), 0);
}

TEST_F(BaseBuilderTest, KeepsDataFlagsAndTearsDownOnce) {
    auto parent = std::make_shared<Sprite>();
    auto view = ui::build<BoxView>();
    parent->addChild(view);
    EXPECT_TRUE(view->data().isUndefined());
    view->setData(Record{{"id", 7}});
    EXPECT_EQ(view->data()["id"].toInt(), 7);
    EXPECT_FALSE(view->selected());
    view->setSelected(true);
    EXPECT_TRUE(view->selected());
    EXPECT_TRUE(view->enabled());
    view->setEnabled(false);
    EXPECT_FALSE(view->enabled());

    // A reference of the test's own, so the control can be examined after the view's teardown.
    auto back = view->back_btn;
    view->destory();
    EXPECT_TRUE(view->destoryed());
    EXPECT_EQ(view->parentPtr(), nullptr);
    EXPECT_TRUE(back->destoryed());
    EXPECT_EQ(back->teardowns, 1);
    view->destory();
    back->destory();
    EXPECT_EQ(back->teardowns, 1);
}

TEST_F(BaseBuilderTest, AMissingSymbolGivesAnEmptyViewWithEmptyFields) {
    log::Capture capture;
    class Lost : public BaseBuilder {
    public:
        std::shared_ptr<ClipControl> back_btn;
        Lost() : BaseBuilder("no_such_skin") { bind("back_btn", back_btn); }
    };
    // Without content there is nothing to search, so bind has to leave the field null; the log is
    // where the missing symbol shows.
    auto view = ui::build<Lost>();
    EXPECT_EQ(view->content(), nullptr);
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_EQ(view->back_btn, nullptr);
    EXPECT_TRUE(capture.contains("no skin symbol no_such_skin"));
}

} // namespace
