// The drafts tab over files in fresh storage and documents folders, with a scripted engine behind
// the bridge: the grid of cards, what gets no card, the late start and its cancelling, pictures of
// an earlier panel arriving late, and the tap that resumes a draft.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "com/LocalFile.h"
#include "com/display/ui/pcenter/Drafts.h"
#include "com/manager/DrawManager_w.h"
#include "com/vo/GameVO.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "engine/TVQQuilletViewMain.h"
#include "runtime/Runtime.h"
#include "support/ScriptedQuilletView.h"
#include "support/TempFolders.h"

namespace {

using com::display::ui::pcenter::CardSp;
using com::display::ui::pcenter::Drafts;
using com::manager::DrawManager_w;
namespace fs = std::filesystem;

// Runs the drafts panel on virtual time over an index file and JPEGs written into temporary
// folders. A test writes the files, calls make and then settle, which passes the delayed start and
// waits until enough cards stand in dir_arr; only after that are there cards to measure or tap.
// Taps are judged by the calls that the scripted engine records behind the bridge. The bridge and
// GameVO are singletons that outlive a test, so the destructor resets both.
class DraftsTest : public ::testing::Test {
protected:
    // The lambda reads the engine member when the bridge asks for it, not here, and it holds this.
    // It must therefore not stay installed longer than the fixture lives.
    DraftsTest() { DrawManager_w::setFacadeFactory([this] { return engine; }); }
    ~DraftsTest() override {
        // The body runs before any member is destroyed, so the panel is cleaned while its layer
        // and the runtime still exist. Some tests have already cleaned the panel, so clean has to
        // bear a second call.
        if (panel) panel->clean();
        DrawManager_w::destory();
        // An empty factory replaces the lambda that captured this fixture, which would otherwise
        // dangle in the next test.
        DrawManager_w::setFacadeFactory({});
        com::vo::GameVO::de_obj();
    }

    void writeIndex(const std::string& text) {
        fs::path path = fs::path(folders.storage) / com::LocalFile::DRAFTS_INDEX;
        // An output stream creates its file but not the folders above it. Opening the stream also
        // truncates, so each call replaces the earlier index.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A JPEG of one colour in the documents folder, under the draft's picture name.
    void writePicture(const std::string& savename, std::uint32_t argb = 0xFF40A060, int w = 2048, int h = 1536) {
        rt::codec::Pixels p(w, h);
        std::fill(p.argb.begin(), p.argb.end(), argb);
        auto jpeg = rt::codec::encodeJpeg(p, 80);
        // A failed ASSERT_TRUE leaves only this helper. The test that called it goes on, without
        // the picture.
        ASSERT_TRUE(jpeg.ok());
        fs::path path = fs::path(folders.documents) / (std::string(Drafts::PICTURE_PREFIX) + savename + ".jpg");
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a panel can read it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg->data()), std::streamsize(jpeg->size()));
    }
    static std::string entry(const std::string& savename, const std::string& theme, const std::string& parent) {
        // The savename is quoted here, but theme and parent are pasted in raw, so the caller picks
        // their JSON type. entry("d1", "21", "1254") gives
        // "kd1":{"savename":"d1","themeID":21,"parentID":1254}, with two numbers; a parent passed
        // with its own quotes becomes a string.
        return R"("k)" + savename + R"(":{"savename":")" + savename + R"(","themeID":)" + theme + R"(,"parentID":)" + parent + "}";
    }
    void make() { panel = std::make_shared<Drafts>(layer); }
    // Past the start and until the pictures have come.
    void settle(std::size_t cards) {
        // 20 ms beyond START_MS makes sure that the delayed start has fired before the wait for
        // cards begins.
        runtime.advance(Drafts::START_MS + 20);
        // With cards = 0 this holds at once, so tests that expect no card rely on the 100 ms below
        // to let an unwanted one show up.
        ASSERT_TRUE(runtime.runUntil([&] { return panel->dir_arr.size() >= cards; }, 3000));
        runtime.advance(100);
    }
    // The press is at (100, 100) and the click at (100 + dx, 100). With dx = 0 it is a clean tap,
    // with dx = 30 the click lands at 130 and counts as a drag.
    static void tap(const std::shared_ptr<CardSp>& card, double dx = 0) {
        rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
        down.stageX = 100, down.stageY = 100;
        card->dispatchEvent(down);
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        click.stageX = 100 + dx, click.stageY = 100;
        card->dispatchEvent(click);
    }
    DrawManager_w& readyBridge() {
        auto& b = *DrawManager_w::I();
        b.init();
        // init alone does not make the bridge ready; it takes this event from the engine. The
        // calls recorded on the way are then cleared, so a test sees only what its taps cause.
        engine->fire(engine::TVQQuilletViewMain::INITCOMPLETE);
        engine->calls.clear();
        return b;
    }

