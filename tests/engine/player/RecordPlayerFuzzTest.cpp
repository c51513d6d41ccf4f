// Ten thousand seeded mutations of a recording, as an archive and as its text, decoded and played
// to the end: every one ends, within one frame per record and point.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

#include "PlayerFixture.h"
#include "engine/filesystem/ZipTextStore.h"

using namespace playertest;

namespace {

// Replacements for a number: very large, very small, negative and fractional ones, and JSON values
// of other kinds, so that a reader expecting a number meets texts, lists and objects too.
const char* const HOSTILE[] = {"-1e308", "1e308", "0",  "-0", "1e-300", "4294967296", "-1", "16777216",
                               "0.5",    "\"x\"", "null", "true", "[]",   "{}",         "[[1,2]]", "1e9"};

// One change to a JSON text: a number swapped for a hostile value, a character dropped or
// doubled, a piece repeated, or the text cut short.
std::string mutate(std::string text, std::mt19937& random) {
    // A random index below n. The lower bound of 1 avoids a division by zero on an empty text,
    // where the result is 0.
    auto pick = [&](std::size_t n) { return std::size_t(random() % std::max<std::size_t>(n, 1)); };
    switch (random() % 5) {
    case 0: {
        // Looks for a number from a random place onwards; if none follows, the text stays as it
        // is. In "[30,40]" a start at 1 can give "[null,40]", while a start at 2 replaces only the
        // rest of the number and gives "[3null,40]".
        std::size_t at = pick(text.size());
        while (at < text.size() && !(std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-')) ++at;
        std::size_t end = at;
        while (end < text.size() && std::strchr("0123456789.-e+", text[end])) ++end;
        if (at < text.size()) text.replace(at, end - at, HOSTILE[pick(std::size(HOSTILE))]);
        break;
    }
    case 1:
        if (!text.empty()) text.erase(pick(text.size()), 1);
        break;
    case 2:
        if (!text.empty()) {
            const std::size_t at = pick(text.size());
            text.insert(at, 1, text[at]);
        }
        break;
    case 3: {
        // Copies up to 199 characters, fewer near the end of the text, to another place, which can
        // repeat whole points or break the nesting.
        const std::size_t at = pick(text.size()), n = pick(200);
        text.insert(pick(text.size()), text.substr(at, n));
        break;
    }
    default:
        // The new length is below the old one, so a text that is not empty loses at least its last
        // character.
        text.resize(pick(text.size()));
    }
    return text;
}

// Canvas and textures are made once per test and lent to every player, so thousands of runs do not
// build them again. The stage is small to keep each run short.
struct RecordPlayerFuzzTest : ::testing::Test {
    rt::host::HeadlessHost host{256, 192, 50};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(256, 192);
    std::shared_ptr<engine::view::player::ReplayCanvas> canvas =
        std::make_shared<engine::view::player::ReplayCanvas>(256, 192);
    std::map<std::string, rt::gpu::TexturePtr> atlas{{"dualA", rt::gpu::Texture::fromColor(6, 6, 0xFFFF0000)},
                                                     {"dualB", rt::gpu::Texture::fromColor(6, 6, 0xFF00FF00)},
                                                     {"imgBStyleCaiSha2", rt::gpu::Texture::fromColor(6, 6)}};
    std::map<std::string, rt::gpu::TexturePtr> tools{{"tip8", rt::gpu::Texture::fromColor(8, 8)},
                                                     {"stamp64", rt::gpu::Texture::fromColor(16, 16)},
                                                     {"scrape32", rt::gpu::Texture::fromColor(8, 8)}};
    RecordPlayerFuzzTest() { engine::common::EngineGlobals::stage = stage; }
    ~RecordPlayerFuzzTest() override {
        canvas->release();
        engine::common::EngineGlobals::stage.reset();
    }

    // Plays the text to the end; false when it does not end in time.
    bool playsToTheEnd(const std::string& text) {
        auto player = std::make_shared<TestPlayer>();
        player->atlas = atlas;
        player->tools = tools;
        player->setBoard(canvas);
        player->setData(text);
        // Completion may come inside play when no record can be drawn; the frame loop then does
        // not run at all.
        bool done = false;
        player->complete = [&] { done = true; };
        player->play();
        // A record takes one frame more than its points, and every point takes a number.
        for (std::size_t frame = 0; !done && frame < text.size() + 2; ++frame)
            rt::EventDispatcher::broadcast(rt::Event::ENTER_FRAME);
        // A text that yields no record list never completes, so it counts as ended too.
        const bool ended = done || !player->hasRecords();
        // Released before returning, so that this player does not go on receiving the frames
        // broadcast for the next one.
        player->release();
        return ended;
    }
};

TEST_F(RecordPlayerFuzzTest, MutatedRecordingsAlwaysEnd) {
    // Mixes the record kinds with a null and a clear, so that a mutation can hit the reading of
    // any of these.
    const std::string text = list({
        brush(6, 10, 10, "tip8", 0xFF0000, 3), "null", stamp(3, 20, 60), scrape(4, 10, 120),
        R"({"tooltype":"ca","midu":5,"direction":1,"drawingData":[30,30,40,40,50,42]})",
        R"({"tooltype":"tietu","bitmapname":"stamp64","drawingData":[100,100],"paramData":[0.5,1.2,0.8]})",
        R"({"tooltype":"DualbitmapBrush","bitmapname":"dualA","bitmapname2":"dualB","width":256,"height":192,"midu":3,"drawingData":[5,5,60,9,90,30]})",
        R"({"tooltype":"MutilbitmapBrush","midu":3,"drawingData":[5,150,40,160,80,170],"paramData":[2,2,3]})",
        R"({"tooltype":"caihongbitmapBrush","bitmapname":"tip8","colorindex":3,"midu":3,"drawingData":[9,9,30,30]})",
        R"({"tooltype":"game","bitmapname":"stamp64","drawingData":[70,70]})", R"({"tooltype":"cleardraw"})",
        brush(4, 10, 180, "tip8", 0x00FF00, 2),
    });
    // The unchanged text has to end first; otherwise a failure below would say nothing about the
    // mutations.
    ASSERT_TRUE(playsToTheEnd(text));
    const auto archive = engine::filesystem::ZipTextStore::saveZipText(text, std::nullopt, "f.zrk").value();
    // A fixed seed gives the same sequence of numbers on every run, so a failing mutation can be
    // repeated.
    std::mt19937 random(1254);
    int broken = 0;
    for (int i = 0; i < 5000; ++i) {
        std::string mutated = text;
        // One to three changes are stacked on a fresh copy of the text.
        for (int k = 0, n = 1 + int(random() % 3); k < n; ++k) mutated = mutate(mutated, random);
        ASSERT_TRUE(playsToTheEnd(mutated)) << mutated;
    }
    for (int i = 0; i < 5000; ++i) {
        auto bytes = archive;
        // Changes one to four bytes. The mask runs from 1 to 255 and is never 0, so every step
        // really alters its byte.
        for (int k = 0, n = 1 + int(random() % 4); k < n; ++k) bytes[random() % bytes.size()] ^= std::uint8_t(1 + random() % 255);
        const std::string decoded = engine::filesystem::ZipTextStore::decodeArchive(bytes);
        // Adds 1 for an archive that decodes to nothing; the empty text is still given to a
        // player.
        broken += decoded.empty();
        ASSERT_TRUE(playsToTheEnd(decoded));
    }
    EXPECT_GT(broken, 4000) << "most damaged archives read as nothing";
}

} // namespace
