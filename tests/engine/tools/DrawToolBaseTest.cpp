/*
 * Covers the settings that drawing tools share: the cache type and render mode texts, the size
 * with its fractions, alpha, colour and the rounding of recorded coordinates. Unknown texts and
 * out-of-range numbers are replaced, clamped or ignored without an error, so a tool in use holds
 * usable values. The two name checks behind the texts compare exactly, letter case included.
 */
#include <gtest/gtest.h>

#include "engine/tools/DrawToolBase.h"
#include "engine/tools/SizedToolBase.h"
#include "engine/tools/ToolBlendMode.h"
#include "engine/tools/ToolCacheType.h"

using namespace engine::tools;

namespace {

TEST(DrawToolBase, CacheTypeAndModeFallBackToTheirDefaults) {
    struct Case {
        std::optional<std::string> cacheType, expected;
    };
    // "erase" is a valid render mode but not a cache type, so it falls back like an unknown word,
    // and so does a known word in the wrong case.
    for (const Case& c : {Case{"erase", "continuous"}, Case{"CONTINUOUS", "continuous"},
                          Case{std::nullopt, "continuous"}, Case{"clickDraw", "clickDraw"},
                          Case{"continuous", "continuous"}}) {
        DrawToolBase tool(c.cacheType);
        EXPECT_EQ(tool.cacheType(), c.expected) << c.cacheType.value_or("null");
    }
    DrawToolBase tool(std::nullopt, "Normal");
    EXPECT_EQ(tool.renderMode(), "auto");
    tool.setRenderMode("erase");
    EXPECT_EQ(tool.renderMode(), "erase");
    tool.setRenderMode(std::nullopt);
    EXPECT_EQ(tool.renderMode(), "auto");
}

TEST(DrawToolBase, ReleaseLeavesBothTextsNull) {
    SizedToolBase tool(4, 0, 1, "clickDraw", "erase");
    tool.drawingData = {1, 2};
    tool.commands = {1};
    tool.release();
    // The setter turns null into a default, so a null text here marks a released tool.
    EXPECT_EQ(tool.cacheType(), std::nullopt);
    EXPECT_EQ(tool.renderMode(), std::nullopt);
    EXPECT_TRUE(tool.drawingData.empty());
    EXPECT_TRUE(tool.commands.empty());
    EXPECT_EQ(tool.getRecord(), nullptr);
}

TEST(SizedToolBase, SizeSetsItsFractionsAndIgnoresNonPositiveValues) {
    SizedToolBase tool;
    EXPECT_EQ(tool.size(), 4);
    tool.setSize(10);
    // An ignored value must leave the fractions alone too. They follow from 10 as 5, 2.5, 1.25 and
    // 0.625, which are exact in binary, so plain equality works.
    for (double ignored : {0.0, -3.0}) {
        tool.setSize(ignored);
        EXPECT_EQ(tool.size(), 10);
        EXPECT_EQ(tool.halfSize(), 5);
        EXPECT_EQ(tool.fourthSize(), 2.5);
        EXPECT_EQ(tool.eighthSize(), 1.25);
        EXPECT_EQ(tool.sixteenthSize(), 0.625);
    }
}

TEST(SizedToolBase, AlphaIsClampedAndColourTakenAsItIs) {
    SizedToolBase tool(4, 0xFFFFFFFFu, 1.7);
    EXPECT_EQ(tool.alpha(), 1);
    tool.setAlpha(-0.2);
    EXPECT_EQ(tool.alpha(), 0);
    // The colour is not cut to 24 bits: the top byte survives.
    EXPECT_EQ(tool.color(), 0xFFFFFFFFu);
}

TEST(ToolBlendMode, IsTrueExactlyForItsEightNames) {
    for (const char* name : {"normal", "erase", "auto", "none", "add", "multiply", "screen", "below"})
        EXPECT_TRUE(ToolBlendMode::isValid(std::string(name))) << name;
    // Near misses: wrong case, an empty text, an unlisted word and a trailing space, so nothing is
    // trimmed or folded before the comparison.
    for (const char* name : {"Normal", "", "layer", "ERASE", "normal "})
        EXPECT_FALSE(ToolBlendMode::isValid(std::string(name))) << name;
    EXPECT_FALSE(ToolBlendMode::isValid(std::nullopt));
}

TEST(ToolCacheType, IsTrueExactlyForItsTwoTexts) {
    EXPECT_TRUE(ToolCacheType::isValid(std::string("continuous")));
    EXPECT_TRUE(ToolCacheType::isValid(std::string("clickDraw")));
    for (const char* text : {"CONTINUOUS", "clickdraw", "", "erase"})
        EXPECT_FALSE(ToolCacheType::isValid(std::string(text))) << text;
    EXPECT_FALSE(ToolCacheType::isValid(std::nullopt));
}

TEST(DrawToolBase, RoundsRecordedCoordinatesHalfUp) {
    EXPECT_EQ(DrawToolBase::roundCoordinate(10.4), 10);
    EXPECT_EQ(DrawToolBase::roundCoordinate(20.6), 21);
    // Half up means towards positive infinity, so -2.5 gives -2, where std::round would give -3.
    EXPECT_EQ(DrawToolBase::roundCoordinate(-2.5), -2);
    EXPECT_EQ(DrawToolBase::roundCoordinate(2.5), 3);
}

} // namespace
