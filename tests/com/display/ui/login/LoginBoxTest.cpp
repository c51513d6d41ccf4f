// The login and registration box over its shipped skin against the scripted account service:
// layers, field checks, what the submit buttons send (and refuse to send), the sex choice, the
// terms view with its failures, and the avatar from the album.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/login/LoginBox.h"
#include "com/display/ui/pcenter/SetSystemFixture.h"
#include "core/Utf.h"

namespace settingstest {
namespace {

using com::display::ui::login::LoginBox;

// Each test drives the box through the events a user would cause: a field is touched, given text
// and left, a button is tapped. The fixture opens the box on the login layer, and a test that
// needs another layer opens it itself. Submits change the box at once, while answers arrive only
// when the test lets the runtime run on, so checks placed before settle() see the state between
// request and answer. The results are read from the box's fields, the shared GameVO flags, the
// server's recorded requests and the recorded events and toasts.
const std::string kInfo = "/app_Oskendar/info.php";

// Holds the one box under test and the helpers that act on its fields. The box is built anew for
// each test, so remembered values such as nickStr do not pass from one test to the next.
class LoginBoxTest : public SetSystemFixture {
protected:
    void SetUp() override {
        SetSystemFixture::SetUp();
        // Records the type of the event that hands the theme back, so that timeline() can show its
        // place among the others. The owner and the number 14 are given again in TearDown to take
        // the listener off.
        MyEventDispatcher::I()->addEventListener(MyEvent::BACK_CURR_THEME, rt::Listener(this, [this](rt::Event& e) {
            trace.push_back(e.type());
        }, 14));
        box = rt::ui::build<LoginBox>(LoginBox::SKIN);
        open(3);
    }
    void TearDown() override {
        // The callable is left empty here because owner and number identify the listener. If it
        // stayed on the shared dispatcher, its lambda would write to the trace of a fixture that
        // is gone.
        MyEventDispatcher::I()->removeEventListener(MyEvent::BACK_CURR_THEME, rt::Listener(this, {}, 14));
        // The box may be null when SetUp stopped early. It is cleaned and released before the base
        // fixture takes its own parts down.
        if (box) box->clean();
        box.reset();
        SetSystemFixture::TearDown();
    }
    // The layer number goes in as data first, and initFun then runs on it. Calling it again on an
    // open box is allowed and is how the tests change layers.
    void open(int layer) {
        box->setData(rt::Value(layer));
        box->initFun();
    }
    // A touch, typing, and leaving the field.
    static void type(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
        // The touch has to come before the text, since touching a password field empties it and
        // would wipe text set earlier. Leaving the field is what runs its check or puts in its
        // placeholder, so setText alone leaves the remembered value as it was.
        touch(field);
        field->setText(text);
        leave(field);
    }
    // Only the press is sent, which is enough to start editing. Nothing leaves the field
    // afterwards, so a test can look at it in its emptied state.
    static void touch(const std::shared_ptr<rt::TextField>& field) {
        rt::MouseEvent e(rt::MouseEvent::MOUSE_DOWN);
        field->dispatchEvent(e);
    }
    // The defaults all pass the field checks, for example a password of 8 characters within the
    // accepted 6 to 12. A test can therefore spoil one value and know that the others are not the
    // cause.
    void fillRegistration(const std::string& nick = "新画友", const std::string& mail = "newbie@example.com",
                          const std::string& pwd = "abc12345") {
        type(box->nickName, nick);
        type(box->r_email, mail);
        type(box->r_pass, pwd);
    }
    // Counts whole strings, not bytes: repeat("画", 13) is 13 characters but 39 bytes in UTF-8.
    static std::string repeat(const char* s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }

