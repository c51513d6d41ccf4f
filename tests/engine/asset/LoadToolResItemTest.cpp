// The widget resources: configuration from storage or the application folder, pictures by group,
// textures made once, and the failures that must not stop start-up silently.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "codec/Image.h"
#include "codec/Zlib.h"
#include "core/Log.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/asset/ToolLoadEvent.h"
#include "runtime/Runtime.h"
#include "support/TempFolders.h"

using engine::asset::LoadToolResItem;
using engine::asset::ToolLoadEvent;

namespace {

namespace fs = std::filesystem;

// An ofstream does not create folders, so they are made first. The temporary stream closes at the
// end of its statement, so the bytes are on disk before the loader runs.
void write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Makes a square picture in a single ARGB colour. Tests tell pictures apart later by that colour
// or by the side length.
std::string png(std::uint32_t argb, int size = 4) {
    auto bytes = rt::codec::encodePng(rt::codec::Pixels(size, size, argb)).value();
    return std::string(bytes.begin(), bytes.end());
}

// Builds a texture file: the four letters RTC1, width and height as 32-bit numbers with the high
// byte first, then the zlib-compressed pixels. For 2 × 2 the header is 12 bytes, with each 2
// written as 0, 0, 0, 2, and 16 bytes of value a go into the compressor.
std::string rtc1(int w, int h, std::uint8_t a) {
    std::string out = "RTC1";
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) out += char(std::uint8_t(v >> shift));
    auto z = rt::codec::zlibCompress(std::vector<std::uint8_t>(std::size_t(w) * h * 4, a));
    return out + std::string(z.begin(), z.end());
}

// Runs one loader on a virtual clock and records what it reports. The folders and the runtime are
// declared before the item, so they are made before it and outlive it.
struct LoadToolResItemTest : ::testing::Test {
    vindrel::test::TempFolders folders;
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 50};
    std::unique_ptr<LoadToolResItem> item = std::make_unique<LoadToolResItem>();
    int completed = 0;
    std::vector<double> progress;
    std::vector<std::pair<bool, double>> events;

    LoadToolResItemTest() {
        // The loader's maps and textures are static, so they are cleared here and again in the
        // destructor; otherwise one test would see the groups of another.
        LoadToolResItem::resetForTests();
        item->assetsComplete = [this] { ++completed; };
        item->progressBack = [this](double p) { progress.push_back(p); };
        item->addEventListener(ToolLoadEvent::TOOL_LOAD_COMPLETE, [this](rt::Event& e) {
            // The cast relies on this listener being registered for TOOL_LOAD_COMPLETE only, which
            // the loader sends as a ToolLoadEvent.
            auto& t = static_cast<ToolLoadEvent&>(e);
            events.push_back({t.updataFail, t.progress});
        });
    }
    ~LoadToolResItemTest() override { LoadToolResItem::resetForTests(); }

    void app(const std::string& rel, const std::string& bytes) { write(folders.application + "/" + rel, bytes); }
    // Stored files lie below an extra assets folder, unlike those of the application folder, but
    // rel is the same path in both.
    void stored(const std::string& rel, const std::string& bytes) { write(folders.storage + "/assets/" + rel, bytes); }
    void run() {
        item->startLoad();
        // Waits for a completion or an event. An invalid configuration gives neither, so then the
        // limit of 3000 ends the wait.
        runtime.runUntil([&] { return completed > 0 || !events.empty(); }, 3000);
        // The extra time lets a second completion or a late event arrive, so that checks such as
        // completed == 1 would catch it.
        runtime.advance(100);
    }
};

// One group per case: a picture whose file is missing, the name B001 in both pen and penbutton,
// "button" in the middle of a group name, a group with an empty name, and a texture group with one
// readable and one unreadable file.
const char* CONFIG = R"(<config update="0">
  <resource name="color" type="png" width="0" height="0">
    <img id="1" name="C001" src="color/01.png" value="#4a4a4a" appid="301"/>
    <img id="2" name="C002" src="color/missing.png" value="#000000"/>
  </resource>
  <resource name="pen" type="png"><img id="1" name="B001" src="pen/B001.png" space="0.1" rotate="0"/></resource>
  <resource name="penbutton" type="png"><img id="1" name="B001" src="pen/button/B001.png"/></resource>
  <resource name="xbuttonx" type="png"><img id="1" name="X1" src="x.png"/></resource>
  <resource name="" type="png"><img id="1" name="N1" src="x.png"/></resource>
  <resource name="tex" type="atf"><img id="1" name="T1" src="t.atf"/><img id="2" name="T2" src="bad.atf"/></resource>
</config>)";

