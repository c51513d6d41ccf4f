// The wrapped text item: its box grows around the skin's middle line, or downwards only.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/display/ui/MultiLineTxtItem.h"
#include "display/Sprite.h"
#include "runtime/Runtime.h"

using com::display::ui::MultiLineTxtItem;

namespace {

// Checks how MultiLineTxtItem sizes and places its field when text is set through the item. make()
// builds an item on a small hand-made skin, and middle() gives the field's centre line, which has
// to stay at 230 while centring is on. With center false the top stays at 200 instead, and text
// written straight to _txt changes neither position nor height.
struct MultiLine : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};

    // A skin whose 300-wide text field lies at y 200, 60 high: middle line 230.
    static std::shared_ptr<MultiLineTxtItem> make() {
        auto skin = std::make_shared<rt::Sprite>();
        auto field = std::make_shared<rt::TextField>();
        // The item finds its field by this name, so it must be set before the build.
        field->setName("_txt");
        field->setY(200);
        field->setWidth(300);
        field->setHeight(60);
        rt::TextFormat f;
        f.size = 28;
        field->setDefaultTextFormat(f);
        skin->addChild(field);
        return rt::ui::build<MultiLineTxtItem>(skin);
    }
    static double middle(const rt::TextField& t) { return t.y() + t.height() / 2; }
};

const std::string kOneLine = "好的";
const std::string kFiveLines = "第一行\r第二行\r第三行\r第四行\r第五行";

TEST_F(MultiLine, CentredTextsShareTheMiddleLine) {
    auto item = make();
    ASSERT_TRUE(item->_txt);
    EXPECT_TRUE(item->_txt->wordWrap());
    EXPECT_DOUBLE_EQ(item->middleLine(), 230);
    // One short line, five forced lines, and 200 letters without a break that are far too wide for
    // the 300-wide field.
    for (const std::string& text : {kOneLine, kFiveLines, std::string(200, 'w')}) {
        item->setText(text);
        EXPECT_EQ(item->text(), text);
        EXPECT_NEAR(middle(*item->_txt), 230, 0.5);
        // The box is the measured text plus 8. A text 100 high gives a box of 108, whose top then
        // lies at 230 - 54 = 176.
        EXPECT_NEAR(item->_txt->height(), item->_txt->textHeight() + 8, 1e-9);
    }
    item->setText(kFiveLines);
    EXPECT_EQ(item->_txt->numLines(), 5);
    EXPECT_LT(item->_txt->y(), 200);
}

TEST_F(MultiLine, WithoutCentreTheBoxGrowsDownwards) {
    auto item = make();
    item->center = false;
    item->setText(kOneLine);
    EXPECT_DOUBLE_EQ(item->_txt->y(), 200);
    const double oneLine = item->_txt->height();
    item->setText(kFiveLines);
    EXPECT_DOUBLE_EQ(item->_txt->y(), 200);
    // The top is fixed, so all growth goes to the lower edge. Asking for three times the height,
    // not five, leaves room for padding that does not grow with the lines.
    EXPECT_GT(item->_txt->height(), oneLine * 3);
}

TEST_F(MultiLine, WritingTheFieldDirectlySkipsBoth) {
    auto item = make();
    item->_txt->setText(kFiveLines);
    EXPECT_DOUBLE_EQ(item->_txt->y(), 200);
    EXPECT_DOUBLE_EQ(item->_txt->height(), 60);
}

} // namespace
