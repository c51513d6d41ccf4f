// The facade's stand-in body: start-up on a later frame, the back key, and a board that sends the
// user straight back.
#include <gtest/gtest.h>

#include "device/CommonExtension.h"
#include "display/Keyboard.h"
#include "display/Stage.h"
#include "engine/TVQQuilletViewMain.h"
#include "runtime/Runtime.h"

using engine::TVQQuilletViewMain;

namespace {

struct TVQQuilletViewMainTest : ::testing::Test {
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual, 60};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(1024, 768);
    std::shared_ptr<TVQQuilletViewMain> facade = std::make_shared<TVQQuilletViewMain>();
    std::vector<std::string> events;
    std::vector<int> exits;

    TVQQuilletViewMainTest() {
        rt::CommonExtension::clearRequests();
        rt::CommonExtension::setExitHandler([this](int code) { exits.push_back(code); });
        for (const char* type : {TVQQuilletViewMain::INITCOMPLETE, TVQQuilletViewMain::DRAWBACK,
                                 TVQQuilletViewMain::UPLOADSUCCESS, TVQQuilletViewMain::SAVECOMPLETE,
                                 TVQQuilletViewMain::REQUESTLOGIN, TVQQuilletViewMain::PLAYCOMPLETE})
            facade->addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
    }
    ~TVQQuilletViewMainTest() override {
        rt::CommonExtension::setExitHandler({});
        rt::CommonExtension().setKeepAwake(false);
    }
};

TEST_F(TVQQuilletViewMainTest, InitappRecordsItsSettingsAndIsReadyOnALaterFrameOnce) {
    EXPECT_EQ(TVQQuilletViewMain::instance, facade.get());
    facade->initapp(stage, "210", "1000000210", "2.4.0");
    EXPECT_TRUE(events.empty()) << "never inside the call";
    EXPECT_EQ(facade->stage(), stage);
    EXPECT_EQ(facade->appid(), "210");
    EXPECT_EQ(facade->appleid(), "1000000210");
    EXPECT_EQ(facade->appVersion(), "2.4.0");
    EXPECT_DOUBLE_EQ(facade->scale(), 0.5);
    EXPECT_TRUE(rt::CommonExtension::keepAwake());
    runtime.advance(200);
    EXPECT_EQ(events, (std::vector<std::string>{"INITCOMPLETE"}));
    EXPECT_EQ(facade->getDrawSuccessGlodNumber(), 0);
}

TEST_F(TVQQuilletViewMainTest, ReleasingTheBackKeyExitsAndTheMenuKeyDoesNothing) {
    facade->initapp(stage);
    stage->injectKey(true, rt::Keyboard::MENU);
    stage->injectKey(false, rt::Keyboard::MENU);
    stage->injectKey(true, rt::Keyboard::BACK);
    EXPECT_TRUE(exits.empty()) << "only the release exits";
    stage->injectKey(false, rt::Keyboard::BACK);
    EXPECT_EQ(exits, (std::vector<int>{0}));
}

TEST_F(TVQQuilletViewMainTest, AnOpenedBoardIsLeftOnTheNextFrameUnlessStoppedFirst) {
    facade->initapp(stage);
    runtime.advance(50);
    events.clear();
    facade->startDrawBoard("21", "1254");
    EXPECT_TRUE(events.empty());
    runtime.runFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"DRAWBACK"}));
    facade->startDrawBoard();
    facade->stop();
    facade->startPlayBoard(0, 0, 100, 100, "http://127.0.0.1/none.zrk");
    runtime.advance(200);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TVQQuilletViewMainTest, AFacadeDroppedBeforeItsFrameSendsNothing) {
    int sent = 0;
    {
        auto other = std::make_shared<TVQQuilletViewMain>();
        other->addEventListener(TVQQuilletViewMain::INITCOMPLETE, [&](rt::Event&) { ++sent; });
        other->initapp(stage);
    }
    EXPECT_EQ(TVQQuilletViewMain::instance, nullptr);
    runtime.advance(100);
    EXPECT_EQ(sent, 0);
}

} // namespace
