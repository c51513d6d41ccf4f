// The seeded recordings read with the engine's own archive reader: each is a JSON record list
// whose records carry their kind's keys in the engine's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "Harness.h"
#include "core/Json.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/player/BrushRecord.h"
#include "engine/player/ClearRecord.h"
#include "engine/player/ScratchRecord.h"
#include "engine/player/StampRecord.h"
#include "engine/player/StickerRecord.h"
#include "fs/File.h"

namespace {

std::vector<std::string> keysOf(const rt::Value& record) { return record.asRecord().keys(); }

std::vector<std::string> keysOf(const engine::player::IRecordData& record) {
    return keysOf(rt::json::parse(record.toString()).value);
}

} // namespace

TEST(RecordArchivesTest, SeededRecordingsReadAsRecordLists) {
    const std::map<std::string, std::vector<std::string>> keys = {
        {"bitmapBrush", keysOf(engine::player::BrushRecord())}, {"ca", keysOf(engine::player::BrushRecord())},
        {"zhang", keysOf(engine::player::StampRecord())},       {"guatu", keysOf(engine::player::ScratchRecord())},
        {"tietu", keysOf(engine::player::StickerRecord())},     {"cleardraw", keysOf(engine::player::ClearRecord())},
    };
    std::size_t archives = 0, records = 0;
    for (const auto& entry : std::filesystem::directory_iterator(lstest::seededTemplate() / "files")) {
        std::string name = entry.path().filename().string();
        if (name.rfind("record_", 0) != 0 || entry.path().extension() != ".zrk") continue;
        ++archives;
        std::string text = engine::filesystem::ZipTextStore::readZipTextFile(rt::File::at(entry.path().string()));
        auto parsed = rt::json::parse(text);
        ASSERT_TRUE(parsed.ok && parsed.value.isArray()) << name << ": " << text.substr(0, 80);
        ASSERT_FALSE(parsed.value.asArray().empty()) << name;
        for (const auto& record : parsed.value.asArray()) {
            if (record.isNull()) continue;
            ++records;
            ASSERT_TRUE(record.isRecord()) << name;
            auto kind = keys.find(record["tooltype"].toString());
            ASSERT_NE(kind, keys.end()) << name << ": " << record["tooltype"].toString();
            EXPECT_EQ(keysOf(record), kind->second) << name << ": " << kind->first;
        }
    }
    EXPECT_GT(archives, 10u);
    EXPECT_GT(records, archives);
}
