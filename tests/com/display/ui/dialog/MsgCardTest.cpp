// The comment entries: their layout from the comment object, the emoji pictures, the reply lines,
// the reply button's event and the avatars' life.
#include <gtest/gtest.h>

#include <string>

#include "CommentFixture.h"
#include "com/display/ui/dialog/MsgCard.h"
#include "com/display/ui/dialog/SonCardKuang.h"
#include "com/display/ui/dialog/SonItemCard.h"
#include "com/event/MyEventDispatcher.h"
#include "core/Json.h"

using com::display::ui::dialog::MsgCard;
using com::display::ui::dialog::SonCardKuang;
using com::display::ui::dialog::SonItemCard;
using vindrel::test::Answer;

namespace {

class MsgCardTest : public commenttest::CommentFixture {
protected:
    void SetUp() override {
        CommentFixture::SetUp();
        // The shipped pictures whose sizes the layouts below follow.
        ASSERT_EQ(std::make_shared<rt::ui::Image>("png.pinglun.head1")->width(), 100);
        ASSERT_EQ(std::make_shared<rt::ui::Image>("png.pinglun.head1")->height(), 100);
        ASSERT_EQ(std::make_shared<rt::ui::Image>("png.biaoqing.12")->height(), 96);
        ASSERT_EQ(std::make_shared<rt::ui::Image>("png.pinglun.xia")->height(), 27);
        ASSERT_EQ(std::make_shared<rt::ui::Image>("png.pinglun.xian")->height(), 3);
    }
    rt::Value comment(const std::string& fields) {
        return rt::json::parse(R"({"Id":345,"NickName":"阿木","AddTime":1428451200,"Avatar":")" + head() + "\"," + fields +
                               "}")
            .value;
    }
    std::string reply(const std::string& nick, int type, const std::string& content) {
        return R"({"NickName":")" + nick + R"(","Avatar":")" + head() + R"(","Type":)" + std::to_string(type) +
               R"(,"Content":")" + content + "\"}";
    }
};

TEST_F(MsgCardTest, ATextCommentKeepsItsSizeHoweverLongItsText) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "画";
    auto card = std::make_shared<MsgCard>(comment(R"("Type":1,"Content":")" + text + "\""));
    EXPECT_EQ(card->id(), 345);
    EXPECT_EQ(card->nickName->text(), "阿木");
    EXPECT_EQ(card->date_txt->text(), "2015-4-8");
    EXPECT_EQ(card->content_txt->text(), text);
    EXPECT_TRUE(card->content_txt->visible());
    EXPECT_DOUBLE_EQ(card->height(), 160);
    EXPECT_DOUBLE_EQ(card->hengxian->y(), 156.15);
    EXPECT_DOUBLE_EQ(card->content_txt->width(), 673);
    EXPECT_DOUBLE_EQ(card->content_txt->height(), 71);
    EXPECT_FALSE(card->kuang());
    EXPECT_FALSE(card->emoji());
}

TEST_F(MsgCardTest, AnEmojiCommentWithTwoRepliesStacksItsFrameBelowThePicture) {
    auto card = std::make_shared<MsgCard>(comment(R"("Type":2,"Content":")" + emojiAddress(12) + R"(","Reply":[)" + reply("小画家", 1, "谢谢") +
                         "," + reply("阿木", 1, "不客气") + "]"));
    ASSERT_TRUE(card->emoji());
    EXPECT_EQ(card->emoji()->skin(), "png.biaoqing.12");
    EXPECT_EQ(card->emoji()->x(), 144);
    EXPECT_EQ(card->emoji()->y(), 74);
    EXPECT_FALSE(card->content_txt->visible());
    auto frame = card->kuang();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->x(), 30);
    EXPECT_EQ(frame->y(), 74 + 96 + 20);
    ASSERT_EQ(frame->lines().size(), 2u);
    auto first = frame->lines()[0], second = frame->lines()[1];
    EXPECT_EQ(first->x(), 14);
    EXPECT_EQ(first->y(), 26);
    EXPECT_DOUBLE_EQ(second->y(), 26 + first->height() + 5);
    const double L = second->y() + second->height() + 5;
    EXPECT_DOUBLE_EQ(frame->xia->y(), L - 27 / 2.0);
    EXPECT_EQ(frame->zhong->y(), 27);
    EXPECT_DOUBLE_EQ(frame->zhong->height(), frame->xia->y() - 27);
    EXPECT_DOUBLE_EQ(frame->height(), frame->xia->y() + 27);
    EXPECT_DOUBLE_EQ(card->hengxian->y(), frame->y() + frame->height() + 26);
    EXPECT_DOUBLE_EQ(card->height(), card->hengxian->y() + 3);
}

