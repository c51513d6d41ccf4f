// The minimal on-screen log: the last 20 lines, cleared by a click.
#include <gtest/gtest.h>

#include <string>

#include "TalbFixture.h"
#include "core/Log.h"
#include "talb/myTools/debug/DebugText.h"

using talb::myTools::debug::DebugText;

namespace {

// The host stands at (100, 100) on the stage, so the tap at (105, 105) in the second test lands
// five pixels inside the log's top left corner.
struct MinimalLog : talbtest::StageFixture {
    std::shared_ptr<rt::Sprite> host = std::make_shared<rt::Sprite>();
    void SetUp() override {
        stage->addChild(host);
        host->setX(100);
        host->setY(100);
    }
    // One instance from I() serves both tests, and each test starts by attaching it to its own
    // fresh host with create(). Lines may outlive a test, so the second test counts them only
    // after a click has emptied the list.
    DebugText& log = DebugText::I();
};

TEST_F(MinimalLog, LinesAreJoinedByBlanksAndBoundedToTwenty) {
    log.create(host);
    EXPECT_FALSE(log.textField()->visible());
    EXPECT_FALSE(log.background()->visible());

    rt::log::Capture capture;
    log.print(1, "a");
    EXPECT_EQ(log.lines().back(), "1 a");
    EXPECT_TRUE(capture.lines(rt::LogLevel::Trace).empty()); // nothing echoed
    log.print(nullptr, true, 2.5);
    EXPECT_EQ(log.lines().back(), "null true 2.5");
    log.printLine();
    EXPECT_EQ(log.lines().back(), std::string(20, '+'));
    log.printLine(0);
    EXPECT_EQ(log.lines().back(), "");
    log.printLine(3);
    EXPECT_EQ(log.lines().back(), "+++");

    // Five lines are in the log by now, so sixteen more make 21, one above the limit.
    for (int i = 0; i < 16; ++i) log.print("line", i);
    ASSERT_EQ(log.lines().size(), 20u); // the 21st print dropped "1 a"
    EXPECT_EQ(log.lines().front(), "null true 2.5");
    EXPECT_EQ(log.lines().back(), "line 15");
    // The field joins lines with a carriage return: "null true 2.5" has 13 characters, and the
    // 14th is the separator.
    EXPECT_EQ(log.textField()->text().substr(0, 14), "null true 2.5\r");

    // Field and background share a size that follows the text.
    auto tf = log.textField();
    EXPECT_TRUE(tf->visible());
    // The box is the measured text plus 10 across and 30 down, and the background copies the
    // resulting size of the field.
    EXPECT_DOUBLE_EQ(tf->boxWidth(), tf->textWidth() + 10);
    EXPECT_DOUBLE_EQ(tf->boxHeight(), tf->textHeight() + 30);
    EXPECT_DOUBLE_EQ(log.background()->width(), tf->width());
    EXPECT_DOUBLE_EQ(log.background()->height(), tf->height());
    EXPECT_TRUE(log.background()->visible());
}

TEST_F(MinimalLog, AClickAnywhereOnItEmptiesAndHidesItUntilTheNextPrint) {
    log.create(host);
    log.print("first");
    log.print("second");
    // Over the text: the field lets the click through to the background.
    tap(105, 105);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(log.textField()->visible());
    EXPECT_FALSE(log.background()->visible());

    log.print("third");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.textField()->visible());
}

} // namespace
