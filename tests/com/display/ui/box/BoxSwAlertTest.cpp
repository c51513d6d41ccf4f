// The two alert boxes: the question box's text sizing, its cancel and its logout, and the message
// screen that writes its text as it is.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "com/display/ui/AccountFixture.h"
#include "com/display/ui/box/BoxAlert.h"
#include "com/display/ui/box/BoxSwAlert.h"
#include "display/MouseEvent.h"
#include "ui/SkinLibrary.h"
#include "ui/Skins.h"

namespace accounttest {
namespace {

using com::display::ui::box::BoxAlert;
using com::display::ui::box::BoxSwAlert;

// The child names are the ones the tests reach as members: word_txt with its _txt, ok and cancel.
// In alert_word the text field runs from -100 to 100, so its middle lies on the symbol's own zero
// line, which the sizing test relies on. The box_alert symbol has no cancel button.
const char* const kSkins = R"({ "format": "skin-library/1", "symbols": {
  "alert_btn": { "type": "clip", "frames": [ { "children": [ { "type": "shape", "draw": [ { "fill": "#00A000", "rect": [0, 0, 100, 60] } ] } ] } ] },
  "alert_word": { "type": "sprite", "children": [
    { "name": "_txt", "type": "text", "x": -400, "y": -100, "width": 800, "height": 200, "text": "", "size": 40, "color": "#000000" } ] },
  "box_choice_alert": { "type": "sprite", "children": [
    { "type": "shape", "draw": [ { "fill": "#FFFFFF", "rect": [-500, -300, 1000, 600] } ] },
    { "name": "word_txt", "type": "use", "symbol": "alert_word", "x": 0, "y": -50 },
    { "name": "ok", "type": "use", "symbol": "alert_btn", "x": -200, "y": 150 },
    { "name": "cancel", "type": "use", "symbol": "alert_btn", "x": 100, "y": 150 } ] },
  "box_alert": { "type": "sprite", "children": [
    { "name": "word_txt", "type": "use", "symbol": "alert_word", "x": 1024, "y": 700 },
    { "name": "ok", "type": "use", "symbol": "alert_btn", "x": 974, "y": 1000 } ] }
} })";

// Adds the alert skins and a count of logout events to the account fixture. The skins have to be
// registered before a box is built from them, and TearDown undoes the steps in reverse, ending
// with the base fixture.
class AlertBoxes : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        auto r = rt::ui::SkinLibrary::parse(kSkins, "alerttest.skin.json", "alerttest");
        // A mistake in the skin text ends the test here with the parser's message, before any box
        // is built from it.
        if (!r.ok()) throw std::runtime_error(r.error());
        rt::ui::Skins::add(r.library);
        MyEventDispatcher::I()->addEventListener(MyEvent::EXIT_LOGIN_EVENT, rt::Listener(this, [this](rt::Event&) {
            // The box's state is noted at the moment the event arrives, because the shrink may be
            // over by the time the test looks.
            exitSentWhileClosing = box && box->closing();
            ++exitEvents;
        }, 9));
    }
    void TearDown() override {
        // The callback given here is empty, so the listener is found by its owner and the number
        // 9. Both must match the registration in SetUp.
        MyEventDispatcher::I()->removeEventListener(MyEvent::EXIT_LOGIN_EVENT, rt::Listener(this, {}, 9));
        // Stops any animation a test left running before the box it moves is released.
        rt::tween::Tween::killAll();
        box.reset();
        rt::ui::Skins::remove("alerttest");
        AccountFixture::TearDown();
    }
    // Sends the click to the clip itself, so no stage position or hit test is involved; holder is
    // not placed on a stage here.
    static void tap(const std::shared_ptr<rt::MovieClip>& clip) {
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        clip->dispatchEvent(e);
    }
    void open(const std::string& question) {
        box = rt::ui::build<BoxSwAlert>(BoxSwAlert::SKIN);
        holder->addChild(box);
        box->showBoxEffect(false);
        box->setData(rt::Value(question));
    }

    // Gives the box a parent, so that a null parent() later means the box has removed itself.
    std::shared_ptr<rt::Sprite> holder = std::make_shared<rt::Sprite>();
    std::shared_ptr<BoxSwAlert> box;
    int exitEvents = 0;
    bool exitSentWhileClosing = false;
};