TEST_F(MsgCardTest, RepliesAbsentNullOrEmptyAndUnknownEmoji) {
    struct Case {
        const char* what;
        std::string fields;
        bool frame;
        bool middle;
        double separator;
    } cases[] = {
        {"Reply []", R"("Type":1,"Content":"x","Reply":[])", true, false, 139 + 39.5 + 26},
        {"Reply null", R"("Type":1,"Content":"x","Reply":null)", false, false, 156.15},
        {"no Reply", R"("Type":1,"Content":"x")", false, false, 156.15},
        {"emoji 99", R"("Type":2,"Content":")" + emojiAddress(99) + "\"", false, false, 74 + 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto card = std::make_shared<MsgCard>(comment(c.fields));
        EXPECT_EQ(bool(card->kuang()), c.frame);
        if (card->kuang()) {
            EXPECT_EQ(card->kuang()->y(), 119 + 20);
            EXPECT_FALSE(card->kuang()->zhong->visible());
            EXPECT_DOUBLE_EQ(card->kuang()->xia->y(), 26 - 13.5);
            EXPECT_DOUBLE_EQ(card->kuang()->height(), 39.5);
        }
        EXPECT_DOUBLE_EQ(card->hengxian->y(), c.separator);
        if (card->emoji()) {
            EXPECT_EQ(card->emoji()->width(), 0);
            EXPECT_EQ(card->emoji()->height(), 0);
        }
    }
}

TEST_F(MsgCardTest, EmojiOutsideTheFolderFallsBackToOneInAnEntryAndTwoInAReply) {
    const std::string elsewhere = server.url("/app_Selvane/comment/face/12.png");
    auto card = std::make_shared<MsgCard>(comment(R"("Type":2,"Content":")" + elsewhere + R"(","Reply":[)" + reply("阿木", 2, elsewhere) + "," +
                         reply("阿木", 2, "http://example.com/app_Selvane/comment/emoji/3.png") + "]"));
    ASSERT_TRUE(card->emoji());
    EXPECT_EQ(card->emoji()->skin(), "png.biaoqing.1");
    ASSERT_EQ(card->kuang()->lines().size(), 2u);
    for (auto& line : card->kuang()->lines()) {
        ASSERT_TRUE(line->emoji());
        EXPECT_EQ(line->emoji()->skin(), "png.biaoqing.2");
    }
}

TEST_F(MsgCardTest, AReplyLineShowsTheNicknameThenItsTextOrPicture) {
    auto text = std::make_shared<SonItemCard>(rt::json::parse(reply("阿木", 1, "好")).value);
    EXPECT_EQ(text->nickName->text(), "阿木// : ");
    const auto& field = text->nickName->textField();
    EXPECT_DOUBLE_EQ(text->nickName->width(), field->textWidth() + 10);
    EXPECT_DOUBLE_EQ(text->nickName->height(), field->textHeight() + 10);
    EXPECT_TRUE(text->content->visible());
    EXPECT_EQ(text->content->text(), "好");
    EXPECT_DOUBLE_EQ(text->content->x(), 54 + text->nickName->width() + 5);
    EXPECT_DOUBLE_EQ(text->height(), std::max(text->content->height(), 36.7));
    EXPECT_FALSE(text->emoji());

    auto emoji = std::make_shared<SonItemCard>(rt::json::parse(reply("一个很长很长的昵称", 2, emojiAddress(7))).value);
    EXPECT_FALSE(emoji->content->visible());
    ASSERT_TRUE(emoji->emoji());
    EXPECT_EQ(emoji->emoji()->skin(), "png.biaoqing.7");
    EXPECT_EQ(emoji->emoji()->x(), 144);
    EXPECT_EQ(emoji->emoji()->y(), 3);
    EXPECT_DOUBLE_EQ(emoji->height(), 3 + 96 + 5);
}

