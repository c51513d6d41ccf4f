// The settings panel: its making and tear-down, the password checks, the forms of a confirm as
// the server receives them, the avatar from the album through the crop tool, the backgrounds and
// the logout question.
#include "com/display/ui/pcenter/SetSystemFixture.h"

#include <algorithm>

#include "com/manager/DrawManager_w.h"
#include "com/vo/GameVO.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Matrix.h"
#include "ui/Framework.h"

namespace settingstest {
namespace {

using com::manager::DrawManager_w;

class SetSystemTest : public SetSystemFixture {};

TEST_F(SetSystemTest, MakingPlacesTheClipAndCleanTakesEverythingAway) {
    make();
    EXPECT_NEAR(clip->x(), 442.1, 1e-9);
    EXPECT_NEAR(clip->y(), 160.4, 1e-9);
    // The avatar is cut to shape by a mask, which clean has to take off again, as checked below.
    EXPECT_EQ(panel->head->mask(), panel->nameqite);
    for (const auto& field : {panel->oldPass, panel->newPass, panel->newPass1}) {
        EXPECT_TRUE(field->displayAsPassword());
        EXPECT_EQ(field->maxChars(), 20);
        EXPECT_EQ(field->text(), "");
    }
    EXPECT_EQ(panel->homepage->maxChars(), 20);
    for (const auto& hint : {panel->_o1, panel->_o2, panel->_o3}) EXPECT_FALSE(hint->mouseEnabled());
    // o2 keeps the hint's first text and colour. The panel restores them after a message has
    // replaced the hint.
    EXPECT_EQ(panel->o2.color, 0x999999u);

    chooseAvatar();
    ASSERT_NE(panel->headbitmap, nullptr);
    // clean sets headbitmap to null, so the test holds the preview itself to see that it also left
    // the display list.
    auto preview = panel->headbitmap;
    panel->clean();
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(panel->head->mask(), nullptr);
    EXPECT_EQ(preview->parent(), nullptr);
    EXPECT_EQ(panel->headbitmap, nullptr);
    EXPECT_EQ(panel->camera, nullptr);
}

// Leaving a field checks it: a bad value is cleared and its hint turns into a red message.
TEST_F(SetSystemTest, ThePasswordFieldsAreCheckedWhenLeft) {
    make();
    struct Row {
        std::string typed;
        bool message;
    };
    // The rows stand on both sides of the limits: 5 and 13 characters are refused, 6 and 12
    // accepted, and an empty field is refused as too short. The field itself takes up to 20, so 13
    // can really be typed.
    for (const Row& row : {Row{"12345", true}, Row{"123456", false}, Row{"123456789012", false},
                           Row{"1234567890123", true}, Row{"", true}}) {
        SCOPED_TRACE(row.typed);
        // The hint gets its first text and colour back for each row; otherwise the message of one
        // row would still stand in the next and hide a missing or false one.
        panel->_o2->setText(panel->o2.text);
        panel->_o2->setTextColor(panel->o2.color);
        panel->newPass->setText(row.typed);
        leave(panel->newPass);
        EXPECT_EQ(panel->_o2->text(), row.message ? SetSystem::PASS_LENGTH : panel->o2.text);
        EXPECT_EQ(panel->_o2->textColor(), row.message ? 0xFF0000u : panel->o2.color);
        EXPECT_EQ(panel->newPass->text(), row.message ? "" : row.typed);
    }
    panel->newPass->setText("123456");
    // Same length and different only in the last character, so the message can come only from the
    // comparison.
    panel->newPass1->setText("123457");
    leave(panel->newPass1);
    EXPECT_EQ(panel->_o3->text(), SetSystem::PASS_DIFFERENT);
    EXPECT_EQ(panel->_o3->textColor(), 0xFF0000u);
    EXPECT_EQ(panel->newPass1->text(), "");
    // A tap on the field hides the message so that the user can type again.
    tap(panel->newPass1);
    EXPECT_FALSE(panel->_o3->visible());

    // The mismatch has already emptied newPass1, so clearing newPass leaves two equal, empty
    // fields, and the hint must keep its text.
    panel->_o3->setText(panel->o3.text);
    panel->newPass->setText("");
    leave(panel->newPass1);
    EXPECT_EQ(panel->_o3->text(), panel->o3.text) << "two empty fields agree";

    panel->homepage->setText("我的画册");
    panel->_nickname->setText("新名字");
    // A tap empties the title and the name, so typing starts afresh.
    tap(panel->homepage);
    tap(panel->_nickname);
    EXPECT_EQ(panel->homepage->text(), "");
    EXPECT_EQ(panel->_nickname->text(), "");
    
}

TEST_F(SetSystemTest, AConfirmSendsWhatWasTyped) {
    // Both answers are scripted because one confirm may cause two requests: one for the page and
    // one for the account.
    server.onAct(kProperty, "custom_page", json(R"({"ok":1,"message":""})"));
    server.onAct(kAccount, "edit", json(accountAnswer("修改成功", "c0de")));
    handToAccount = true;
    struct Row {
        std::string title;
        int customSkin;
        bool passwords;
        std::vector<std::pair<std::string, std::string>> page; // empty: no page request
        std::vector<std::pair<std::string, std::string>> edit;
    };
    // The digest expected for the typed 123456: all three password fields go out hashed and not as
    // typed.
    const std::string md5 = "e10adc3949ba59abbe56e057f20f883e";
    // The rows cover when a page request is sent. A title with skin 1 sends both values, no title
    // with skin 0 sends the skin alone, and no title with skin 1 sends no page request. The
    // account edit goes out each time, with the current name when none was typed.
    const std::vector<Row> rows = {
        {"我的画册", 1, false, {{"page_title", "我的画册"}, {"use_custom_skin", "1"}}, {{"nick_name", "小画家"}}},
        {"", 0, false, {{"use_custom_skin", "0"}}, {{"nick_name", "小画家"}}},
        {"", 1, true, {}, {{"nick_name", "新名字"}, {"old_pwd", md5}, {"pwd", md5}, {"pwd2", md5}}},
    };
    make();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title + "/" + std::to_string(row.customSkin));
        // All rows share one server log, so since looks only at entries after this point and keeps
        // those of the given path.
        const std::size_t before = server.requests().size();
        auto since = [&](const std::string& path) {
            std::vector<vindrel::test::RecordedRequest> out;
            auto all = server.requests();
            for (std::size_t i = before; i < all.size(); ++i)
                if (all[i].path == path) out.push_back(all[i]);
            return out;
        };
        UserVO::I()->UseCustomSkin = row.customSkin;
        // Reset for each row, so that the name sent when the field is empty is known and not left
        // over from an earlier answer.
        UserVO::I()->nickName = "小画家";
        panel->homepage->setText(row.title);
        if (row.passwords) {
            panel->_nickname->setText("新名字");
            for (const auto& f : {panel->oldPass, panel->newPass, panel->newPass1}) f->setText("123456");
        }
        tap(panel->gou);
        // Checked before settle, as the loading timer has to start with the tap and not with the
        // answer.
        EXPECT_TRUE(GameVO::I()->loadingTimer()->running());
        settle();
        auto pages = since(kProperty);
        ASSERT_EQ(pages.size(), row.page.empty() ? 0u : 1u);
        for (const auto& [k, v] : row.page) EXPECT_EQ(pages[0].formValue(k), v) << k;
        // The title has a value in the request exactly when one was typed; the second row sends
        // the skin choice without it.
        if (!row.page.empty()) {
            EXPECT_EQ(pages[0].formValue("page_title").empty(), row.title.empty());
        }
        auto edits = since(kAccount);
        ASSERT_EQ(edits.size(), 1u);
        auto edit = edits[0];
        for (const auto& [k, v] : row.edit) EXPECT_EQ(edit.formValue(k), v) << k;
        if (!row.passwords) {
            for (const char* k : {"old_pwd", "pwd", "pwd2"}) EXPECT_EQ(edit.formValue(k), "") << k;
        }
        // An empty title is stored as well: after the third row PageStr is empty although no page
        // request was made.
        EXPECT_EQ(UserVO::I()->PageStr, row.title);
        // After a confirm all five fields are empty and the hints are back in their first text and
        // colour, ready for the next row.
        for (const auto& f : {panel->homepage, panel->_nickname, panel->oldPass, panel->newPass, panel->newPass1})
            EXPECT_EQ(f->text(), "");
        EXPECT_EQ(panel->_o1->text(), panel->o1.text);
        EXPECT_EQ(panel->_o3->textColor(), panel->o3.color);
    }
    ASSERT_EQ(forms.size(), 3u);
    auto keys = forms[0].asRecord().keys();
    // The keys are sorted because only the set of them matters and not their order in the record.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"avatar", "nickStr", "old_pwd", "pageStr", "pwd", "pwd2"}));
}