    // Members are destroyed in reverse order: the panel goes first and the runtime last, so
    // whatever the panel holds is released while the runtime still exists.
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual};
    vindrel::test::TempFolders folders;
    std::shared_ptr<vindrel::test::ScriptedQuilletView> engine = std::make_shared<vindrel::test::ScriptedQuilletView>();
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    std::shared_ptr<Drafts> panel;
};

TEST_F(DraftsTest, FiveDraftsGiveFiveCardsThreeToARow) {
    std::string index = "{";
    for (int i = 1; i <= 5; ++i) {
        // For i = 1 this gives savename 20151012183241, theme 21 as a number and parent "1001" as
        // a string.
        index += std::string(i > 1 ? "," : "") + entry("2015101218324" + std::to_string(i), std::to_string(20 + i), "\"" + std::to_string(1000 + i) + "\"");
        // The third picture is 640 x 480 and the others 2048 x 1536, so equal card sizes below
        // prove that each picture is scaled to its card.
        writePicture("2015101218324" + std::to_string(i), 0xFF000000u | (0x20u * i), i == 3 ? 640 : 2048, i == 3 ? 480 : 1536);
    }
    writeIndex(index + "}");
    make();
    EXPECT_EQ(panel->cs->parent(), layer);
    EXPECT_EQ(panel->cs->x(), 456);
    EXPECT_EQ(panel->cs->y(), 208);
    settle(5);
    ASSERT_EQ(panel->dir_arr.size(), 5u);
    EXPECT_EQ(panel->count, 5);
    // Columns are 504 apart and rows 402.6. The fourth card wraps to x 35.6 in the second row.
    // With cards of 458 x 342 that leaves gaps of 46 and 60.6.
    const double xs[] = {35.6, 539.6, 1043.6, 35.6, 539.6};
    const double ys[] = {0, 0, 0, 402.6, 402.6};
    for (int i = 0; i < 5; ++i) {
        auto card = panel->dir_arr[std::size_t(i)];
        EXPECT_NEAR(card->x(), xs[i], 1e-9);
        EXPECT_NEAR(card->y(), ys[i], 1e-9);
        EXPECT_NEAR(card->width(), 458, 1e-6) << "any picture size";
        EXPECT_NEAR(card->height(), 342, 1e-6);
        EXPECT_EQ(card->parent(), panel->sp);
    }
    // The queue of loaded pictures is used up by building the cards, while the five index entries
    // stay.
    EXPECT_TRUE(com::vo::GameVO::I()->drafPicArr.empty());
    EXPECT_EQ(com::vo::GameVO::I()->drafJsonArray.size(), 5u);
}

TEST_F(DraftsTest, WhatGetsNoCardAndNoMessage) {
    // ok_1 exists and decodes, so the case that gives it as a bare string fails for its shape and
    // not for want of a picture.
    writePicture("ok_1");
    writePicture("x");
    {
        fs::path bad = fs::path(folders.documents) / (std::string(Drafts::PICTURE_PREFIX) + "bad.jpg");
        std::ofstream(bad, std::ios::binary) << "not a picture";
    }
    const char* const cases[] = {
        "",                                                        // empty index
        "{",                                                       // not JSON
        "[1,2]",                                                   // not an object
        R"({"a":{"savename":"missing","themeID":1,"parentID":2}})", // no picture file
        R"({"a":{"savename":"bad","themeID":1,"parentID":2}})",     // a picture that does not decode
        R"({"a":{"savename":"../x","themeID":1}})",                // a path in the name
        R"({"a":{"savename":"","themeID":1}})",
        R"({"a":"ok_1","b":7})",                                   // entries that are not objects
    };
    for (const char* index : cases) {
        SCOPED_TRACE(index);
        writeIndex(index);
        make();
        settle(0);
        EXPECT_TRUE(panel->dir_arr.empty());
        // The layer is shared by all the cases, so a scroll area left behind by an earlier clean
        // would make this 2.
        EXPECT_EQ(layer->numChildren(), 1) << "only the scroll area";
        panel->clean();
    }
    // No index at all.
    fs::remove(fs::path(folders.storage) / com::LocalFile::DRAFTS_INDEX);
    make();
    settle(0);
    EXPECT_TRUE(panel->dir_arr.empty());
    // The longest name allowed has 64 characters; 65 is refused.
    EXPECT_FALSE(Drafts::validSaveName(std::string(65, 'a')));
    EXPECT_TRUE(Drafts::validSaveName(std::string(64, 'a')));
}

