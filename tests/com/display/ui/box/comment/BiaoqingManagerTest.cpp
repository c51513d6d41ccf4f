// The emoji package manager against the scripted server, in a temporary application folder that
// holds the shipped emoji folder: the check, the package's checks and writes, the local load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../AccountFixture.h"
#include "codec/Image.h"
#include "codec/Zip.h"
#include "com/display/ui/base/CSprite.h"
#include "com/display/ui/box/comment/BiaoqingManager.h"
#include "com/display/ui/box/comment/BiaoqingPackage.h"
#include "core/Log.h"

using com::display::ui::base::CSprite;
using com::display::ui::box::comment::BiaoqingManager;
using com::display::ui::box::comment::BiaoqingPackage;
namespace fs = std::filesystem;

namespace {

// The path at which the scripted server offers the package. It begins with a slash, which one test
// cuts off before joining it to a root that already ends in one.
const std::string kPackage = "/app_Selvane/comment/emoji.zip";

// Makes a square picture of one colour. The colour lets a test tell a newly written file from the
// shipped one, and the side can be raised to go beyond the size limit.
rt::codec::Bytes png(std::uint32_t colour, int side = 96) {
    return *rt::codec::encodePng(rt::codec::Pixels(side, side, colour));
}
std::string text(const rt::codec::Bytes& b) { return std::string(b.begin(), b.end()); }

// Builds a package in memory with the entries in the given order. The fixed time keeps the bytes
// independent of the clock, and the method can be changed to Stored when a test needs the raw
// picture bytes inside the archive.
rt::codec::Bytes zipOf(const std::vector<std::pair<std::string, rt::codec::Bytes>>& entries,
                       rt::codec::ZipMethod method = rt::codec::ZipMethod::Deflated) {
    rt::codec::ZipWriter w;
    rt::codec::ZipEntryOptions o;
    o.method = method;
    o.modified = 0;
    for (const auto& [name, bytes] : entries) w.add(name, bytes, o);
    return w.finish();
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::ifstream in(e.path(), std::ios::binary);
        // Folders are entered with a marker in place of bytes, so a folder that is created or
        // removed also makes two snapshots differ.
        out[e.path().string()] = e.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : "<dir>";
    }
    return out;
}

