// The emoji package manager against the local server, headless, in a temporary application folder
// that holds the shipped emoji folder: the good package, the hostile one and the failures.
#include "Harness.h"

#include <map>

#include "com/display/ui/box/comment/BiaoqingManager.h"
#include "com/event/MyEvent.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/GameVO.h"
#include "runtime/Runtime.h"
#include "support/TempFolders.h"

namespace lstest {
namespace {

namespace fs = std::filesystem;
using com::display::ui::box::comment::BiaoqingManager;
using com::util::GlobalConstants;

// Maps each path below the root to its content, so comparing two maps reveals files that were
// added, removed or changed. Folders get a marker, which makes a new empty folder show up too.
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out[e.path().string()] = e.is_regular_file() ? readAll(e.path()) : "<dir>";
    return out;
}

// Members are destroyed in reverse order, so the manager goes before the runtime it was created
// after.
class EmojiPackageFlow : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        const char* assets = std::getenv("VINDREL_ASSETS");
        // A failed ASSERT in SetUp keeps the test body from running, and a null pointer never
        // reaches fs::path below.
        ASSERT_TRUE(assets);
        emoji = fs::path(folders.application) / "com.tavrin/emoji";
        // fs::copy creates the target folder itself but not its missing parents.
        fs::create_directories(emoji.parent_path());
        fs::copy(fs::path(assets) / "com.tavrin/emoji", emoji, fs::copy_options::recursive);
        // The server root and the emoji list are global, so TearDown puts both back for later
        // tests.
        GlobalConstants::setServerRoot(root());
        com::vo::GameVO::I()->emojiArry = rt::Array();
        manager->addEventListener(com::event::MyEvent::EMOJI_COMPLETE, [this](rt::Event&) { ++completions; });
    }
    void TearDown() override {
        GlobalConstants::setServerRoot(GlobalConstants::DEFAULT_SERVER_ROOT);
        com::vo::GameVO::I()->emojiArry = rt::Array();
        ServerTest::TearDown();
    }
    // Waits for the first completion, then runs on for 500 ms so that a second one would be
    // caught. An ASSERT that fails here leaves only this helper, not the calling test.
    void run() {
        manager->loadID(GlobalConstants::FACE_ADDRESS_ZIP);
        ASSERT_TRUE(runtime.runUntil([this] { return completions > 0; }, 60000));
        runtime.advance(500);
        EXPECT_EQ(completions, 1);
        // Whatever happens to the package, 23 emoji must be listed at the end.
        EXPECT_EQ(com::vo::GameVO::I()->emojiArry.size(), 23u);
    }

    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual};
    vindrel::test::TempFolders folders;
    fs::path emoji;
    std::shared_ptr<BiaoqingManager> manager = std::make_shared<BiaoqingManager>();
    int completions = 0;
};

TEST_F(EmojiPackageFlow, TheUpdateWritesItsTwoPictures) {
    server().setSwitch("emoji-update", true);
    // Read before the run, because the update replaces the pictures in place.
    const std::string oldOne = readAll(emoji / "biaoqing/1.png"), oldThree = readAll(emoji / "biaoqing/3.png");
    run();
    EXPECT_NE(readAll(emoji / "biaoqing/1.png"), oldOne);
    EXPECT_NE(readAll(emoji / "biaoqing/3.png"), oldThree);
    EXPECT_FALSE(fs::exists(emoji / "biaoqing/.hidden"));
    EXPECT_FALSE(fs::exists(emoji / "biaoqing/emoji_config.xml"));
}

TEST_F(EmojiPackageFlow, AHostilePackageWritesNothingAnywhere) {
    server().setSwitch("emoji-hostile", true);
    // The snapshot covers the whole temporary folder and not just the emoji. The path at the file
    // system's root lies outside it and is checked separately.
    auto before = tree(folders.root);
    run();
    EXPECT_EQ(tree(folders.root), before);
    EXPECT_FALSE(fs::exists("/vindrel-escape.png"));
    EXPECT_FALSE(fs::exists(fs::path(folders.application) / "escape.png"));
}

TEST_F(EmojiPackageFlow, AFailedCheckOrDownloadStillLoadsTheShippedPictures) {
    for (const char* fault : {"fault:PR10:drop", "fault:download:http404"}) {
        SCOPED_TRACE(fault);
        server().clearSwitches();
        // The download fault needs an update on offer, otherwise the manager would have no package
        // to fetch.
        if (std::string(fault).find("download") != std::string::npos) server().setSwitch("emoji-update", true);
        server().setSwitch(fault, true);
        // The manager and its listener live through both rounds. With the count still at 1, the
        // wait in run would end at once.
        completions = 0;
        com::vo::GameVO::I()->emojiArry = rt::Array();
        auto before = tree(folders.root);
        run();
        EXPECT_EQ(tree(folders.root), before);
    }
}

} // namespace
} // namespace lstest