    std::shared_ptr<LoginBox> box;
};

TEST_F(LoginBoxTest, TheDataShowsOneLayerAndInitFunUnlocks) {
    // Pairs of data and expected layer. Values 1 to 4 show their own layer, while 0 and 5 lie
    // outside the range and show none, which shownLayer() reports as 0.
    const int cases[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 0}, {5, 0}};
    for (const auto& c : cases) {
        // Set before each opening, so that the false below proves this opening released the lock
        // and not an earlier one.
        GameVO::I()->logining = true;
        open(c[0]);
        EXPECT_EQ(box->shownLayer(), c[1]) << "data " << c[0];
        EXPECT_FALSE(GameVO::I()->logining);
    }
    // The last data was 5, so no layer is shown now, yet child 0 stays visible: it does not belong
    // to the layers that are switched.
    auto root = box->contentAs<rt::DisplayObjectContainer>();
    ASSERT_EQ(root->numChildren(), 5);
    EXPECT_TRUE(root->getChildAt(0)->visible());
    EXPECT_FALSE(box->fwxyBackBtn->visible());
}

TEST_F(LoginBoxTest, LayerButtonsClickExceptTheWayBack) {
    const struct {
        std::shared_ptr<rt::MovieClip> LoginBox::*button;
        int layer;
        bool sound;
    } cases[] = {{&LoginBox::register_, 1, true}, {&LoginBox::forget, 2, true}, {&LoginBox::signIn, 3, true},
                 {&LoginBox::subBack, 3, false}};
    for (const auto& c : cases) {
        // Starting from layer 4, which no button here leads to, makes each tap a real change. The
        // sounds are cleared after opening so that only the tap counts.
        open(4);
        sounds->clear();
        tap((*box).*(c.button));
        EXPECT_EQ(box->shownLayer(), c.layer);
        EXPECT_EQ(sounds->playedNames(), c.sound ? std::vector<std::string>{"click"} : std::vector<std::string>{});
    }
}

TEST_F(LoginBoxTest, CancelClosesAndLeavesTheTextsAlone) {
    for (auto button : {box->cancel, box->exitBtn}) {
        trace.clear(), seen.clear();
        // Set directly, without touching or leaving the field, so no check runs and the text can
        // only change through the tap.
        box->email->setText("kept@example.com");
        tap(button);
        // The order matters: the box is hidden before the theme is handed back. The first recorded
        // event must also carry data, which the next check asks for.
        EXPECT_EQ(timeline(), (std::vector<std::string>{MyEvent::HIDE_BOX, MyEvent::BACK_CURR_THEME}));
        EXPECT_FALSE(seen[0].data.isNullish());
        EXPECT_EQ(box->email->text(), "kept@example.com");
    }
}

// Each length rule is tried on both sides of its limits. A password of 5 characters is refused and
// 6 accepted, 12 accepted and 13 refused; a nickname of one character is refused and two accepted.
TEST_F(LoginBoxTest, RegistrationFieldsAreCheckedWhenLeft) {
    const struct {
        std::shared_ptr<rt::TextField> LoginBox::*field;
        std::string text;
        const char* error; // null: accepted
    } cases[] = {
        {&LoginBox::nickName, "画", LoginBox::NICK_ERROR},
        {&LoginBox::nickName, repeat("画", 13), LoginBox::NICK_ERROR},
        {&LoginBox::nickName, "画家", nullptr},
        {&LoginBox::nickName, repeat("a", 12), nullptr},
        {&LoginBox::r_pass, "abcde", LoginBox::PASS_ERROR},
        {&LoginBox::r_pass, repeat("a", 13), LoginBox::PASS_ERROR},
        {&LoginBox::r_pass, "abcdef", nullptr},
        {&LoginBox::r_pass, repeat("a", 12), nullptr},
        {&LoginBox::r_email, "a@b", LoginBox::EMAIL_ERROR},
        {&LoginBox::r_email, "a.b@c.d", nullptr},
        {&LoginBox::r_email, "x_y-z@m.n.o", nullptr},
    };
    open(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto field = (*box).*(c.field);
        type(field, c.text);
        if (c.error) {
            // The error message replaces the typed text in the field itself. For the password this
            // means masking must be turned off, or the message would show as dots.
            EXPECT_EQ(field->text(), c.error);
            EXPECT_EQ(field->textColor(), LoginBox::ERROR_COLOR);
            EXPECT_FALSE(field->displayAsPassword()) << "an error shows in clear";
        } else {
            EXPECT_EQ(field->text(), c.text);
        }
    }
    // The last nickname case above was accepted, so nickStr held twelve letters. A refused value
    // must empty it, otherwise a submit could send the older name while the field shows an error.
    type(box->nickName, "画");
    EXPECT_EQ(box->nickStr, "");
    type(box->nickName, "画家");
    EXPECT_EQ(box->nickStr, "画家");
    type(box->r_email, "a.b@c.d");
    EXPECT_EQ(box->r_emailStr, "a.b@c.d");
    // Touching the password always empties it, and what it remembered.
    type(box->r_pass, "abcdef");
    EXPECT_TRUE(box->hasRegistrationPassword());
    touch(box->r_pass);
    EXPECT_EQ(box->r_pass->text(), "");
    EXPECT_TRUE(box->r_pass->displayAsPassword());
    EXPECT_FALSE(box->hasRegistrationPassword());
    // An address touched again is emptied only when it was not accepted.
    type(box->r_email, "a@b");
    touch(box->r_email);
    EXPECT_EQ(box->r_email->text(), "");
}

// An empty field that is merely left gets its hint in the grey HINT_COLOR. A submit with the field
// missing shows the same words in ERROR_COLOR, so the colour alone tells the two cases apart.
TEST_F(LoginBoxTest, EmptyLoginFieldsGetTheirGreyPlaceholders) {
    type(box->email, "");
    EXPECT_EQ(box->email->text(), LoginBox::EMAIL_HINT);
    EXPECT_EQ(box->email->textColor(), LoginBox::HINT_COLOR);
    type(box->pass, "");
    EXPECT_EQ(box->pass->text(), LoginBox::PASS_HINT);
    EXPECT_EQ(box->pass->textColor(), LoginBox::HINT_COLOR);
    EXPECT_FALSE(box->pass->displayAsPassword());
    touch(box->pass);
    EXPECT_EQ(box->pass->text(), "");
    // The hint had turned masking off to be readable. The touch must turn it on again before any
    // character is typed.
    EXPECT_TRUE(box->pass->displayAsPassword());
    EXPECT_EQ(box->pass->textColor(), LoginBox::EDIT_COLOR);
}

TEST_F(LoginBoxTest, TwoQuickTapsSendOneLoginAndEmptyTheFieldsAtOnce) {
    server.onAct(kAccount, "login", json(refusal("密码错误")));
    type(box->email, "test@example.com");
    type(box->pass, "123456");
    // No time passes between the two taps, so the second meets a login still under way: logining
    // is set and the fields are already empty. Either way it must add no request, which only()
    // confirms below.
    tap(box->loginBtn);
    EXPECT_TRUE(GameVO::I()->logining);
    EXPECT_EQ(box->email->text(), "");
    EXPECT_EQ(box->pass->text(), "");
    EXPECT_EQ(box->emailStr, "");
    EXPECT_EQ(box->passStr, "");
    tap(box->loginBtn);
    settle();
    auto login = only(kAccount, "login");
    EXPECT_EQ(login.formValue("login_name"), "test@example.com");
    // The password goes out as 32 hex digits, not as the six characters typed.
    EXPECT_EQ(login.formValue("login_pwd"), "e10adc3949ba59abbe56e057f20f883e");
    // A refusal must release the lock too, or no further login could be sent. The server's own
    // message becomes the toast.
    EXPECT_FALSE(GameVO::I()->logining);
    EXPECT_EQ(toasts(), std::vector<std::string>{"密码错误"});
}

// Each round fills a whole form with accepted values and then spoils one field, so the refusal can
// be traced to that field. The message is expected in the spoiled field itself.
TEST_F(LoginBoxTest, ASubmitWithAMissingValueSendsNothingAndSaysWhichField) {
    const struct {
        const char* missing;
        std::shared_ptr<rt::TextField> LoginBox::*field;
        const char* shown;
    } cases[] = {{"email", &LoginBox::email, LoginBox::EMAIL_HINT}, {"pass", &LoginBox::pass, LoginBox::PASS_HINT},
                 {"nickName", &LoginBox::nickName, LoginBox::NICK_ERROR},
                 {"r_email", &LoginBox::r_email, LoginBox::EMAIL_ERROR},
                 {"r_pass", &LoginBox::r_pass, LoginBox::PASS_ERROR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // Comparing the member pointers decides which form the round belongs to, and so which
        // submit button is tapped.
        const bool login = c.field == &LoginBox::email || c.field == &LoginBox::pass;
        if (login) {
            type(box->email, "test@example.com");
            type(box->pass, "123456");
        } else {
            fillRegistration();
        }
        auto field = (*box).*(c.field);
        // The nickname and address get values that their checks refuse, while the others are
        // simply left empty.
        type(field, c.field == &LoginBox::nickName ? "画" : c.field == &LoginBox::r_email ? "a@b" : "");
        // Leaving the password empty has already written the error. The touch wipes it again, so
        // the message expected below can only come from the submit.
        if (c.field == &LoginBox::r_pass) touch(field); // emptied, and left untouched
        tap(login ? box->loginBtn : box->ok);
        EXPECT_FALSE(GameVO::I()->logining);
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(field->textColor(), LoginBox::ERROR_COLOR);
        EXPECT_FALSE(field->displayAsPassword());
    }
    // Gives a request that was sent late time to reach the server. The list covers all five
    // rounds, so one stray request in any of them fails the test.
    runtime.advance(200);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LoginBoxTest, ARegistrationSendsTheAcceptedValuesAndTheSex) {
    server.onAct(kAccount, "reg", json(refusal("该邮箱已注册")));
    open(1);
    // The choice starts at 1, and the second button of btnList sets it to 0. The buttons act as a
    // choice and not as switches, so a second tap must not deselect.
    EXPECT_EQ(box->sex, 1) << "no sex tapped";
    ASSERT_EQ(box->btnList.size(), 2u);
    tap(box->btnList[1]);
    EXPECT_EQ(box->sex, 0);
    EXPECT_TRUE(box->btnList[1]->selected());
    tap(box->btnList[1]);
    EXPECT_EQ(box->sex, 0);
    EXPECT_TRUE(box->btnList[1]->selected()) << "the selected one again changes nothing";
    fillRegistration();
    tap(box->ok);
    // The fields are emptied at the tap, before any answer, so the values checked below must have
    // been taken from the box before that.
    EXPECT_EQ(box->nickName->text(), "");
    EXPECT_EQ(box->r_email->text(), "");
    EXPECT_EQ(box->r_pass->text(), "");
    settle();
    auto reg = only(kAccount, "reg");
    EXPECT_EQ(reg.formValue("login_name"), "newbie@example.com");
    EXPECT_EQ(reg.formValue("nick_name"), "新画友");
    EXPECT_EQ(reg.formValue("sex"), "0");
    EXPECT_EQ(reg.formValue("login_pwd").size(), 32u);
    // Both password fields of the request carry the same 32-character value. The typed password
    // must appear neither in the body nor in the notes or the log.
    EXPECT_EQ(reg.formValue("login_pwd"), reg.formValue("login_pwd2"));
    EXPECT_EQ(reg.body.find("abc12345"), std::string::npos);
    EXPECT_EQ(toasts(), std::vector<std::string>{"该邮箱已注册"});
    EXPECT_EQ(box->shownLayer(), 1);
    EXPECT_EQ(notes().find("abc12345"), std::string::npos);
    EXPECT_FALSE(logged("abc12345"));
}

// Unlike login and registration, this form has no field check. The text is set without leaving the
// field, so the tap must read the field itself and not a remembered value.
TEST_F(LoginBoxTest, TheResetSendsTheFieldAsItIs) {
    open(2);
    box->f_email->setText("not an address");
    tap(box->forget_ok);
    settle();
    EXPECT_EQ(only(kAccount, "forget").formValue("reg_name"), "not an address");
}

TEST_F(LoginBoxTest, TheTermsShowInTheirScrollViewAndLeadBackToTheLogin) {
    std::string words;
    // Ten characters repeated 200 times give 2000, a long text for the scroll view.
    for (int i = 0; i < 200; ++i) words += "用户应当遵守本协议。";
    server.on(kInfo, json(R"({"ok":1,"data":")" + words + R"("})"));
    open(1);
    type(box->nickName, "画家");
    tap(box->fuwuxieyi);
    // While the terms load no layer is shown and the box takes no mouse input. Both the scroll
    // view and the input come back with the answer, so cs is the sign to wait for.
    EXPECT_EQ(box->shownLayer(), 0);
    EXPECT_FALSE(box->mouseEnabled());
    EXPECT_TRUE(box->fwxyBackBtn->visible());
    ASSERT_TRUE(runUntil([&] { return box->cs != nullptr; }));
    EXPECT_TRUE(box->mouseEnabled());
    auto r = requestsTo(kInfo);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].method, "POST");
    EXPECT_TRUE(r[0].body.empty());
    EXPECT_EQ(box->cs->x(), 124);
    EXPECT_EQ(box->cs->y(), 101);
    ASSERT_NE(box->xiemsg, nullptr);
    auto title = std::dynamic_pointer_cast<rt::TextField>(box->xiemsg->getChildByName("_txt1"));
    EXPECT_EQ(title->text(), LoginBox::TERMS_TITLE);
    EXPECT_NEAR(title->x(), 436.65, 1e-9);
    EXPECT_NEAR(title->y(), 28.4, 1e-9);
    auto body = std::dynamic_pointer_cast<rt::TextField>(box->xiemsg1->getChildByName("_txt1"));
    EXPECT_EQ(body->text(), words);
    EXPECT_EQ(body->defaultTextFormat().size.value_or(0), 32);
    EXPECT_EQ(body->width(), 822);
    // The text field is as tall as its text, so nothing is cut off and the scroll view can reach
    // the last line.
    EXPECT_NEAR(body->height(), body->textHeight(), 1e-6);