TEST_F(MsgCardTest, TheReplyButtonTellsTheEntryOnly) {
    auto card = std::make_shared<MsgCard>(comment(R"("Type":1,"Content":"x")"));
    auto holder = std::make_shared<rt::Sprite>();
    holder->addChild(card);
    stage->addChild(holder);
    int onEntry = 0, onHolder = 0, onBus = 0;
    card->addEventListener(MsgCard::WHICH_ITEM, [&](rt::Event& e) {
        ++onEntry;
        EXPECT_EQ(e.targetPtr(), card.get());
    });
    holder->addEventListener(MsgCard::WHICH_ITEM, [&](rt::Event&) { ++onHolder; });
    rt::Listener bus([&](rt::Event&) { ++onBus; });
    com::event::MyEventDispatcher::I()->addEventListener(MsgCard::WHICH_ITEM, bus);
    tapMiddle(card->huifu_btn);
    com::event::MyEventDispatcher::I()->removeEventListener(MsgCard::WHICH_ITEM, bus);
    EXPECT_EQ(onEntry, 1);
    EXPECT_EQ(onHolder, 0);
    EXPECT_EQ(onBus, 0);
}

TEST_F(MsgCardTest, AvatarsGoUnderTheFrameAndFailuresKeepTheSkin) {
    server.on("/head/gone.png", Answer{.status = 404, .body = "no"});
    auto card = std::make_shared<MsgCard>(comment(R"("Type":1,"Content":"x","Reply":[)" + reply("阿木", 1, "好") + "," +
                                                  R"({"NickName":"b","Avatar":")" + head("gone") +
                                                  R"(","Type":1,"Content":"c"}])"));
    stage->addChild(card);
    auto good = card->kuang()->lines()[0], bad = card->kuang()->lines()[1];
    ASSERT_TRUE(pumpUntil([&] { return !card->avatar().loading() && !good->avatar().loading() && !bad->avatar().loading(); }));
    ASSERT_TRUE(card->avatar().picture());
    EXPECT_EQ(card->avatar().picture()->parentPtr(), card->head.get());
    EXPECT_DOUBLE_EQ(card->avatar().picture()->width(), 100);
    EXPECT_DOUBLE_EQ(card->avatar().picture()->height(), 100);
    // The frame stays over the avatar.
    EXPECT_GT(card->getChildIndex(card->head1), card->getChildIndex(card->head));
    ASSERT_TRUE(good->avatar().picture());
    EXPECT_NEAR(good->avatar().picture()->width(), 36.7, 1e-9);
    EXPECT_FALSE(bad->avatar().picture());
    EXPECT_EQ(bad->head->skin(), "png.pinglun.head1");
    EXPECT_TRUE(logged("SonItemCard: avatar"));

    // Off the stage: every picture removed and disposed, once.
    auto data = card->avatar().picture()->bitmapData();
    stage->removeChild(card);
    EXPECT_FALSE(card->avatar().picture());
    EXPECT_TRUE(data->disposed());
    EXPECT_FALSE(card->kuang());
    EXPECT_EQ(card->head->numChildren(), 1);
    EXPECT_FALSE(good->avatar().picture());
}

TEST_F(MsgCardTest, CleanCancelsARunningAvatarSoALateOneLandsNowhere) {
    server.on("/head/slow.png", Answer{.body = commenttest::png(120, 120, 0xFF00FF00), .contentType = "image/png",
                                       .delayMs = 300});
    rt::Value c = comment(R"("Type":1,"Content":"x")");
    c.set("Avatar", head("slow"));
    auto card = std::make_shared<MsgCard>(c);
    stage->addChild(card);
    ASSERT_TRUE(card->avatar().loading());
    stage->removeChild(card);
    EXPECT_FALSE(card->avatar().loading());
    pumpUntil([] { return false; }, 600);
    EXPECT_FALSE(card->avatar().picture());
    EXPECT_EQ(card->head->numChildren(), 1);
}

} // namespace