TEST_F(LoadToolResItemTest, LoadsEveryGroupIntoItsMaps) {
    rt::log::Capture log;
    app("widget_config.xml", CONFIG);
    app("color/01.png", png(0xFF4A4A4A));
    app("pen/B001.png", png(0xFFFFFFFF, 8));
    app("pen/button/B001.png", png(0xFF336699, 6));
    app("x.png", png(0xFF00FF00));
    app("t.atf", rtc1(2, 2, 0xFF));
    // The hex escape ends before the n, which is no hex digit, so the fourth byte is 1. The data
    // does not begin with RTC1.
    app("bad.atf", "ATF\x01not ours");
    run();
    EXPECT_EQ(completed, 1);
    // The missing picture and the unreadable texture count as finished too: progress reaches 1 and
    // no failure event is sent.
    EXPECT_DOUBLE_EQ(item->progress(), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.contains("warn:resource no name"));

    // An entry stays in its group even when its picture file is missing, so the size is 2 and not
    // 1.
    ASSERT_EQ(LoadToolResItem::toolObject["color"].size(), 2u);
    EXPECT_EQ(LoadToolResItem::toolObject["color"][0].get("value"), "#4a4a4a");
    // The img element has no type of its own; the entry takes it from the enclosing resource.
    EXPECT_EQ(LoadToolResItem::toolObject["color"][0].get("type"), "png");
    EXPECT_FALSE(LoadToolResItem::toolObject["color"][1].has("appid"));
    // B001 also occurs in penbutton, where it has no space attribute. The value 0.1 shows that the
    // button group did not overwrite the entry from pen.
    EXPECT_EQ(LoadToolResItem::toolAttributeDataObject["B001"].get("space"), "0.1");
    EXPECT_FALSE(LoadToolResItem::toolObject.count("")) << "a group without a name is skipped";
    // "button" inside the name: widget pictures, but no attribute entries.
    EXPECT_FALSE(LoadToolResItem::toolAttributeDataObject.count("X1"));
    EXPECT_TRUE(LoadToolResItem::getToolTexture("X1"));
    EXPECT_FALSE(LoadToolResItem::getButtonTexture("X1"));

    // A missing picture gives none every time; the others load.
    EXPECT_FALSE(LoadToolResItem::getToolTexture("C002"));
    // The second call makes sure that the first failure left nothing behind that would pass for a
    // texture.
    EXPECT_FALSE(LoadToolResItem::getToolTexture("C002"));
    auto c1 = LoadToolResItem::getToolTexture("C001");
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->getPixel(1, 1), 0xFF4A4A4Au);
    EXPECT_EQ(LoadToolResItem::getToolTexture("C001"), c1) << "cached";

    auto t1 = LoadToolResItem::getToolTexture("T1");
    ASSERT_TRUE(t1) << "compressed texture data";
    EXPECT_EQ(t1->nativeWidth(), 2);
    EXPECT_FALSE(LoadToolResItem::getToolTexture("T2"));
}

// The two pictures named B001 are 8 and 6 wide, so a cache shared by both kinds would show up as a
// wrong width.
TEST_F(LoadToolResItemTest, OneNameInAGroupAndItsButtonGroupGivesTwoTextures) {
    app("widget_config.xml", CONFIG);
    app("pen/B001.png", png(0xFFFFFFFF, 8));
    app("pen/button/B001.png", png(0xFF336699, 6));
    run();
    auto button = LoadToolResItem::getButtonTexture("B001");
    auto widget = LoadToolResItem::getToolTexture("B001");
    ASSERT_TRUE(button && widget);
    EXPECT_NE(button, widget);
    EXPECT_EQ(widget->nativeWidth(), 8);
    EXPECT_EQ(button->nativeWidth(), 6);
    // The other order, from a fresh cache.
    auto keep = LoadToolResItem::toolDataObject, keepButtons = LoadToolResItem::toolButtonDataObject;
    // The reset drops the textures together with the loaded data. The data was copied beforehand
    // and is put back, so both textures are made again without a second load, this time with the
    // widget first.
    LoadToolResItem::resetForTests();
    LoadToolResItem::toolDataObject = keep, LoadToolResItem::toolButtonDataObject = keepButtons;
    widget = LoadToolResItem::getToolTexture("B001");
    button = LoadToolResItem::getButtonTexture("B001");
    EXPECT_EQ(widget->nativeWidth(), 8);
    EXPECT_EQ(button->nativeWidth(), 6);
}

TEST_F(LoadToolResItemTest, AStoredConfigReplacesTheShippedOneAndStoredPicturesComeFirst) {
    app("widget_config.xml", CONFIG);
    // This configuration has neither an update attribute nor a resource type, and it must load all
    // the same.
    stored("widget_config.xml", R"(<config><resource name="color"><img id="1" name="C009" src="color/01.png"/>
        <img id="2" name="C010" src="color/02.png"/></resource></config>)");
    app("color/01.png", png(0xFF111111));
    app("color/02.png", png(0xFF222222));
    stored("color/01.png", png(0xFF999999));
    run();
    EXPECT_EQ(completed, 1);
    // The shipped configuration names further groups, such as pen, so a merge would leave more
    // than one key here.
    EXPECT_EQ(LoadToolResItem::toolObject.size(), 1u) << "no merging";
    // The choice is made per file: 01.png exists in both places and the stored 0xFF999999 wins,
    // while 02.png exists only in the application folder and is taken from there.
    EXPECT_EQ(LoadToolResItem::getToolTexture("C009")->getPixel(0, 0), 0xFF999999u);
    EXPECT_EQ(LoadToolResItem::getToolTexture("C010")->getPixel(0, 0), 0xFF222222u);
}

