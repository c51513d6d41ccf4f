// The comments of drawing 1254 in the running app against the local server: the comment dialog
// opened over the handscroll screen of "春天的故事" as its big card opens it, what it sends, how it
// stands the server's faults, and the older comment box shown through the bus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LocalServer.h"
#include "com/display/ui/box/comment/BoxComment.h"
#include "com/display/ui/dialog/PinglunDialog.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "com/manager/AniEffectManager.h"
#include "com/manager/BoxManager.h"
#include "com/vo/GameVO.h"
#include "support/AppHarness.h"
#include "support/HandscrollWalk.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace {

using com::display::ui::box::comment::BoxComment;
using com::display::ui::dialog::PinglunDialog;
using com::event::MyEvent;
using tavrin::framework::manager::Tavrin_Load;
using vindrel::test::AppHarness;
using vindrel::test::HandscrollWalk;

// A copy of the application folder for the app's own writes (the emoji package goes into it);
// the copy is what the harness runs on while this lives.
struct AppFolderCopy {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // copies.
    std::filesystem::path dir;
    std::string before;
    // Tells a variable that was unset from one that was set to an empty text, so the destructor
    // knows whether to restore or to unset it.
    bool had = false;
    AppFolderCopy() {
        namespace fs = std::filesystem;
        const char* shipped = std::getenv("VINDREL_ASSETS");
        had = shipped != nullptr;
        if (had) before = shipped;
        // The source is read from the environment before setenv points the variable at the copy.
        // Without VINDREL_ASSETS, VINDREL_SOURCE_DIR has to be set, as the path is built from it
        // directly.
        const fs::path from = had ? fs::path(shipped) : fs::path(std::getenv("VINDREL_SOURCE_DIR")) / "assets";
        dir = fs::temp_directory_path() / ("vindrel-app-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by an earlier run may carry this name;
        // its files must not mix with the new copy.
        fs::remove_all(dir);
        fs::copy(from, dir, fs::copy_options::recursive);
        ::setenv("VINDREL_ASSETS", dir.c_str(), 1);
    }
    ~AppFolderCopy() {
        if (had)
            ::setenv("VINDREL_ASSETS", before.c_str(), 1);
        else
            ::unsetenv("VINDREL_ASSETS");
        // With an error code a failed removal is passed over. The throwing form would end the
        // program, as an exception may not leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

struct CommentApp : ::testing::Test {
    // The requests the server logged for one route, with their form fields.
    static std::vector<nlohmann::json> logged(AppHarness& h, const std::string& route) {
        std::vector<nlohmann::json> out;
        std::istringstream in(h.serverLog());
        for (std::string line; std::getline(in, line);) {
            // The log is one JSON object to a line. Parsing without exceptions turns a broken line
            // into a value that is no object, so it is skipped. The log's order is kept, which
            // lets the tests speak of the second CM4 as index 1.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("route", "") == route) out.push_back(j);
        }
        return out;
    }
    static std::string field(const nlohmann::json& entry, const std::string& name) {
        if (!entry.contains("form")) return "";
        // The form may be logged as a list of pairs or as one object, and both are read.
        // [["emoji_id","12"]] and {"emoji_id":"12"} each give "12" for emoji_id; an absent form or
        // field gives an empty text.
        for (const auto& pair : entry["form"])
            if (pair.is_array() && pair.size() == 2 && pair[0] == name) return pair[1].get<std::string>();
        if (entry["form"].is_object() && entry["form"].contains(name)) return entry["form"][name].get<std::string>();
        return "";
    }
    static std::shared_ptr<PinglunDialog> openDialog(AppHarness& h) {
        auto dialog = std::make_shared<PinglunDialog>(1254);
        // Nothing is checked here, since the dialog is also opened under faults, where it stays
        // empty. A fault for its list has to be switched on before this call.
        com::manager::BoxManager::I()->container->addChild(dialog);
        h.waitForNetwork(8000);
        h.advance(50);
        return dialog;
    }
    static void closeDialog(AppHarness& h, const std::shared_ptr<PinglunDialog>& dialog) {
        dialog->close("close");
        h.advance(50);
    }
    // Dismisses what was toasted and frees the latch for the next notice.
    static std::string dismiss(AppHarness& h) {
        std::string message;
        // The message is copied before the alert is answered, and the pointer is not used
        // afterwards. With no alert the result is empty, so comparing it with a message also
        // proves that one was shown.
        if (auto* a = h.alert()) {
            message = a->message;
            h.answerAlert(0);
        }
        com::vo::GameVO::I()->tiping = false;
        return message;
    }
    static void send(AppHarness& h, const std::shared_ptr<PinglunDialog>& dialog, const std::string& text) {
        // The text is typed into whatever the field already holds, so an empty text sends the
        // field's present content. The tests use this after setText() and to send a returned text
        // once more.
        dialog->text->focus();
        h.type(text);
        h.tapCentre(dialog->sendBtn);
        h.waitForNetwork(8000);
        h.advance(50);
        // The first wait covers the sending, this one the list that is read again after it.
        h.waitForNetwork(8000);
    }
};

TEST_F(CommentApp, TheDialogOfTheLastLinkReadsSendsAndStandsTheFaults) {
    // The copy has to be declared before the harness. Locals are destroyed in reverse order, so
    // the app is gone before its folder is removed and the variable put back.
    AppFolderCopy folder;
    AppHarness h;
    ASSERT_TRUE(HandscrollWalk::home(h));
    auto screen = HandscrollWalk::openTheme(h);
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->keyArr.empty());
    // Ties the theme's last drawing to the id that openDialog() uses, so the dialog stands over
    // the drawing it belongs to.
    ASSERT_EQ(screen->keyArr.get(screen->keyArr.size() - 1)["Id"].toInt(), 1254);
    dismiss(h);

    auto dialog = openDialog(h);
    EXPECT_TRUE(h.showsText("评 论"));
    ASSERT_EQ(dialog->entries().size(), 30u);
    // Newest first, with equal times allowed: each entry is compared with the one before it, hence
    // the start at 1.
    for (std::size_t i = 1; i < 30; ++i)
        EXPECT_LE(dialog->entries()[i]->comment()["AddTime"].toNumber(), dialog->entries()[i - 1]->comment()["AddTime"].toNumber());
    h.advance(300);
    h.waitForNetwork(8000);
    EXPECT_GT(h.shot("comment-list", 494, 302, 1064, 620).inkOn(0xFFFDF6), 0.02);

    // A text comes back first; an emoji goes as CM5; a reply carries replyId.
    send(h, dialog, "春天真美");
    EXPECT_EQ(dismiss(h), "评论成功");
    ASSERT_FALSE(dialog->entries().empty());
    EXPECT_EQ(dialog->entries()[0]->content_txt->text(), "春天真美");
    h.tapCentre(dialog->emojiBtn);
    // Pictures count from 0 and emoji ids from 1: picture 11 has to go out as emoji_id 12 and come
    // back with the skin ending in 12.
    h.tapCentre(dialog->emojiDialog()->pictures()[11]);
    h.waitForNetwork(8000);
    h.advance(50);
    h.waitForNetwork(8000);
    dismiss(h);
    auto cm5 = logged(h, "CM5");
    ASSERT_EQ(cm5.size(), 1u);
    EXPECT_EQ(field(cm5[0], "emoji_id"), "12");
    ASSERT_TRUE(dialog->entries()[0]->emoji());
    EXPECT_EQ(dialog->entries()[0]->emoji()->skin(), "png.biaoqing.12");
    // The emoji now stands at 0 and the text at 1, so index 2 is the first comment not sent by
    // this test. Its id is kept before sending, because the list is read again and the positions
    // shift.
    auto target = dialog->entries()[2];
    const int replied = target->id();
    auto r = target->huifu_btn->getBounds(&h.stage());
    h.tap(r.x + r.width / 2, r.y + r.height / 2);
    // huifuTarget is a position in the list; what the server gets as replyId is the comment's id,
    // checked below.
    ASSERT_EQ(dialog->huifuTarget, 2);
    send(h, dialog, "谢谢");
    dismiss(h);
    auto cm4 = logged(h, "CM4");
    // The plain text went through CM4 too, so the reply is the second entry.
    ASSERT_EQ(cm4.size(), 2u);
    EXPECT_EQ(field(cm4[1], "replyId"), std::to_string(replied));

    // The server's own refusals reach the toast.
    std::string seventyOne;
    // 71 characters are the first length over the limit. Each takes three bytes in UTF-8, 213 in
    // all, so a count in bytes would refuse far shorter texts.
    for (int i = 0; i < 71; ++i) seventyOne += "画";
    dialog->text->setText(seventyOne);
    send(h, dialog, "");
    EXPECT_EQ(dismiss(h), "评论不能超过70个字");
    dialog->text->setText("");
    // The reply state is set by hand to an id that no comment has, which a tap on a shown entry
    // could not bring about. The refused text has to be back in the field.
    dialog->huifuTarget = 2;
    dialog->currReplay = 99999;
    send(h, dialog, "你好");
    EXPECT_EQ(dismiss(h), "回复的评论不存在");
    EXPECT_EQ(dialog->text->text(), "你好");
    closeDialog(h, dialog);

    // The list under the server's faults: empty, the spinner gone, nothing toasted.
    for (const char* fault : {"fault:CM1:drop", "fault:CM1:http500", "fault:CM1:nonjson", "fault:CM1:ok0"}) {
        SCOPED_TRACE(fault);
        // The switch works on the running server, so one app goes through the four faults. It is
        // cleared at the end of each round, or the next round would run under two.
        h.server()->setSwitch(fault, true);
        dialog = openDialog(h);
        EXPECT_TRUE(dialog->entries().empty());
        EXPECT_FALSE(com::manager::AniEffectManager::I()->loading());
        EXPECT_EQ(h.alert(), nullptr);
        closeDialog(h, dialog);
        h.server()->clearSwitches();
    }
    h.server()->setSwitch("fault:CM1:stall", true);
    // openDialog() is not used here, as it waits for the network and the stalled request does not
    // answer. The test waits for the app's own timeout to raise the alert instead.
    dialog = std::make_shared<PinglunDialog>(1254);
    com::manager::BoxManager::I()->container->addChild(dialog);
    ASSERT_TRUE(h.runUntil([&] { return h.alert() != nullptr; }, 12000));
    EXPECT_EQ(dismiss(h), "网络超时");
    EXPECT_TRUE(dialog->entries().empty());
    EXPECT_FALSE(com::manager::AniEffectManager::I()->loading());
    closeDialog(h, dialog);
    h.server()->clearSwitches();
    // Gives the held request time to end, so that nothing of it is left when the next dialog's
    // entries are counted.
    h.waitForNetwork(12000);

    // Sends under the server's faults: the text comes back; a refused emoji reloads nothing.
    dialog = openDialog(h);
    ASSERT_EQ(dialog->entries().size(), 30u);
    h.server()->setSwitch("fault:CM4:ok0", true);
    send(h, dialog, "好看");
    EXPECT_EQ(dismiss(h), "服务器繁忙，请稍后再试");
    EXPECT_EQ(dialog->text->text(), "好看");
    h.server()->clearSwitches();
    h.server()->setSwitch("fault:CM4:drop", true);
    // The field still holds the text returned by the refusal before, so the empty text sends "好看"
    // a second time.
    send(h, dialog, "");
    dismiss(h);
    EXPECT_EQ(dialog->text->text(), "好看");
    h.server()->clearSwitches();
    h.server()->setSwitch("fault:CM5:ok0", true);
    // Taken before the emoji is sent. The same number afterwards shows that the refusal did not
    // make the dialog read its list again.
    const std::size_t lists = logged(h, "CM1").size();
    h.tapCentre(dialog->emojiBtn);
    h.tapCentre(dialog->emojiDialog()->pictures()[0]);
    h.waitForNetwork(8000);
    h.advance(100);
    EXPECT_EQ(dismiss(h), "服务器繁忙，请稍后再试");
    EXPECT_EQ(logged(h, "CM1").size(), lists);
    h.server()->clearSwitches();
    closeDialog(h, dialog);
}

TEST_F(CommentApp, TheOlderBoxShownThroughTheBus) {
    AppFolderCopy folder;
    AppHarness h({.switches = {"emoji-update"}});
    ASSERT_TRUE(HandscrollWalk::home(h));
    dismiss(h);
    // The box is made by whoever listens on the bus, from the class, the record with the drawing's
    // id and the position. The test therefore gets no pointer and has to look for it on the stage.
    auto showBox = [&] {
        MyEvent e(MyEvent::SHOW_BOX, std::make_shared<com::event::vo::ShowBoxEventVO>(
                                         BoxComment::staticClass(), rt::Record{{"Id", 1254}}, rt::Point(498, 300)));
        com::event::MyEventDispatcher::I()->dispatchEvent(e);
    };
    showBox();
    std::shared_ptr<BoxComment> box;
    ASSERT_TRUE(h.runUntil([&] {
        // The search is repeated at each poll and sets the outer variable, so when the wait ends
        // box is the instance that has its 20 messages and has finished checking.
        box = vindrel::test::findView<BoxComment>(h.stage().sharedAs<rt::DisplayObject>());
        return box && box->messageList.size() == 20u && !box->checking();
    }));
    ASSERT_TRUE(h.runUntil([&] { return box->emojiScroll() != nullptr; }, 30000));
    EXPECT_EQ(box->emojiScroll()->draggableContainer()->numChildren(), 23);

    h.server()->setSwitch("fault:CM6:ok0", true);
    box->_wb->setText("好看");
    // The click is sent straight to the button, without a touch on the screen, so this checks the
    // handler and not whether the button can be reached.
    box->send->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    ASSERT_TRUE(h.runUntil([&] { return h.alert() != nullptr; }));
    EXPECT_EQ(dismiss(h), BoxComment::SEND_FAILED);
    EXPECT_EQ(box->_wb->text(), "好看");
    h.server()->clearSwitches();

    box->_X->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
    h.advance(500);
    // The test's own pointer keeps the box alive after it closes, which is why it can still be
    // asked for its parent.
    EXPECT_FALSE(box->parentPtr());
    h.server()->setSwitch("fault:CM3:drop", true);
    showBox();
    ASSERT_TRUE(h.runUntil([&] { return h.alert() != nullptr; }));
    EXPECT_EQ(dismiss(h), "网络连接失败！");
    h.advance(500);
    EXPECT_FALSE(box->parentPtr());
}

} // namespace
