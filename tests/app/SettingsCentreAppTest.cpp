// The settings tab of the personal centre in the running app against the local server's fresh
// seed: logged in through the login box as 1001, a new page title and an avatar from the album
// cropped and sent, the logout; then the same under the stand-in's faults of the routes a
// confirm and a logout use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "codec/Image.h"
#include "com/display/ui/login/LoginBox.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/display/ui/pcenter/SetSystem.h"
#include "com/vo/AppVO.h"
#include "com/vo/GameVO.h"
#include "com/vo/GlobalVO.h"
#include "com/vo/UserVO.h"
#include "localserver/Harness.h"
#include "support/AppHarness.h"
#include "support/HandscrollWalk.h"
#include "support/LoginWalk.h"

namespace {

using namespace com::display::ui::pcenter;
using com::display::ui::login::LoginBox;
using com::vo::GameVO;
using com::vo::UserVO;
using vindrel::test::AppHarness;

struct SettingsCentreApp : ::testing::Test {
    template <class T>
    static std::shared_ptr<T> view(AppHarness& h) {
        return vindrel::test::shownView<T>(h);
    }
    static void settle(AppHarness& h) {
        h.settleNetwork();
        h.advance(200);
        h.settleNetwork();
    }
    static void dismissToasts(AppHarness& h) {
        while (h.alert() && h.answerAlert(0)) {
        }
    }
    static void home(AppHarness& h) {
        ASSERT_TRUE(vindrel::test::HandscrollWalk::settledHome(h)) << h.currentScreen();
        dismissToasts(h);
    }
    // A tap at the middle of the object, as a finger would land on it; the path it reached.
    static std::string tapOn(AppHarness& h, const std::shared_ptr<rt::DisplayObject>& d, double thenMs = 50) {
        if (!d) return "<none>";
        std::string path = h.tapCentre(d);
        h.advance(thenMs);
        return path;
    }
    static void fill(AppHarness& h, const std::shared_ptr<rt::TextField>& field, const std::string& text) {
        vindrel::test::LoginWalk::fill(h, field, text);
    }
    struct Member {
        const char* email;
        const char* nickname;
    };
    static constexpr Member k1001{"test@example.com", "小画家"};
    // With a custom background: a confirm without a title sends no page request.
    static constexpr Member k1002{"rainbow@example.com", "彩虹"};

