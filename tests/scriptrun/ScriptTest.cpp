// Reading scripts: every command's shape, comments, and malformed lines refused with their number.
#include <gtest/gtest.h>

#include "Script.h"

namespace {

using scriptrun::Command;
using scriptrun::Script;

TEST(Script, ReadsEveryCommandWithItsArgumentsAndSkipsComments) {
    auto s = Script::parse(
        "# a walk\n"
        "\n"
        "wait 250\n"
        "tap 100 200.5   # on the card\n"
        "tap-name okButton\n"
        "drag 1 2 3 4 100\n"
        "pinch 500 600 100 300 200\n"
        "turn 500 600 -45 200\n"
        "key back\r\n"
        "key menu\n"
        "type 你好 #1 世界\n"
        "alert 1\n"
        "expect-text 准备好了\n"
        "expect-no-text 网络连接失败！\n"
        "expect-screen UIThemeHome\n"
        "shot out dir/a.png\n"
        "  dump\n");
    ASSERT_FALSE(s.error()) << s.error()->reason;
    const auto& c = s.commands();
    // 17 lines less the comment and the blank one.
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[0].kind, Command::Kind::Wait);
    // Lines are counted as in the file, so the first command already has number 3.
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].numbers, std::vector<double>{250});
    EXPECT_EQ(c[1].numbers, (std::vector<double>{100, 200.5}));
    // The source kept for the echo ends before the trailing comment and the spaces in front of it.
    EXPECT_EQ(c[1].source, "tap 100 200.5");
    EXPECT_EQ(c[2].text, "okButton");
    EXPECT_EQ(c[3].numbers, (std::vector<double>{1, 2, 3, 4, 100}));
    EXPECT_EQ(c[4].kind, Command::Kind::Pinch);
    EXPECT_EQ(c[5].numbers, (std::vector<double>{500, 600, -45, 200}));
    // This line ends in a carriage return, which must not become part of the argument.
    EXPECT_EQ(c[6].text, "back");
    EXPECT_EQ(c[7].text, "menu");
    // A text runs to the end of its line.
    EXPECT_EQ(c[8].text, "你好 #1 世界");
    EXPECT_EQ(c[9].numbers, std::vector<double>{1});
    EXPECT_EQ(c[10].kind, Command::Kind::ExpectText);
    EXPECT_EQ(c[11].text, "网络连接失败！");
    EXPECT_EQ(c[12].text, "UIThemeHome");
    // A file name may contain spaces; it is not split into arguments.
    EXPECT_EQ(c[13].text, "out dir/a.png");
    EXPECT_EQ(c[14].kind, Command::Kind::Dump);
    EXPECT_EQ(c[14].line, 17);
}

TEST(Script, AMalformedLineIsRefusedWithItsNumberAndNothingElseIsKept) {
    // "nan" needs its own row: common number conversions accept it, and a test for less than zero
    // would let it through, since comparisons with NaN are false. "Tap" shows that commands are
    // case-sensitive. A negative MS or FROM is refused, while the script above turns by -45.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"Tap 1 2", "unknown command \"Tap\""},
        {"wait", "missing MS (wait MS)"},
        {"wait -5", "MS must not be negative"},
        {"wait soon", "MS is not a number: \"soon\""},
        {"wait 10 20", "too many arguments (wait MS)"},
        {"wait nan", "MS is not a number: \"nan\""},
        {"tap 1", "missing Y (tap X Y)"},
        {"tap 1 2px", "Y is not a number: \"2px\""},
        {"drag 1 2 3 4", "missing MS (drag X1 Y1 X2 Y2 MS)"},
        {"pinch 1 2 -3 4 5", "FROM must not be negative"},
        {"turn 1 2 30", "missing MS (turn X Y DEG MS)"},
        {"alert", "missing N (alert N)"},
        {"alert first", "N is not a number: \"first\""},
        {"alert 1.5", "N must be a whole number"},
        {"key home", "key wants back or menu, not \"home\""},
        {"key", "key needs back or menu"},
        {"tap-name", "tap-name needs a name"},
        {"tap-name a b", "tap-name takes one name"},
        {"type", "type needs a text"},
        {"expect-text   ", "expect-text needs a text"},
        {"shot", "shot needs a file"},
        {"dump all", "dump takes no arguments"},
    };
    for (const auto& k : cases) {
        // The bad line is always the third, behind a valid command and a comment. Number 3 shows
        // that comment lines count, and the empty list shows that the valid command before it is
        // dropped too.
        auto s = Script::parse(std::string("wait 10\n# fine so far\n") + k.line + "\nwait 10\n");
        ASSERT_TRUE(s.error()) << k.line;
        EXPECT_EQ(s.error()->line, 3) << k.line;
        EXPECT_EQ(s.error()->reason, k.reason) << k.line;
        EXPECT_TRUE(s.commands().empty()) << k.line;
    }
}

TEST(Script, AnEmptyScriptOrOneOfCommentsHasNothingToRun) {
    // The last text starts with the UTF-8 byte order mark and does hold a command; here it only
    // has to parse without an error. The escape ends before "wait" because w is not a hex digit.
    for (const char* text : {"", "\n\n", "# only\n   # comments", "\xEF\xBB\xBFwait 1"}) {
        auto s = Script::parse(text);
        EXPECT_FALSE(s.error()) << text;
    }
    // The mark is skipped and not read as part of the first word, which would make it an unknown
    // command.
    EXPECT_EQ(Script::parse("\xEF\xBB\xBFwait 1").commands().size(), 1u);
}

} // namespace
