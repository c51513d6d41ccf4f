/*
 * Drives AneShare against rt::ShareExtension, which keeps a record of the calls made to it and can
 * be given a handler that answers them. SetUp resets that record before it builds the wrapper, so
 * the opening call stands first in it, and listeners gather the types of the result events in
 * events. A test then configures a platform, shares directly or through the menu, and reads the
 * recorded calls back. Answers reach the wrapper when the virtual-clock runtime runs a frame, so
 * message and events are checked after runFrame.
 */
#include "com/AneShare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "device/ShareExtension.h"
#include "runtime/Runtime.h"
#include "ui/Framework.h"
#include "ui/Log.h"

using com::AneShare;

namespace {

class AneShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to precede the construction below: the wrapper opens the service by
        // itself, and tests count on that Open being in the record.
        rt::ShareExtension::reset();
        rt::ui::Framework::log()->clear();
        share = std::make_shared<AneShare>();
        for (const char* type : {AneShare::COMPLETE, AneShare::ERROR, AneShare::CANCEL})
            share->addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
    }
    void TearDown() override { rt::ShareExtension::reset(); }

    // Returns copies in the order of the calls, so a result taken earlier does not change when
    // more calls are recorded.
    std::vector<rt::ShareCall> callsOf(rt::ShareCall::Kind kind) const {
        std::vector<rt::ShareCall> out;
        for (const auto& c : rt::ShareExtension::calls())
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // Configuring 24 is enough for shares on other platforms too: the results test sends to 23, 6
    // and 22 after this one call.
    void configure() { share->setplatformConfig(24, rt::Record{{"app_id", rt::Value("100000000")}}); }
    void answerWith(std::optional<rt::ShareResult> result) {
        // The result is captured by value because the handler outlives this call. Every Share or
        // Menu call gets that same result, while Open and Configure get none.
        rt::ShareExtension::setHandler([result](const rt::ShareCall& c) -> std::optional<rt::ShareResult> {
            if (c.kind != rt::ShareCall::Kind::Share && c.kind != rt::ShareCall::Kind::Menu) return std::nullopt;
            return result;
        });
    }

    // Declared before share, so it is destroyed after it and the wrapper never outlives its
    // runtime.
    rt::Runtime runtime{rt::Runtime::ClockMode::Virtual};
    std::shared_ptr<AneShare> share;
    std::vector<std::string> events;
};

TEST_F(AneShareTest, OpensTheServiceWithTheConfiguredKeyAndStartsEmpty) {
    auto opens = callsOf(rt::ShareCall::Kind::Open);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].appKey, AneShare::applicationKey());
    EXPECT_TRUE(opens[0].statistics);
    // The environment can replace the key, so the literal is compared only when the variable is
    // unset.
    if (!std::getenv("VINDREL_SHARE_APP_KEY")) {
        EXPECT_EQ(AneShare::applicationKey(), "b47c05d19fa6");
    }
    // Before any result the message is the four-letter text "null", not an empty string.
    EXPECT_EQ(share->message(), "null");
    EXPECT_EQ(share->titleUrl, AneShare::siteAddress());
    EXPECT_EQ(share->siteUrl, AneShare::siteAddress());
    EXPECT_FALSE(rt::ui::Framework::log()->contains(AneShare::applicationKey()));
}

TEST_F(AneShareTest, SharesNothingBeforeAPlatformIsConfigured) {
    // With an answer ready, silence below proves that no call went out, not merely that nobody
    // replied.
    answerWith(rt::ShareResult{rt::ShareResult::Kind::Complete, 24, 9, {}});
    share->shareAssignView(24);
    share->showShareMenuHandler();
    runtime.runFrame();
    runtime.runFrame();
    EXPECT_EQ(rt::ShareExtension::calls().size(), 1u) << "only the opening";
    auto lines = rt::ui::Framework::log()->lines();
    // One line for each refused attempt: the direct share and the menu.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[debug] 请先设置setplatformConfig"), 2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(share->message(), "null");
}