    // The centre from the home's head, the member typed into its login box, the refresh answered.
    static std::shared_ptr<PersonalCenter> loggedIn(AppHarness& h, const Member& who = k1001) {
        EXPECT_TRUE(h.tapName("user_head"));
        EXPECT_TRUE(h.runUntil([&] { return h.currentScreen() == "PersonalCenter"; }, 3000)) << h.currentScreen();
        EXPECT_TRUE(h.runUntil([&] { return view<LoginBox>(h) != nullptr; }, 3000));
        auto box = view<LoginBox>(h);
        if (!box) return nullptr;
        h.advance(500);
        EXPECT_EQ(vindrel::test::LoginWalk::login(h, box, who.email, "123456"), "登录成功");
        dismissToasts(h);
        settle(h);
        auto c = view<PersonalCenter>(h);
        EXPECT_TRUE(c && c->nickname->text() == who.nickname);
        return c;
    }
    // The seventh tab, its avatar downloaded.
    static std::shared_ptr<SetSystem> settings(AppHarness& h, const std::shared_ptr<PersonalCenter>& c) {
        EXPECT_TRUE(h.tapName("b7"));
        h.advance(400);
        auto panel = std::dynamic_pointer_cast<SetSystem>(c->currUI);
        if (!panel) return nullptr;
        EXPECT_TRUE(h.settleUntil([&] { return panel->head->numChildren() > 1; }, 5000)) << "no avatar in head";
        return panel;
    }
    static void putAlbumPicture(AppHarness& h) {
        const std::filesystem::path album = h.folders().root + "/album";
        std::filesystem::create_directories(album);
        // Four coloured quarters, so a crop is plainly not blank.
        rt::codec::Pixels p;
        p.width = 320;
        p.height = 240;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                p.argb.push_back(y < 120 ? (x < 160 ? 0xFFE03030u : 0xFF30B040u) : (x < 160 ? 0xFF3050E0u : 0xFFF0D020u));
        auto png = rt::codec::encodePng(p);
        ASSERT_TRUE(png.ok());
        std::ofstream(album / "pick.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }
    // An album picture through the crop tool's tick into the panel's preview.
    static void chooseAvatar(AppHarness& h, const std::shared_ptr<SetSystem>& panel) {
        putAlbumPicture(h);
        tapOn(h, panel->photo);
        ASSERT_TRUE(h.runUntil([&] { return panel->cutTool() && panel->cutTool()->stage(); }, 2000));
        auto tool = panel->cutTool();
        // One finger moves the picture from the middle of the screen into the window.
        const double panelX = tool->cutoutPanel->x(), panelY = tool->cutoutPanel->y();
        h.drag(1024, 768, 1050, 550, 300);
        EXPECT_NEAR(tool->cutoutPanel->x() - panelX, 26, 1);
        EXPECT_NEAR(tool->cutoutPanel->y() - panelY, -218, 1);
        h.shot("crop_tool", 0, 0, 2048, 1536);
        tapOn(h, tool->btng);
        h.advance(500);
        EXPECT_EQ(tool->parent(), nullptr) << "the tool closed";
        ASSERT_TRUE(panel->headbitmap);
        EXPECT_EQ(panel->headbitmap->bitmapData()->width(), 600);
        EXPECT_EQ(panel->head->getChildAt(panel->head->numChildren() - 1), panel->headbitmap);
    }
    static bool overlayOn() {
        auto clip = GameVO::I()->loadingClip();
        return clip && clip->parent();
    }
    static bool inputOn() {
        auto root = com::vo::AppVO::ROOT;
        return root && root->mouseChildren();
    }
    static std::vector<std::string> routes(AppHarness& h, std::size_t from = 0) {
        return lstest::routesIn(h.serverLog(), from);
    }
    static std::size_t count(const std::vector<std::string>& all, const std::string& route) {
        return std::size_t(std::count(all.begin(), all.end(), route));
    }
    static bool loggedInAs(const Member& who) {
        return com::vo::GlobalVO::I()->configVO.isLoingSussces && UserVO::I()->UserType != 2 &&
               UserVO::I()->nickName == who.nickname;
    }
};

TEST_F(SettingsCentreApp, AMemberRetitlesTheirPageChangesTheAvatarAndLogsOut) {
    AppHarness h;
    home(h);
    auto c = loggedIn(h);
    ASSERT_TRUE(c);
    auto panel = settings(h, c);
    ASSERT_TRUE(panel);
    {
        const auto b = panel->head->getBounds(&h.stage());
        auto head = h.shot("settings_head", b.x, b.y, b.width, b.height);
        EXPECT_GT(head.inkOn(head.pixels.getPixel32(0, 0) & 0xFFFFFF, 24), 0.05) << "the avatar is drawn";
        const auto m = panel->mc->getBounds(&h.stage());
        auto whole = h.shot("settings", m.x, m.y, m.width, m.height);
        EXPECT_GT(whole.inkOn(whole.pixels.getPixel32(2, 2) & 0xFFFFFF, 24), 0.05);
    }

    // A new title: the server keeps it and the centre shows it.
    std::size_t from = routes(h).size();
    fill(h, panel->homepage, "我的画册");
    EXPECT_EQ(panel->homepage->text(), "我的画册");
    tapOn(h, panel->gou, 0);
    EXPECT_TRUE(overlayOn());
    settle(h);
    dismissToasts(h);
    EXPECT_FALSE(overlayOn());
    EXPECT_TRUE(inputOn());
    auto sent = routes(h, from);
    EXPECT_EQ(count(sent, "PR5"), 1u);
    EXPECT_EQ(count(sent, "AC6"), 1u);
    EXPECT_EQ(count(sent, "AC5"), 0u) << "no avatar chosen yet";
    EXPECT_EQ(c->per_page_txt->text(), "我的画册");
    EXPECT_TRUE(h.showsText("我的画册"));
    EXPECT_EQ(panel->homepage->text(), "");

    // An avatar from the album, cropped and confirmed: uploaded, a new address.
    const std::string avatarBefore = UserVO::I()->Avatar;
    chooseAvatar(h, panel);
    from = routes(h).size();
    tapOn(h, panel->gou, 0);
    ASSERT_TRUE(h.settleUntil([&] { return h.alert() != nullptr; }, 8000));
    EXPECT_EQ(h.alert()->message, "修改成功");
    dismissToasts(h);
    settle(h);
    sent = routes(h, from);
    EXPECT_EQ(count(sent, "AC5"), 1u);
    EXPECT_NE(UserVO::I()->Avatar, avatarBefore);
    EXPECT_NE(UserVO::I()->Avatar.find("head/1001_"), std::string::npos) << UserVO::I()->Avatar;
    EXPECT_FALSE(overlayOn());
    EXPECT_EQ(c->per_page_txt->text(), "我的画册") << "the page title is kept";
    EXPECT_GT(c->headButton->numChildren(), 0) << "the centre's head took the new picture";
    {
        // The crop's top: the picture's red and green quarters in the preview.
        const auto b = panel->head->getBounds(&h.stage());
        auto head = h.shot("settings_new_head", b.x, b.y, b.width, b.height);
        EXPECT_GT(head.share(0xE03030, 40), 0.05);
        EXPECT_GT(head.share(0x30B040, 40), 0.05);
    }

    // The logout, answered by script: back on the theme home with a guest account.
    from = routes(h).size();
    h.alerts().script().answerNext(0);
    tapOn(h, panel->exit);
    ASSERT_TRUE(h.settleUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 8000)) << h.currentScreen();
    // The home's own check may ask for a guest too, when it goes out before the centre's guest is answered.
    EXPECT_TRUE(h.settleUntil([&] { return count(routes(h, from), "AC2") >= 1 && !UserVO::I()->nickName.empty(); }, 8000));
    settle(h);
    dismissToasts(h);
    sent = routes(h, from);
    EXPECT_EQ(count(sent, "AC8"), 1u);
    EXPECT_LT(std::find(sent.begin(), sent.end(), "AC8"), std::find(sent.begin(), sent.end(), "AC2"));
    EXPECT_EQ(UserVO::I()->UserType, 2);
    EXPECT_FALSE(UserVO::I()->nickName.empty()) << "the guest's profile";
    EXPECT_NE(UserVO::I()->nickName, "小画家");
    EXPECT_TRUE(com::vo::GlobalVO::I()->configVO.isLoingSussces) << "as a guest";
    EXPECT_FALSE(c->ui) << "the centre was left";
    EXPECT_TRUE(inputOn());
}

TEST_F(SettingsCentreApp, AConfirmOrALogoutThatFailsGivesTheScreenBack) {
    enum Action { ConfirmWithTitle, ConfirmWithoutTitle, Logout };
    struct Row {
        const char* fault;
        const char* route;
        Member who;
        Action action;
    };
    // Without a title 1002's confirm sends no page request: only the overlay's own limit ends it.
    for (const Row row : {Row{"fault:AC6:http500", "AC6", k1002, ConfirmWithoutTitle},
                          Row{"fault:PR5:drop", "PR5", k1001, ConfirmWithTitle},
                          Row{"fault:AC5:nonjson", "AC5", k1002, ConfirmWithoutTitle},
                          Row{"fault:AC8:drop", "AC8", k1001, Logout}}) {
        SCOPED_TRACE(row.fault);
        AppHarness h({.switches = {row.fault}});
        home(h);
        auto c = loggedIn(h, row.who);
        ASSERT_TRUE(c);
        auto panel = settings(h, c);
        ASSERT_TRUE(panel);
        if (row.action != Logout) chooseAvatar(h, panel);
        const std::string avatarBefore = UserVO::I()->Avatar;
        const std::size_t from = routes(h).size();
        if (row.action == Logout) {
            h.alerts().script().answerNext(0);
            tapOn(h, panel->exit);
        } else {
            if (row.action == ConfirmWithTitle) fill(h, panel->homepage, "我的画册");
            tapOn(h, panel->gou, 0);
            EXPECT_TRUE(overlayOn());
        }
        // The app's own limit, on its own clock.
        EXPECT_TRUE(h.runUntil([] { return !overlayOn(); }, GameVO::LOADING_LOCK_MS));
        settle(h);
        dismissToasts(h);
        EXPECT_FALSE(overlayOn());
        EXPECT_TRUE(inputOn());
        const auto sent = routes(h, from);
        EXPECT_GE(count(sent, row.route), 1u);
        EXPECT_EQ(h.currentScreen(), "PersonalCenter");
        EXPECT_TRUE(loggedInAs(row.who));
        if (std::string(row.route) == "AC6") {
            EXPECT_EQ(count(sent, "AC5"), 0u) << "no avatar after a failed edit";
        }
        if (std::string(row.route) != "PR5") {
            EXPECT_EQ(UserVO::I()->Avatar, avatarBefore);
        }
        // The panel takes taps again.
        const std::string path = tapOn(h, panel->homepage);
        EXPECT_NE(path.find("homepage"), std::string::npos) << path;

        ASSERT_TRUE(h.tapName("backbtn"));
        EXPECT_TRUE(h.runUntil([&] { return h.currentScreen() == "UIThemeHome"; }, 3000)) << h.currentScreen();
        settle(h);
    }
}

} // namespace
