// The record kinds' text forms, which the record player and the server's recordings share.
#include <gtest/gtest.h>

#include <memory>

#include "core/Json.h"
#include "engine/player/BrushRecord.h"
#include "engine/player/ClearRecord.h"
#include "engine/player/ScratchRecord.h"
#include "engine/player/StampRecord.h"
#include "engine/player/StickerRecord.h"

using namespace engine::player;

// The expected strings are matched whole, so key order and the null placeholders count as much as
// the values. The kinds differ in their keys: of these five only the brush writes scale, direction
// and midu, and the clear record writes nothing but its tool type.
TEST(RecordTest, NewRecordsCarryTheirKeysInOrder) {
    struct Case {
        std::shared_ptr<IRecordData> record;
        const char* text;
    } cases[] = {
        {std::make_shared<BrushRecord>(),
         R"({"tooltype":"bitmapBrush","color":0,"colorable":true,"alpha":1,"scale":1,"bitmapCacheRenderMode":null,)"
         R"("direction":1,"midu":0,"bitmapname":null,"commands":[],"drawingData":[],"paramData":[]})"},
        {std::make_shared<StampRecord>(),
         R"({"tooltype":"zhang","colorable":false,"bitmapCacheRenderMode":null,"bitmapname":null,"commands":[],)"
         R"("drawingData":[],"paramData":[]})"},
        {std::make_shared<ScratchRecord>(),
         R"({"tooltype":"guatu","bitmapCacheRenderMode":null,"bitmapname":null,"commands":[],"drawingData":[],"paramData":[]})"},
        {std::make_shared<StickerRecord>(),
         R"({"tooltype":"tietu","bitmapCacheRenderMode":null,"bitmapname":null,"commands":[],"drawingData":[],"paramData":[]})"},
        {std::make_shared<ClearRecord>(), R"({"tooltype":"cleardraw"})"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.record->toString(), c.text);
        // clone() gives null for each of the five kinds, so a caller cannot rely on it for a copy.
        EXPECT_EQ(c.record->clone(), nullptr) << c.text;
    }
}

// The getters give null or nullopt although the text carries a tool type, so code that handles
// records of mixed kinds has to check the results before using them.
TEST(RecordTest, AClearRecordHasNoGetters) {
    ClearRecord clear;
    EXPECT_EQ(clear.getDrawingData(), nullptr);
    EXPECT_EQ(clear.getParamData(), nullptr);
    EXPECT_EQ(clear.getToolType(), std::nullopt);
    clear.clear();
    EXPECT_EQ(clear.toString(), R"({"tooltype":"cleardraw"})");
}

// Parses the text back instead of comparing it, which checks string escaping and number precision
// by value.
TEST(RecordTest, FilledRecordsReadBackUnchanged) {
    BrushRecord eraser;
    eraser.tooltype = BrushRecord::ERASER;
    eraser.color = 16777215;
    eraser.alpha = 0.1;
    eraser.midu = 5;
    eraser.bitmapname = "tip \"one\"";
    // These numbers strain the formatting: a fraction with no exact binary form, one large enough
    // for exponent notation, a negative one and plain integers.
    eraser.drawingData = {0.1, 1e21, -0.5, 12, 1536};
    eraser.paramData = {16777215};
    auto parsed = rt::json::parse(eraser.toString());
    ASSERT_TRUE(parsed.ok) << eraser.toString();
    const rt::Value& v = parsed.value;
    EXPECT_EQ(v["tooltype"].asString(), "ca");
    EXPECT_EQ(v["color"].asNumber(), 16777215);
    EXPECT_EQ(v["alpha"].asNumber(), 0.1);
    EXPECT_EQ(v["bitmapname"].asString(), "tip \"one\"");
    auto points = v["drawingData"].asArray();
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points.get(i).asNumber(), eraser.drawingData[i]) << i;
    EXPECT_EQ(*eraser.getToolType(), "ca");
    // The getter hands out the address of the record's own list, so the pointer is good only while
    // the record lives.
    EXPECT_EQ(eraser.getDrawingData(), &eraser.drawingData);

    StampRecord stamp;
    stamp.bitmapCacheRenderMode = "auto";
    stamp.drawingData = {10.25, 20.5};
    stamp.paramData = {-3.141592653589793, 0.5, 0.4};
    auto back = rt::json::parse(stamp.toString()).value;
    EXPECT_EQ(back["bitmapCacheRenderMode"].asString(), "auto");
    EXPECT_EQ(back["paramData"].asArray().get(0).asNumber(), -3.141592653589793);
}

TEST(RecordTest, ClearEmptiesTheLists) {
    StickerRecord sticker;
    sticker.bitmapname = "tz01";
    sticker.commands = {1};
    sticker.drawingData = {1, 2};
    sticker.paramData = {0, 1, 1};
    // Only the three lists are emptied; the bitmap name "tz01" stays, as the text below shows.
    sticker.clear();
    EXPECT_TRUE(sticker.commands.empty());
    EXPECT_TRUE(sticker.getDrawingData()->empty());
    EXPECT_TRUE(sticker.getParamData()->empty());
    EXPECT_EQ(sticker.toString(),
              R"({"tooltype":"tietu","bitmapCacheRenderMode":null,"bitmapname":"tz01","commands":[],"drawingData":[],"paramData":[]})");
}