TEST_F(AneShareTest, ADirectShareCarriesTheEightContentFields) {
    configure();
    auto configs = callsOf(rt::ShareCall::Kind::Configure);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].platform, 24);
    EXPECT_EQ(configs[0].params.get("app_id").toString(), "100000000");
    share->title = "画卷";
    share->imageUrl = "http://127.0.0.1:1/p.png";
    share->type = 1;
    share->shareAssignView(24);
    auto shares = callsOf(rt::ShareCall::Kind::Share);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].platform, 24);
    // The lists are compared in order, so a field that moves fails the test just as a missing one
    // does.
    EXPECT_EQ(shares[0].params.keys(), (std::vector<std::string>{"title", "titleUrl", "text", "imageUrl", "site",
                                                                 "siteUrl", "description", "type"}));
    EXPECT_EQ(shares[0].params.get("title").toString(), "画卷");
    // The test set neither site nor description; these are the values the wrapper starts with.
    EXPECT_EQ(shares[0].params.get("site").toString(), "xxxxx");
    EXPECT_EQ(shares[0].params.get("description").toString(), "a");
    EXPECT_EQ(shares[0].params.get("type").toInt(), 1);
    EXPECT_TRUE(rt::ui::Framework::log()->contains("platformID::24"));
}

TEST_F(AneShareTest, TheMenuCarriesThePlatformsTheThemeAndTheAnchor) {
    configure();
    share->showShareMenuHandler();
    auto menus = callsOf(rt::ShareCall::Kind::Menu);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].platforms, (std::vector<int>{37, 22, 23, 24, 6}));
    EXPECT_EQ(menus[0].params.get("shareTheme").toString(), "classic");
    // One more than the eight fields of a direct share: shareTheme is added.
    EXPECT_EQ(menus[0].params.size(), 9u);
    // Nothing set type here, so the default 2 goes out, unlike the 1 chosen in the direct share
    // test.
    EXPECT_EQ(menus[0].params.get("type").toInt(), 2);
    EXPECT_EQ(menus[0].x, 500);
    EXPECT_EQ(menus[0].y, 500);
    EXPECT_EQ(menus[0].arrow, 15);
}

TEST_F(AneShareTest, ResultsBecomeAMessageAndAnEvent) {
    using K = rt::ShareResult::Kind;
    // The cases show the message rules: action 9 prints its data as JSON, a result without data
    // still ends in "res=", and a cancel has no res line at all.
    struct Case {
        rt::ShareResult result;
        std::string message;
        std::string event;
    } cases[] = {
        {{K::Complete, 24, 9, {}}, "onComplete\nPlatform=24, action=9\nres=", "完成"},
        {{K::Complete, 23, 9, rt::Value(rt::Record{{"id", rt::Value(7)}})},
         "onComplete\nPlatform=23, action=9\nres={\"id\":7}", "完成"},
        {{K::Error, 6, 9, rt::Value(rt::Record{{"e", rt::Value(1)}})}, "onError\nPlatform=6, action=9\nres={\"e\":1}",
         "错误"},
        {{K::Cancel, 24, 9, {}}, "onCancel\nPlatform=24, action=9", "取消"},
        // Authorisation and user information: tokens and profile data stay out of the message.
        {{K::Complete, 24, 1, rt::Value(rt::Record{{"token", rt::Value("secret-token")}})},
         "onComplete\nPlatform=24, action=1\nres=", "完成"},
        {{K::Error, 22, 8, rt::Value(rt::Record{{"nickname", rt::Value("secret-name")}})},
         "onError\nPlatform=22, action=8\nres=", "错误"},
    };
    configure();
    rt::log::Capture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // One wrapper serves all the cases, so the list is emptied to let each case see exactly
        // its own event.
        events.clear();
        answerWith(c.result);
        share->shareAssignView(c.result.platform);
        EXPECT_TRUE(events.empty()) << "results come on a later frame";
        runtime.runFrame();
        EXPECT_EQ(share->message(), c.message);
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_TRUE(rt::ui::Framework::log()->contains(c.message));
    }
    // Both private values in the cases start with "secret", so one search per log covers the token
    // and the nickname.
    EXPECT_FALSE(rt::ui::Framework::log()->contains("secret"));
    EXPECT_FALSE(capture.contains("secret"));
}

TEST_F(AneShareTest, AResultAfterTheWrapperIsGoneIsDropped) {
    configure();
    answerWith(rt::ShareResult{rt::ShareResult::Kind::Complete, 24, 9, {}});
    share->shareAssignView(24);
    // Drops the fixture's reference between the call and the frame that would deliver its result.
    share.reset();
    EXPECT_NO_THROW(runtime.runFrame());
    EXPECT_TRUE(events.empty());
}

} // namespace