    tap(box->fwxyBackBtn);
    // The way back leads to the login, although the terms were opened from the registration. The
    // scroll view is dropped, so the next opening has to load it again.
    EXPECT_EQ(box->shownLayer(), 3);
    EXPECT_FALSE(box->fwxyBackBtn->visible());
    EXPECT_EQ(box->cs, nullptr);
    EXPECT_EQ(box->nickName->text(), "画家") << "the hidden registration keeps its texts";
}

TEST_F(LoginBoxTest, AFailedOrFrozenTermsRequestBringsTheRegistrationBack) {
    const struct {
        const char* name;
        Answer answer;
        // Zero means the answer itself ends the request; otherwise it is the time after which the
        // box gives up.
        double advanceMs;
    } cases[] = {{"I/O error", Answer{.status = 500, .body = "x"}, 0},
                 {"frozen", Answer{.body = "{}", .delayMs = 3000}, LoginBox::TERMS_TIMEOUT_MS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.on(kInfo, c.answer);
        open(1);
        tap(box->fuwuxieyi);
        EXPECT_FALSE(box->mouseEnabled());
        if (c.advanceMs > 0) {
            // Ten milliseconds before the limit the box must still be locked. The next 20 take it
            // ten past the limit.
            runtime.advance(c.advanceMs - 10);
            EXPECT_FALSE(box->mouseEnabled());
            runtime.advance(20);
        }
        ASSERT_TRUE(runUntil([&] { return box->mouseEnabled(); }));
        EXPECT_EQ(box->shownLayer(), 1);
        EXPECT_FALSE(box->termsLoading());
        EXPECT_EQ(box->cs, nullptr);
    }
}

TEST_F(LoginBoxTest, ACroppedPhotoTakesTheHeadsPlace) {
    open(1);
    // Measured before any photo is put in, since the picture has to be scaled to this size.
    const double w = box->head->width(), h = box->head->height();
    putAlbumPicture();
    for (int round = 0; round < 2; ++round) {
        auto earlier = box->headbitmap;
        // In the second round the cutting tool of the first may still be there, so the wait below
        // asks for a different one and not just for any.
        auto before = box->cutTool();
        tap(box->xcBtn);
        ASSERT_TRUE(runUntil([&] { return box->cutTool() && box->cutTool() != before; }, 1000));
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        box->cutTool()->btng->dispatchEvent(e);
        runtime.advance(500);
        ASSERT_NE(box->headbitmap, nullptr);
        // The bitmap keeps its 600 by 500 pixels; only its display size is fitted to the head.
        EXPECT_EQ(box->headbitmap->bitmapData()->width(), 600);
        EXPECT_EQ(box->headbitmap->bitmapData()->height(), 500);
        EXPECT_NEAR(box->headbitmap->width(), w, 1e-6);
        EXPECT_NEAR(box->headbitmap->height(), h, 1e-6);
        EXPECT_EQ(box->headbitmap->parent(), box->head);
        // Null in the first round. In the second, the pointer held here keeps the old bitmap
        // reachable, so its pixels can be asked whether they were freed.
        if (earlier) {
            EXPECT_TRUE(earlier->bitmapData()->disposed()) << "the old picture is freed";
        }
    }
}

TEST_F(LoginBoxTest, NoCameraOrNoAlbumPrintsALineOnly) {
    // A picture is in the album, so an empty album cannot be why nothing opens.
    putAlbumPicture();
    rt::CameraRoll::setSupported(false, false);
    const struct {
        std::shared_ptr<rt::InteractiveObject> button;
        const char* line;
    } cases[] = {{box->pzBtn, LoginBox::NO_CAMERA}, {box->xcBtn, LoginBox::NO_ALBUM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        tap(c.button);
        EXPECT_NE(notes().find(c.line), std::string::npos);
        // Time for a camera or cutting tool that opens late to show up before the checks for null.
        runtime.advance(500);
        EXPECT_EQ(box->camera, nullptr);
        EXPECT_EQ(box->cutTool(), nullptr);
    }
}

} // namespace
} // namespace settingstest
