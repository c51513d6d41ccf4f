// The language table: built-in texts, replacement from a language table, placeholder filling.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "com/util/LangUtil.h"
#include "core/Log.h"

using com::util::LangUtil;

namespace {

// Exercises a language table whose texts are plain string fields. A new object carries the
// built-in texts, Init overwrites the fields that a record names, and the static getString fills
// numbered placeholders in a text handed to it. The tests that read or change fields construct a
// LangUtil of their own instead of working on the shared I().
TEST(LangUtil, EveryFieldStartsWithItsBuiltInTextMarkersIncluded) {
    LangUtil t;
    const std::pair<const std::string*, const char*> cases[] = {
        {&t.READ_STEP, "[000]已完成{0}%"},
        {&t.READ_MAX, "[000]个人最高纪录：{0}分"},
        {&t.CONFIRM_QUIT_APP, "[000]是否退出应用程序？"},
        {&t.TIPS_LOAD_SOUND_FAIL, "[000]加载声音失败"},
        {&t.TIPS_LOAD_GAME_FAIL, "[000]加载游戏失败"},
        {&t.TIPS_GALLERY_ERROR, "[000]画廊加载失败"},
        {&t.TIPS_IMAGE_SPEECH_CONNECT_ERROR, "[000]图片加载失败"},
        {&t.TIPS_NOT_CONNECT, "网络连接失败！确定."},
        {&t.TIPS_LOGIN_SUSSCES, "000登陆成功"},
        {&t.TIPS_EXIT_SUSSCES, "0200退出成功"},
        {&t.TIPS_MODIFICATION_SUSSCES, "000修改资料成功"},
        {&t.UN_UOEN, "[000]暂未开放"},
        {&t.COLLECT_THEME_STRING, "征集主题"},
        {&t.IS_EXIT_LOGIN, "是否退出登陆"},
    };
    for (const auto& [field, text] : cases) EXPECT_EQ(*field, text);
    EXPECT_EQ(LangUtil::I(), LangUtil::I());
}

// Init goes by field name: a key that matches a field replaces its text, while an unknown key such
// as FOO is logged with its name. The record passed in is emptied, so a caller cannot use it again
// afterwards.
TEST(LangUtil, InitSetsNamedFieldsLogsUnknownNamesAndEmptiesTheTable) {
    LangUtil t;
    rt::Record table{{"TIPS_NOT_CONNECT", "网络连接失败！"}, {"FOO", "x"}, {"COLLECT_THEME_STRING", "主题"}};
    // The capture has to exist before Init runs, because the message about FOO is logged during
    // that call.
    rt::log::Capture capture;
    t.Init(table);
    EXPECT_EQ(t.TIPS_NOT_CONNECT, "网络连接失败！");
    EXPECT_EQ(t.COLLECT_THEME_STRING, "主题");
    EXPECT_EQ(t.TIPS_LOGIN_SUSSCES, "000登陆成功"); // not named: unchanged
    EXPECT_TRUE(capture.contains("没有找到 FOO 变量属性"));
    EXPECT_FALSE(capture.contains("没有找到 TIPS_NOT_CONNECT"));
    EXPECT_TRUE(table.empty());
}

// There is one step per argument: step i replaces each {i} in the text as the earlier steps left
// it. With two arguments the steps are 0 and 1, so {3} stays as it is. A null or undefined
// argument inserts nothing, and without arguments the text comes back unchanged.
TEST(LangUtil, GetStringFillsPlaceholdersInTurn) {
    struct Case {
        const char* text;
        std::optional<rt::Args> params;
        const char* result;
    };
    const Case cases[] = {
        {"{0}-{0}", rt::Args{"a"}, "a-a"},
        {"x{0}y", rt::Args{rt::Value()}, "xy"},
        {"x{0}y", rt::Args{nullptr}, "xy"},
        {"{3}", rt::Args{"a", "b"}, "{3}"},
        {"{0}", rt::Args{"{1}", "b"}, "b"}, // step 1 fills what step 0 put in
        {"{0}", std::nullopt, "{0}"},
        {"{0}", rt::Args{}, "{0}"},
        {"[000]已完成{0}%", rt::Args{42}, "[000]已完成42%"},
        {"{0}{0}", rt::Args{"{0}"}, "{0}{0}"}, // the inserted text is not filled again in its own step
    };
    for (const auto& c : cases) EXPECT_EQ(LangUtil::getString(c.text, c.params), c.result) << c.text;
}

} // namespace