// Gives each test its own copy of the emoji folder and a manager whose completions are counted. A
// test scripts the server with check() or offer(), calls run(), and then reads the loaded ids, the
// files on disk and the captured log.
class BiaoqingManagerTest : public accounttest::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        const char* assets = std::getenv("VINDREL_ASSETS");
        // The shipped pictures are found through this environment variable. Without it SetUp stops
        // here, and GoogleTest does not run the test body.
        ASSERT_TRUE(assets);
        emoji = folders->application + "/com.tavrin/emoji";
        fs::create_directories(emoji);
        // Works on a copy, since the tests overwrite, delete and break files in this folder.
        fs::copy(std::string(assets) + "/com.tavrin/emoji", emoji, fs::copy_options::recursive);
        manager = std::make_shared<BiaoqingManager>();
        manager->addEventListener(com::event::MyEvent::EMOJI_COMPLETE, [this](rt::Event&) { ++completions; });
    }
    void TearDown() override {
        manager.reset();
        AccountFixture::TearDown();
    }
    // Sets the server's reply to the update question; the request itself is made later, when run()
    // starts the manager.
    void check(const std::string& body, int status = 200) {
        server.onAct("/app_Oskendar/property.php", "update_emoji",
                     vindrel::test::Answer{.status = status, .body = body, .contentType = "application/json"});
    }
    // Scripts both steps of an update: the reply to the check, which names the package's address,
    // and the package served at that address.
    void offer(const rt::codec::Bytes& zip, const std::string& path = kPackage) {
        check(R"({"ok":1,"update_url":")" + server.url(path) + R"(","message":"x"})");
        server.on(path, vindrel::test::Answer{.body = text(zip), .contentType = "application/zip"});
    }
    // Runs the whole sequence and frames on until it completes (or gives up).
    void run(bool expectComplete = true) {
        manager->loadID(com::util::GlobalConstants::FACE_ADDRESS_ZIP);
        // The wait ends as soon as completions is above zero, so a test that runs twice must reset
        // it first or the second wait ends at once. When no completion is expected, 3000 is enough
        // to show that none comes.
        bool done = runUntil([this] { return completions > 0; }, expectComplete ? 60000 : 3000);
        EXPECT_EQ(done, expectComplete);
        // Goes on a little after the first completion, so that a second one would be counted and
        // fail the checks for exactly one.
        runtime.advance(200);
    }
    // Reads the ids in the order in which the pictures were added to the shared list, so
    // comparisons check the order as well as the contents.
    std::vector<int> ids() const {
        std::vector<int> out;
        auto& a = com::vo::GameVO::I()->emojiArry;
        for (std::size_t i = 0; i < a.size(); ++i) out.push_back(a.get(i).as<CSprite>()->Id);
        return out;
    }
    static std::vector<int> shipped() {
        // The numbers have gaps: 1 and 3, then 7 to 27, which makes 2 + 21 = 23 pictures.
        std::vector<int> v{1, 3};
        for (int i = 7; i <= 27; ++i) v.push_back(i);
        return v;
    }
    // A file that cannot be opened reads as an empty string, so a missing file compares unequal to
    // any real picture.
    std::string file(const std::string& rel) const {
        std::ifstream in(emoji + "/" + rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string emoji;
    std::shared_ptr<BiaoqingManager> manager;
    int completions = 0;
    rt::log::Capture log;
};

TEST_F(BiaoqingManagerTest, ShippedListWithNoUpdateLoadsTheTwentyThreePicturesOnce) {
    check(R"({"ok":0,"message":"无更新"})");
    run();
    auto checks = requestsTo("/app_Oskendar/property.php");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].method, "GET");
    EXPECT_EQ(checks[0].queryValue("act"), "update_emoji");
    // The 0 is the version in the shipped list; the next test changes the list and sees the number
    // change with it.
    EXPECT_EQ(checks[0].queryValue("update"), "0");
    EXPECT_EQ(checks[0].queryValue("app_id"), "210");
    EXPECT_EQ(ids(), shipped());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(manager->isComplete);
    auto first = com::vo::GameVO::I()->emojiArry.get(0).as<CSprite>();
    EXPECT_EQ(first->width(), 96);
}

TEST_F(BiaoqingManagerTest, TheListsVersionGoesIntoTheConfigurationAndTheCheck) {
    std::string list = file("emoji_config.xml");
    // The 10 is the length of the text being replaced, quotes included. If the list no longer
    // holds it, find returns npos and replace throws, so the test cannot go on with an unchanged
    // list.
    list.replace(list.find("update=\"0\""), 10, "update=\"3\"");
    // The temporary stream is closed at the end of this statement, so the new list is on disk
    // before the manager reads it.
    std::ofstream(emoji + "/emoji_config.xml", std::ios::binary) << list;
    check(R"({"ok":0})");
    run();
    EXPECT_EQ(requestsTo("/app_Oskendar/property.php").at(0).queryValue("update"), "3");
    EXPECT_EQ(config().update, 3);
}

TEST_F(BiaoqingManagerTest, APackageWritesOnlyItsPicturesThenLoadsTheList) {
    auto fresh = png(0xFF00FF00);
    // One picture and two entries that must be passed over without refusing the package: a dot
    // file, and a list that must not replace the one on disk.
    offer(zipOf({{"7.png", fresh}, {".x", {1, 2}}, {"emoji_config.xml", {'<', 'x', '/', '>'}}}));
    auto listBefore = file("emoji_config.xml");
    run();
    EXPECT_NE(notes().find("更新新表情"), std::string::npos);
    EXPECT_EQ(file("biaoqing/7.png"), text(fresh));
    EXPECT_FALSE(fs::exists(emoji + "/biaoqing/.x"));
    EXPECT_FALSE(fs::exists(emoji + "/biaoqing/emoji_config.xml"));
    EXPECT_EQ(file("emoji_config.xml"), listBefore);
    EXPECT_EQ(ids(), shipped());
    EXPECT_EQ(completions, 1);
}

