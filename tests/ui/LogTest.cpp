// The framework's debug log: the lines it keeps, and the panel that shows the newest of them once
// it is opened.
#include <gtest/gtest.h>

#include <string>

#include "ui/Log.h"

namespace {

TEST(LogTest, AHiddenPanelCatchesUpWhenShownAndThenFollowsEveryLine) {
    rt::ui::Log log;
    for (int i = 0; i < 40; ++i) log.debug("line " + std::to_string(i));
    EXPECT_EQ(log.lines().size(), 40u);
    EXPECT_TRUE(log.contains("line 39"));
    EXPECT_FALSE(log.visible());

    log.toggle();
    ASSERT_TRUE(log.visible());
    const std::string shown = log.field()->text();
    EXPECT_EQ(shown.rfind("[debug] line 10", 0), 0u) << "the newest thirty: " << shown;
    EXPECT_NE(shown.find("[debug] line 39"), std::string::npos);
    EXPECT_EQ(shown.find("[debug] line 9"), std::string::npos);

    log.warn("one more");
    EXPECT_NE(log.field()->text().find("[warn] one more"), std::string::npos);

    log.toggle();
    // The panel is hidden again here, and its field must be emptied all the same.
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.field()->text(), "");
}

TEST(LogTest, OnlyTheLastLinesAreKept) {
    rt::ui::Log log;
    for (std::size_t i = 0; i < rt::ui::Log::MAX_LINES + 5; ++i) log.info(std::to_string(i));
    ASSERT_EQ(log.lines().size(), rt::ui::Log::MAX_LINES);
    // Five lines too many push out the oldest five, 0 to 4, so 5 is now the first.
    EXPECT_EQ(log.lines().front(), "[info] 5");
}

} // namespace