TEST_F(DraftsTest, ACleanBeforeTheStartReadsNothingAndLeavesNothing) {
    writeIndex("{" + entry("d1", "21", "1254") + "}");
    writePicture("d1");
    make();
    // 400 ms is still short of the start, as waiting() confirms, so clean has a pending start to
    // cancel.
    runtime.advance(400);
    EXPECT_TRUE(panel->waiting());
    panel->clean();
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(panel->cs, nullptr);
    EXPECT_EQ(panel->gameLayer, nullptr);
    // Gives a start that was not cancelled time to read the index, which would fill drafJsonArray.
    runtime.advance(1000);
    EXPECT_TRUE(com::vo::GameVO::I()->drafJsonArray.empty());
    EXPECT_TRUE(com::vo::GameVO::I()->drafPicArr.empty());
}

TEST_F(DraftsTest, PicturesOfAnEarlierPanelAddNothingToTheNextOne) {
    writeIndex("{" + entry("d1", "21", "1254") + "}");
    writePicture("d1");
    make();
    runtime.advance(Drafts::START_MS + 1); // the read starts; its picture is still on its way
    // Keeps the first panel alive when make replaces the member, so its picture arrives late for a
    // cleaned panel and not for a destroyed one.
    auto first = panel;
    first->clean();
    writeIndex("{" + entry("d2", "22", "2201") + "}");
    writePicture("d2");
    make();
    settle(1);
    runtime.advance(500);
    ASSERT_EQ(panel->dir_arr.size(), 1u);
    EXPECT_EQ(panel->dir_arr[0]->data()["savename"].toString(), "d2");
    EXPECT_TRUE(com::vo::GameVO::I()->drafPicArr.empty()) << "the late report is taken off";
}

TEST_F(DraftsTest, ATapResumesTheDraftWithItsIdsAsText) {
    // d1 has its ids as numbers; d2 has its theme as a string and no parentID at all. Both must
    // reach the engine as plain text.
    writeIndex(R"({"a":{"savename":"d1","themeID":21,"parentID":1254,"drawing_id":77},"b":{"savename":"d2","themeID":"22"}})");
    writePicture("d1");
    writePicture("d2");
    make();
    settle(2);
    ASSERT_EQ(panel->dir_arr.size(), 2u);
    // Looks a card up by its savename, so the test does not depend on the order in which the
    // pictures arrive. An unknown name gives null.
    auto byName = [&](const char* name) {
        for (const auto& c : panel->dir_arr)
            if (c->data()["savename"].toString() == name) return c;
        return std::shared_ptr<CardSp>();
    };
    // Before the engine is ready nothing happens.
    DrawManager_w::I()->init();
    // Drops what init itself called, so that a call seen after the tap could only come from the
    // tap.
    engine->calls.clear();
    tap(byName("d1"));
    EXPECT_TRUE(engine->calls.empty());

    readyBridge();
    tap(byName("d1"), 30);
    EXPECT_TRUE(engine->calls.empty()) << "a drag is no tap";
    tap(byName("d1"));
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"startDrawBoard(21,1254)", "setDrawDraft()"}));
    engine->calls.clear();
    tap(byName("d2"));
    // The missing parentID becomes empty text after the comma, not a zero.
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"startDrawBoard(22,)", "setDrawDraft()"}));
}

} // namespace