TEST_F(BiaoqingManagerTest, APackageWithNothingToWriteLoadsAtOnce) {
    // There is nothing to write here, so a load that waited for a last write to finish would never
    // start.
    offer(zipOf({{".x", {1}}}));
    run();
    EXPECT_EQ(ids(), shipped());
    EXPECT_EQ(completions, 1);
}

TEST_F(BiaoqingManagerTest, AHostilePackageIsRefusedWholeBeforeAnythingIsWritten) {
    auto p = png(0xFF0000FF);
    std::vector<uint8_t> stored = zipOf({{"5.png", p}}, rt::codec::ZipMethod::Stored);
    // A local header takes 30 bytes and the name 5.png another 5, so index 75 is byte 40 of the
    // picture. The entry is stored without compression, so the flipped byte leaves the archive
    // readable and shows up as a checksum mismatch.
    stored[30 + 5 + 40] ^= 0xFF; // a data byte of the stored entry
    std::vector<std::pair<std::string, rt::codec::Bytes>> many;
    // The names run from 0.png to 64.png and the pictures are sound, so the number of entries is
    // the one thing to object to.
    for (int i = 0; i < 65; ++i) many.push_back({std::to_string(i) + ".png", p});
    auto huge = zipOf({{"9.png", p}});
    // The central directory's expanded size of the one entry: 4 GB less one byte.
    std::size_t central = huge.size() - 22 - 46 - 5;
    // central is found by counting back from the end: 22 bytes of end record, then 46 bytes of
    // directory entry plus the 5 of its name. The expanded size is the four bytes starting 24 into
    // that entry.
    for (int i = 0; i < 4; ++i) huge[central + 24 + i] = 0xFF;
    // The field is little-endian, so lowering its first byte gives 0xFFFFFFFE. With all bits set
    // it would be the Zip64 mark for a size held elsewhere, and no longer a size.
    huge[central + 24] = 0xFE;
    auto whole = zipOf({{"9.png", p}});

    struct Case {
        const char* what;
        rt::codec::Bytes zip;
        std::string reason;
    };
    // In many cases a sound 7.png comes before the bad entry. A manager that wrote pictures while
    // still checking would already have replaced that file, and the snapshot would show it.
    std::vector<Case> cases = {
        {"climbs", zipOf({{"7.png", p}, {"../7.png", p}}), "条目名 ../7.png"},
        {"absolute", zipOf({{"7.png", p}, {"/abs/7.png", p}}), "条目名 /abs/7.png"},
        {"sub-folder", zipOf({{"7.png", p}, {"biaoqing/7.png", p}}), "条目名 biaoqing/7.png"},
        {"backslash", zipOf({{"7.png", p}, {"..\\7.png", p}}), "条目名 ..\\7.png"},
        {"long number", zipOf({{"7.png", p}, {"1234.png", p}}), "条目名 1234.png"},
        {"not a number", zipOf({{"7.png", p}, {"a.png", p}}), "条目名 a.png"},
        {"4 GB entry", huge, "zip: "},
        {"65 entries", zipOf(many), "65 entries"},
        {"truncated", rt::codec::Bytes(whole.begin(), whole.begin() + long(whole.size() / 2)), "zip: "},
        {"not a zip", rt::codec::Bytes{'h', 'e', 'l', 'l', 'o'}, "zip: "},
        {"crc", stored, "CRC-32"},
        {"not a png", zipOf({{"7.png", p}, {"5.png", {'n', 'o', 't'}}}), "5.png"},
        // A sound header over broken pixels is found by the decoding after the scan.
        {"broken pixels", zipOf({{"7.png", p}, {"5.png", rt::codec::Bytes(p.begin(), p.begin() + 40)}}), "5.png"},
        {"over 512", zipOf({{"7.png", p}, {"5.png", png(0xFF0000FF, 513)}}), "5.png"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        completions = 0;
        // Loading appends to this shared list, so it is emptied for each case; otherwise the ids
        // of the case before would still be in it.
        com::vo::GameVO::I()->emojiArry = rt::Array();
        log.clear();
        // Covers the whole temporary root and not just the emoji folder, so a file written through
        // a climbing name such as ../7.png is noticed too.
        auto before = snapshot(folders->root);
        offer(c.zip);
        run();
        EXPECT_EQ(snapshot(folders->root), before);
        // Other log lines may be present, so the records are searched for one that starts with the
        // refusal text and also contains this case's reason.
        bool named = false;
        for (const auto& r : log.records())
            if (r.text.rfind("表情包被拒绝: ", 0) == 0 && r.text.find(c.reason) != std::string::npos) named = true;
        EXPECT_TRUE(named) << c.reason;
        // A refused package does not stop the sequence: the pictures already on disk are loaded
        // and completion is reported once.
        EXPECT_EQ(ids(), shipped());
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(BiaoqingManagerTest, APackageAddressOffTheServerIsNotDownloaded) {
    auto zip = zipOf({{"7.png", png(0xFF00FF00)}});
    server.on(kPackage, vindrel::test::Answer{.body = text(zip)});
    const std::string root = server.url("/");
    const std::string path = kPackage.substr(1);
    // Every address differs from the server's root in one part: the host name, the port, the
    // scheme, or a user name before the host. Being able to reach the same server is not enough.
    for (const std::string& url :
         {"http://localhost:" + std::to_string(server.port()) + "/" + path,
          "http://127.0.0.1:" + std::to_string(vindrel::test::ScriptedServer::refusedPort()) + "/" + path,
          "https://127.0.0.1:" + std::to_string(server.port()) + "/" + path, "http://user@" + root.substr(7) + path}) {
        SCOPED_TRACE(url);
        completions = 0;
        check(R"({"ok":1,"update_url":")" + url + R"("})");
        // The check itself succeeds, and the run must still complete from the local files although
        // the address is turned down.
        run();
        EXPECT_EQ(completions, 1);
    }
    // The package was really on offer at this path, so an empty request list means that no
    // download was tried.
    EXPECT_TRUE(requestsTo(kPackage).empty());
    EXPECT_TRUE(log.contains("表情包被拒绝: 地址不在服务器下"));
    EXPECT_NE(file("biaoqing/7.png"), text(zip));
    EXPECT_TRUE(BiaoqingManager::underServerRoot(root + path, root));
    // Host and port agree here, but /x is not below /app/, so the path of the root counts as well.
    EXPECT_FALSE(BiaoqingManager::underServerRoot("http://127.0.0.1:1/x", "http://127.0.0.1:1/app/"));
}

TEST_F(BiaoqingManagerTest, AFailedCheckOrDownloadEndsInTheLocalLoad) {
    struct Case {
        const char* what;
        bool packageFails;
        vindrel::test::Answer answer;
    };
    std::vector<Case> cases = {
        {"check 404", false, {.status = 404, .body = "no"}},
        {"check dropped", false, {.body = R"({"ok":0})", .dropAfter = 2}},
        {"check not json", false, {.body = "<html>"}},
        {"package 404", true, {.status = 404, .body = "no"}},
        {"package dropped", true, {.body = std::string(4000, 'x'), .dropAfter = 100}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        completions = 0;
        com::vo::GameVO::I()->emojiArry = rt::Array();
        // Selects which of the two requests gets the bad answer. For a package failure the check
        // has to succeed first, or the download would never be asked for.
        if (c.packageFails) {
            check(R"({"ok":1,"update_url":")" + server.url(kPackage) + R"("})");
            server.on(kPackage, c.answer);
        } else {
            server.onAct("/app_Oskendar/property.php", "update_emoji", c.answer);
        }
        run();
        EXPECT_EQ(ids(), shipped());
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(BiaoqingManagerTest, AFailedWriteStillCounts) {
    fs::remove(emoji + "/biaoqing/7.png");
    // A folder with the picture's name makes writing that file fail, whatever rights the test runs
    // with.
    fs::create_directories(emoji + "/biaoqing/7.png");
    offer(zipOf({{"7.png", png(0xFF00FF00)}, {"3.png", png(0xFF00FFFF)}}));
    run();
    EXPECT_TRUE(fs::is_directory(emoji + "/biaoqing/7.png"));
    // The write that failed does not hold back the other picture, and the load still starts after
    // both.
    EXPECT_EQ(file("biaoqing/3.png"), text(png(0xFF00FFFF)));
    EXPECT_EQ(completions, 1);
    // One fewer than the 23 in the list, because 7.png is a folder and cannot be loaded as a
    // picture.
    EXPECT_EQ(ids().size(), 22u);
}

TEST_F(BiaoqingManagerTest, AMissingOrBrokenPictureIsSkippedWithALogLine) {
    fs::remove(emoji + "/biaoqing/3.png");
    // The two faults are different: 3.png cannot be opened, while 8.png can be opened but does not
    // decode. Either one is skipped and the remaining 21 pictures keep their order.
    std::ofstream(emoji + "/biaoqing/8.png", std::ios::binary) << "broken";
    check(R"({"ok":0})");
    run();
    auto expected = shipped();
    std::erase(expected, 3);
    std::erase(expected, 8);
    EXPECT_EQ(ids(), expected);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.contains("biaoqing/3.png"));
    EXPECT_TRUE(log.contains("biaoqing/8.png"));
}

TEST_F(BiaoqingManagerTest, AMissingListToastsAtBothReadsAndNeverCompletes) {
    fs::remove(emoji + "/emoji_config.xml");
    check(R"({"ok":0})");
    // Completion is not expected here, so run() waits the shorter time and checks that none
    // arrived.
    run(false);
    EXPECT_EQ(requestsTo("/app_Oskendar/property.php").at(0).queryValue("update"), "0");
    // The list is read once for its version and once for the load, and each failed read shows its
    // own toast. The check is still sent, with version 0.
    EXPECT_EQ(toasts(), (std::vector<std::string>{BiaoqingManager::LIST_MISSING, BiaoqingManager::LIST_MISSING}));
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(manager->isComplete);
}

TEST_F(BiaoqingManagerTest, ASecondLoadAppendsThePicturesAgain) {
    check(R"({"ok":0})");
    run();
    // run() waits for a count above zero, so without this reset the second wait would end at once
    // on the first run's completion.
    completions = 0;
    run();
    // Twice the 23 pictures: the manager does not empty the shared list, so a caller that wants a
    // clean list has to clear it before loading again.
    EXPECT_EQ(ids().size(), 46u);
    EXPECT_EQ(completions, 1);
}

TEST(BiaoqingPackageTest, PictureNames) {
    for (const char* ok : {"1.png", "27.png", "999.png"}) EXPECT_TRUE(BiaoqingPackage::isPictureName(ok)) << ok;
    // Four digits, no digit, a letter, a capital extension and a missing dot are all refused. The
    // names 1.png.exe and 1.pngx show that the whole name has to match and not just its beginning.
    for (const char* no : {"1234.png", ".png", "a.png", "1.PNG", "1.png.exe", "1png", "1.pngx"})
        EXPECT_FALSE(BiaoqingPackage::isPictureName(no)) << no;
}

} // namespace
