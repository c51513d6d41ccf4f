// The hooks a host application uses, seen from the host's side: events on the root.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/vo/AppVO.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "events/EM.h"

using com::vo::AppVO;

namespace {

// Plays the host application: it listens on the root sprite and calls the static hooks of AppVO.
// Progress and speech reach the host as an EM with a name and a data record, while load and save
// send plain events around the shared saveData text. ROOT, STAGE and saveData are static, so SetUp
// and TearDown reset them to keep one test from seeing the state of another. The root starts
// without a parent, which the LOADED test relies on.
struct AppVOTest : ::testing::Test {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(2048, 1536);
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::vector<std::string> heard;

    void SetUp() override {
        AppVO::ROOT = root;
        AppVO::STAGE = stage;
        AppVO::saveData.reset();
    }
    void TearDown() override {
        AppVO::ROOT.reset();
        AppVO::STAGE.reset();
        AppVO::saveData.reset();
    }
    // Keeps the last EM heard on the root in last.
    void listenForEM() {
        root->addEventListener(events::EM::CHECK_EM, rt::Listener([this](rt::Event& e) {
                                   // Copies the event, so its fields can be checked after the
                                   // dispatch has ended. The reference cast would throw if
                                   // something other than an EM arrived under this type.
                                   last = dynamic_cast<events::EM&>(e);
                               }));
    }
    std::optional<events::EM> last;
};

TEST_F(AppVOTest, ProgressSendsAnEMWithBothCounts) {
    listenForEM();
    AppVO::showProgressLoading(5, 10);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->md, "progress");
    EXPECT_EQ(last->data["bytesLoaded"].toNumber(), 5);
    EXPECT_EQ(last->data["bytesTotal"].toNumber(), 10);
}

TEST_F(AppVOTest, SpeechSendsAnEMWithTheRecordingAndTheCallback) {
    listenForEM();
    rt::Array bytes{1, 2, 3};
    rt::Function cb([](const rt::Args&) { return rt::Value(); });
    AppVO::speech(bytes, "zh", 3, cb);
    // Stops the test here if no event came, as reading an empty optional below would be undefined.
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->md, "google");
    EXPECT_TRUE(last->data["data"].asArray().sameAs(bytes));
    EXPECT_EQ(last->data["lang"].toString(), "zh");
    EXPECT_EQ(last->data["maxresults"].toInt(), 3);
    EXPECT_TRUE(last->data["callback"].asFunction() == cb);
}

// The order inside load matters: data_read goes out first, the host fills saveData in its
// listener, and the callback then receives that text.
TEST_F(AppVOTest, LoadHandsOverWhatTheHostSetDuringDataRead) {
    root->addEventListener("data_read", rt::Listener([](rt::Event&) { AppVO::saveData = "from host"; }));
    std::optional<std::string> got;
    AppVO::load([&](const std::optional<std::string>& text) { got = text; });
    EXPECT_EQ(got, "from host");
}

TEST_F(AppVOTest, SaveStoresThenSendsDataSaveThenCallsBack) {
    // The listener records saveData at the moment of the event, which proves the text was stored
    // before data_save was sent.
    root->addEventListener("data_save", rt::Listener([this](rt::Event&) {
                               heard.push_back("data_save:" + AppVO::saveData.value_or("none"));
                           }));
    AppVO::save("x", [this] { heard.push_back("callback"); });
    EXPECT_EQ(heard, (std::vector<std::string>{"data_save:x", "callback"}));
    EXPECT_EQ(AppVO::saveData, "x");
}

// Callers may change the point they get: a and b come from separate calls, so moving a leaves b
// and later reads at the centre, 2048 / 2 and 1536 / 2.
TEST_F(AppVOTest, EachReadOfAFixedPointIsANewPoint) {
    rt::Point a = AppVO::CENTER_POINT();
    rt::Point b = AppVO::CENTER_POINT();
    a.x = 1;
    EXPECT_EQ(a, rt::Point(1, 768));
    EXPECT_EQ(b, rt::Point(1024, 768));
    EXPECT_EQ(AppVO::CENTER_POINT(), rt::Point(1024, 768));
    rt::Point c = AppVO::TOP_LEFT_CORNER_POINT();
    c.offset(5, 5);
    EXPECT_EQ(c, rt::Point(5, 5));
    EXPECT_EQ(AppVO::TOP_LEFT_CORNER_POINT(), rt::Point(0, 0));
}

// The stage as parent does not count as a host. LOADED turns true once the root sits in another
// display object.
TEST_F(AppVOTest, LoadedOnlyWhenAHostHoldsTheRoot) {
    stage->addChild(root);
    EXPECT_FALSE(AppVO::LOADED());
    auto host = std::make_shared<rt::Sprite>();
    stage->addChild(host);
    host->addChild(root);
    EXPECT_TRUE(AppVO::LOADED());
}

// Without a root there is nobody to send events to, yet save still runs its callback, so a caller
// waiting for it goes on.
TEST_F(AppVOTest, HooksWithoutARootDoNothing) {
    AppVO::ROOT.reset();
    bool called = false;
    AppVO::showProgressLoading(1, 2);
    AppVO::save("y", [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(AppVO::LOADED());
}

} // namespace