TEST_F(SetSystemTest, AnAvatarFromTheAlbumIsCroppedShownAndSentWithEveryConfirm) {
    server.onAct(kAccount, "edit", json(accountAnswer("修改成功", "c0de")));
    // A general answer for the account path beside the one for edit: the avatar goes up in a
    // request of its own, told apart below by its avatar=binary query.
    server.on(kAccount, json(R"({"ok":1,"message":"","data":{"avatar":"http://127.0.0.1:1/h/1001_2.png"}})"));
    handToAccount = true;
    make();
    const int artChildren = panel->head->numChildren();
    ASSERT_GE(artChildren, 1);
    // Measured before a preview is added, since the preview must fill exactly this area and could
    // itself change the size.
    const double w = panel->head->width(), h = panel->head->height();

    chooseAvatar(false);
    EXPECT_EQ(panel->headbitmap, nullptr) << "the cross leaves the preview";
    EXPECT_EQ(panel->head->numChildren(), artChildren);

    // chooseAvatar waits for a tool other than the cancelled one, so this second choice really
    // goes through a new crop.
    chooseAvatar();
    ASSERT_NE(panel->headbitmap, nullptr);
    EXPECT_EQ(panel->head->numChildren(), 2);
    EXPECT_EQ(panel->head->getChildAt(1), panel->headbitmap);
    // The crop has its own fixed size of 600 x 500; only its display is scaled to the size
    // measured above.
    EXPECT_EQ(panel->headbitmap->bitmapData()->width(), 600);
    EXPECT_EQ(panel->headbitmap->bitmapData()->height(), 500);
    EXPECT_NEAR(panel->headbitmap->width(), w, 1e-6);
    EXPECT_NEAR(panel->headbitmap->height(), h, 1e-6);

    // The uploads add up, one after the first confirm and two after the second, so the chosen
    // picture stays with the panel and is sent again without a new choice.
    for (int confirm = 1; confirm <= 2; ++confirm) {
        tap(panel->gou);
        settle();
        std::vector<vindrel::test::RecordedRequest> uploads;
        for (auto& r : requestsTo(kAccount))
            if (r.queryValue("avatar") == "binary") uploads.push_back(r);
        ASSERT_EQ(uploads.size(), std::size_t(confirm));
        const std::string& body = uploads.back().body;
        // The body is the bare PNG with no form around it, so it is decoded whole and must still
        // measure 600 x 500.
        auto png = rt::codec::decodeImage(rt::codec::ByteView(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        ASSERT_TRUE(png.ok());
        EXPECT_EQ(png->width, 600);
        EXPECT_EQ(png->height, 500);
    }
}

TEST_F(SetSystemTest, NoCameraOrNoAlbumPrintsALineAndMakesNothing) {
    make();
    // The album does hold a picture, so the missing crop tool below is due to the unsupported
    // album and not to an empty folder.
    putAlbumPicture();
    rt::CameraRoll::setSupported(false, false);
    const struct {
        std::shared_ptr<rt::InteractiveObject> button;
        const char* line;
    } cases[] = {{panel->paizhao, "没有摄像头!."}, {panel->photo, "山寨手机根本就没有相册!."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        tap(c.button);
        EXPECT_NE(notes().find(c.line), std::string::npos);
        // Frames in which a tool that opens late would appear.
        runtime.advance(500);
        EXPECT_EQ(panel->camera, nullptr);
        EXPECT_EQ(panel->cutTool(), nullptr);
    }
}

TEST_F(SetSystemTest, TheDefaultBackgroundTakesTheCustomOneAway) {
    UserVO::I()->UseCustomSkin = 1;
    UserVO::I()->CustomSkinImg = "http://127.0.0.1:1/skin/1001.png";
    // The cache is filled by hand, so nothing has to be fetched and the removal of the entry can
    // be seen at the end.
    rt::ui::Framework::cache().put(*UserVO::I()->CustomSkinImg, std::make_shared<rt::BitmapData>(4, 4));
    bg->addChild(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(4, 4)));
    // With the shape from SetUp there are now three children. The button must take away both
    // pictures and not just the top one, leaving one child.
    bg->addChild(std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(4, 4)));
    make();
    tap(panel->defaultBG);
    EXPECT_EQ(bg->numChildren(), 1);
    EXPECT_EQ(UserVO::I()->UseCustomSkin, 0);
    EXPECT_FALSE(rt::ui::Framework::cache().has(*UserVO::I()->CustomSkinImg));
}

TEST_F(SetSystemTest, TheLogoutWaitsForTheUsersAnswer) {
    server.onAct(kAccount, "logout", json(R"({"ok":1,"message":"退出登录成功"})"));
    config().isLoingSussces = true;
    make();
    // Answer 1 declines and answer 0 agrees; the answer is scripted before the tap that brings up
    // the question.
    alerts.script().answerNext(1);
    tap(panel->exit);
    runtime.advance(100);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(exits, 0);

    alerts.script().answerNext(0);
    tap(panel->exit);
    // Stops as soon as the exit event is out and before settle handles the answer, so the next
    // check sees the state in between, with the name still there.
    ASSERT_TRUE(runUntil([&] { return exits == 1; }, 2000));
    EXPECT_EQ(UserVO::I()->nickName, "小画家") << "kept until the server agrees";
    settle();
    EXPECT_EQ(only(kAccount, "logout").method, "POST");
    EXPECT_FALSE(config().isLoingSussces);
    EXPECT_EQ(storedCode().toString(), Account::LOGGED_OUT);
}

TEST_F(SetSystemTest, ACleanBetweenTheUploadAndTheRefreshLeavesTheAnswersNothingToTouch) {
    server.on(kProperty, json(R"({"ok":1,"message":"","data":{"custom_skin_img":"http://127.0.0.1:1/s.png"}})"));
    make();
    tap(panel->customBtn);
    // The tap on the custom button is what starts the listening, and the upload event ends it, so
    // one tap serves one upload.
    EXPECT_TRUE(MyEventDispatcher::I()->hasEventListener(DrawManager_w::DAWR_SUCCESUP_LOAD));
    MyEvent uploaded(DrawManager_w::DAWR_SUCCESUP_LOAD);
    MyEventDispatcher::I()->dispatchEvent(uploaded);
    EXPECT_FALSE(MyEventDispatcher::I()->hasEventListener(DrawManager_w::DAWR_SUCCESUP_LOAD));
    panel->clean();
    // The last reference held here is dropped while the refresh is still under way. Its answer and
    // the REFRESH_COMPLETE sent below then arrive without a panel, and the background must keep
    // its one child.
    panel.reset();
    settle();
    MyEvent refreshed(Account::REFRESH_COMPLETE);
    MyEventDispatcher::I()->dispatchEvent(refreshed);
    EXPECT_EQ(bg->numChildren(), 1);
}

} // namespace
} // namespace settingstest

namespace settingstest {
namespace {

// The shipped art as the user sees it; VINDREL_SHOT_DIR keeps the pictures for a look.
TEST_F(SetSystemTest, TheShippedPanelAndBoxesDrawTheirArt) {
    make();
    struct Shot {
        const char* name;
        std::shared_ptr<rt::DisplayObject> view;
        double x, y;
    };
    auto choice = rt::ui::Skins::create("comp:box_choice_alert");
    auto tool = std::make_shared<com::display::ui::pcenter::SetSystemUtil::CutPhotoComponent>();
    // Takes the test art away, so that the crop tool made next is built from the shipped skin.
    rt::ui::Skins::remove("croptest");
    auto shippedTool = std::make_shared<com::display::ui::pcenter::SetSystemUtil::CutPhotoComponent>();
    // The choice box is drawn with an offset of 1024, 768, the middle of the 2048 x 1536 picture;
    // the others are drawn from the corner.
    for (const Shot& shot : {Shot{"ui_set", content, 0, 0}, Shot{"box_alert", rt::ui::Skins::create("comp:box_alert"), 0, 0},
                             Shot{"box_choice_alert", choice, 1024, 768}, Shot{"crop", shippedTool, 0, 0}}) {
        SCOPED_TRACE(shot.name);
        ASSERT_NE(shot.view, nullptr);
        rt::BitmapData picture(2048, 1536, true, 0xFFFFFFFF);
        picture.draw(*shot.view, rt::Matrix(1, 0, 0, 1, shot.x, shot.y));
        // Finds the area of all pixels that are not plain white. The picture starts out white, so
        // a width of 0 means that nothing was drawn.
        EXPECT_GT(picture.getColorBoundsRect(0xFFFFFFFF, 0xFFFFFFFF, false).width, 0) << "not blank";
        // Files are written only when the variable is set; a normal run leaves none.
        if (const char* dir = std::getenv("VINDREL_SHOT_DIR")) {
            rt::codec::Pixels p(2048, 1536);
            p.argb = picture.getVector(picture.rect());
            auto png = rt::codec::encodePng(p);
            ASSERT_TRUE(png.ok());
            std::ofstream(std::string(dir) + "/" + shot.name + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
        }
    }
    // Puts the test art back, because TearDown removes it and expects to find it installed.
    croptest::installCropSkins();
}

} // namespace
} // namespace settingstest