TEST_F(AlertBoxes, TheQuestionFieldFitsItsTextAroundTheSameMiddle) {
    open("是否退出登陆");
    auto field = box->word_txt->_txt;
    // The middle is the value to keep while the height changes. With a text 48 high the field
    // would be 56 high and run from -28 to 28, still around 0.
    const double middle = field->y() + field->height() / 2;
    EXPECT_NEAR(field->height(), field->textHeight() + 8, 1e-9);
    EXPECT_EQ(box->word(), "是否退出登陆");
    const double oneLine = field->height();

    box->setData(rt::Value("第一行\n第二行\n第三行\n第四行"));
    EXPECT_NEAR(field->height(), field->textHeight() + 8, 1e-9);
    // For a line height L the four lines give about 4L + 8 against 2(L + 8) for twice the single
    // line, so this holds for any line higher than 4.
    EXPECT_GT(field->height(), oneLine * 2);
    EXPECT_NEAR(field->y() + field->height() / 2, middle, 0.5);
    EXPECT_NEAR(middle, box->word_txt->middleLine(), 0.5);
}

TEST_F(AlertBoxes, CancelClosesInAThirdOfASecondAndAsksNothing) {
    open("是否退出登陆");
    tap(box->cancel);
    EXPECT_TRUE(box->closing());
    // Still open at 250 ms and gone by 350 ms, which brackets the third of a second from both
    // sides.
    runtime.advance(250);
    EXPECT_NE(box->parent(), nullptr);
    runtime.advance(100);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(exitEvents, 0);
}

TEST_F(AlertBoxes, OkClosesAtOnceAndLogsOutOnlyWhenTheServerAgrees) {
    server.onAct(kAccount, "logout", json(R"({"ok":1,"message":"退出登录成功"})"));
    UserVO::I()->nickName = "小画家";
    config().isLoingSussces = true;
    open("是否退出登陆");
    tap(box->ok);
    // The event arrives during the tap itself, so this shows that OK starts closing the box before
    // it sends the event.
    EXPECT_TRUE(exitSentWhileClosing) << "the box shrinks before the answer";
    EXPECT_EQ(exitEvents, 1);
    EXPECT_EQ(UserVO::I()->nickName, "小画家") << "nothing is reset before the answer";
    // Up to here the server has not answered. This lets the request finish, and the toast, the
    // login flag and the stored code are checked afterwards.
    settle();
    EXPECT_EQ(only(kAccount, "logout").method, "POST");
    EXPECT_EQ(toasts(), std::vector<std::string>{"退出登录成功"});
    EXPECT_FALSE(config().isLoingSussces);
    EXPECT_EQ(storedCode().toString(), Account::LOGGED_OUT);
}

TEST_F(AlertBoxes, ARefusedLogoutKeepsTheProfile) {
    server.onAct(kAccount, "logout", json(refusal("会话已失效")));
    UserVO::I()->nickName = "小画家";
    config().isLoingSussces = true;
    open("是否退出登陆");
    tap(box->ok);
    settle();
    EXPECT_EQ(toasts(), std::vector<std::string>{"会话已失效"});
    // A refusal shows the server's message but changes neither the name nor the login flag, so the
    // user stays logged in.
    EXPECT_EQ(UserVO::I()->nickName, "小画家");
    EXPECT_TRUE(config().isLoingSussces);
}

TEST_F(AlertBoxes, TheMessageScreenWritesItsTextUnresizedAndItsOkDoesNothing) {
    auto screen = rt::ui::build<BoxAlert>(BoxAlert::SKIN);
    auto field = screen->word_txt->_txt;
    // This screen takes a record and reads its message entry, whereas the question box takes the
    // text as a plain value.
    screen->setData(rt::Record{{"message", rt::Value("网络不给力，请稍后再试")}});
    EXPECT_EQ(field->text(), "网络不给力，请稍后再试");
    EXPECT_EQ(field->height(), 200) << "as the skin laid it out";
    EXPECT_EQ(field->y(), -100);
    tap(screen->ok);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(exitEvents, 0);
    screen->destory();
    // The repeated call must find nothing left to release and still leave the screen marked as
    // destroyed.
    screen->destory();
    EXPECT_TRUE(screen->destoryed());

    open("是否退出登陆");
    box->destory();
    box->destory();
    EXPECT_TRUE(box->destoryed());
}

} // namespace
} // namespace accounttest
