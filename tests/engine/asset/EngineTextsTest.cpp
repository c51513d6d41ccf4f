// The engine's fixed texts and its log lines.
#include <gtest/gtest.h>

#include "core/Log.h"
#include "device/Capabilities.h"
#include "engine/asset/EngineTexts.h"
#include "engine/utils/Log.h"

namespace {

// The loop sets a different language on each pass and expects the same two texts, so a lookup may
// not depend on the language.
TEST(EngineTexts, EveryLanguageGivesTheSameTexts) {
    for (const char* lang : {"en", "zh-CN", "xu", "de", "zh-TW", "ja"}) {
        rt::Capabilities::setLanguage(lang);
        EXPECT_EQ(engine::asset::EngineTexts::getText("ok"), "确定") << lang;
        EXPECT_EQ(engine::asset::EngineTexts::getText("glod"), "金币") << lang;
        // An unknown key must give a result that tests false, not the key itself.
        EXPECT_FALSE(engine::asset::EngineTexts::getText("nothing")) << lang;
    }
    // The language is shared state; without the reset "ja" would stay set for later tests.
    rt::Capabilities::reset();
}

TEST(EngineLog, WritesPrefixedTraceLinesUnlessTold) {
    rt::log::Capture capture;
    engine::utils::Log::debug("x");
    // The false argument suppresses the line, so "warn:x" is missing from the expected list.
    engine::utils::Log::warn("x", false);
    engine::utils::Log::warn("y");
    engine::utils::Log::error("z");
    EXPECT_EQ(capture.lines(rt::LogLevel::Trace), (std::vector<std::string>{"debug:x", "warn:y", "error:z"}));
}

} // namespace