TEST_F(LoadToolResItemTest, AConfigWithoutPicturesCompletesAtOnce) {
    app("widget_config.xml", R"(<config update="0"><resource name="color"/></config>)");
    run();
    EXPECT_EQ(completed, 1);
    // With no pictures there is nothing to count, so a single report of 1 is expected, without a 0
    // before it.
    EXPECT_EQ(progress, (std::vector<double>{1}));
}

TEST_F(LoadToolResItemTest, AMissingConfigIsReportedAndNeverCompletes) {
    rt::log::Capture log;
    run();
    ASSERT_EQ(events.size(), 1u);
    // The pair holds updataFail and progress, so this event reports a failure at progress 0. The
    // size check above must stop the test first when no event came.
    EXPECT_TRUE(events[0].first);
    EXPECT_DOUBLE_EQ(events[0].second, 0);
    EXPECT_DOUBLE_EQ(item->progress(), 0);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(log.contains("LoadToolResItem配置加载失败"));
    EXPECT_TRUE(log.contains("widget_config.xml"));
}

TEST_F(LoadToolResItemTest, AnInvalidConfigSendsNothingButLogsWhereAndWhy) {
    rt::log::Capture log;
    // The resource element is never closed and the last tag is cut off before its bracket, so the
    // text is not well-formed XML.
    app("widget_config.xml", "<config><resource name=\"color\"></config");
    run();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(completed, 0);
    auto errors = log.lines(rt::LogLevel::Trace);
    ASSERT_FALSE(errors.empty());
    // rfind with start position 0 can match only at the beginning, so this tests the prefix.
    // back() needs a line to exist, hence the ASSERT before it.
    EXPECT_EQ(errors.back().rfind("error:widget configuration ", 0), 0u) << errors.back();
    EXPECT_NE(errors.back().find("line"), std::string::npos) << errors.back();
}

TEST_F(LoadToolResItemTest, PathsLeavingTheAssetsFolderLoadNothing) {
    rt::log::Capture log;
    // A real picture is written here, so a missing result for C1 is to be explained by the refusal
    // that the log line below names.
    write(folders.root + "/secret.png", png(0xFFFF0000));
    app("widget_config.xml", R"(<config><resource name="color"><img id="1" name="C1" src="../secret.png"/>
        <img id="2" name="C2" src="/etc/hostname"/></resource></config>)");
    run();
    // Refused entries count as finished: loading still completes once, and only their textures are
    // missing.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(LoadToolResItem::getToolTexture("C1"));
    EXPECT_FALSE(LoadToolResItem::getToolTexture("C2"));
    EXPECT_TRUE(log.contains("warn:widget file outside the assets folder refused: ../secret.png"));
}

// Four png and two atf entries keep both kinds of work busy, so that intermediate reports can
// occur.
TEST_F(LoadToolResItemTest, ProgressIsPicturesTimesBytes) {
    std::string cfg = "<config><resource name=\"p\">";
    for (int i = 0; i < 4; ++i) {
        cfg += "<img id=\"" + std::to_string(i) + "\" name=\"P" + std::to_string(i) + "\" src=\"p.png\"/>";
    }
    cfg += "</resource><resource name=\"t\" type=\"atf\"><img id=\"1\" name=\"T\" src=\"t.atf\"/>"
           "<img id=\"2\" name=\"U\" src=\"t.atf\"/></resource></config>";
    app("widget_config.xml", cfg);
    app("p.png", png(0xFF000000));
    app("t.atf", rtc1(1, 1, 1));
    run();
    EXPECT_EQ(completed, 1);
    ASSERT_FALSE(progress.empty());
    // Each report is the picture lanes' mean ratio times the bytes queue's ratio.
    for (double p : progress) {
        bool product = false;
        // Two atf files give the bytes queue the ratios 0, 0.5 and 1, and k counts finished lanes.
        // With k equal to LANES and one of the two files done, the report is 1 × 0.5 = 0.5. The
        // small tolerance absorbs rounding in the division.
        for (int k = 0; k <= LoadToolResItem::LANES; ++k)
            for (double b : {0.0, 0.5, 1.0})
                if (std::abs(double(k) / LoadToolResItem::LANES * b - p) < 1e-9) product = true;
        EXPECT_TRUE(product) << p;
    }
    EXPECT_DOUBLE_EQ(progress.back(), 1);
    EXPECT_DOUBLE_EQ(item->progress(), 1);
}

} // namespace
