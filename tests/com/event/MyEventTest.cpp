// Type texts of both event classes and the defaults of the navigation payloads.
#include <gtest/gtest.h>

#include <string>

#include "com/event/GameEvent.h"
#include "com/event/MyEvent.h"
#include "com/event/vo/ShowBoxEventVO.h"
#include "com/event/vo/ShowEffectEventVO.h"
#include "com/event/vo/ShowUIEventVO.h"

using com::event::GameEvent;
using com::event::MyEvent;

namespace {

TEST(MyEvent, EveryTypeHasItsText) {
    const std::pair<std::string, std::string> table[] = {
        {MyEvent::ACTIVATE, "激活状态-z"},
        {MyEvent::DEACTIVATE, "切换到后台-z"},
        {MyEvent::SHOW_EFFECT, "显示效果-z"},
        {MyEvent::SHOW_MUST_UI, "显示必须展示的UI-z"},
        {MyEvent::NEXT_UI, "跳转下一个UI-z"},
        {MyEvent::PREV_UI, "跳转到上一个UI-z"},
        {MyEvent::JUMP_UI, "跳转到指定界面UI-z"},
        {MyEvent::CLOSE_UI, "回收当前UI-Z"},
        {MyEvent::SEQUENCER_UI, "切换场景"},
        {MyEvent::KEY_BACK_DOWN, "返回key-z"},
        {MyEvent::KEY_MENU_DOWN, "菜单key-z"},
        {MyEvent::KEY_ENTER_DOWN, "回车key-z"},
        {MyEvent::SHOW_BOX, "显示弹窗"},
        {MyEvent::HIDE_BOX, "隐藏窗口"},
        {MyEvent::SHOW_SCORE_EFFECT, "显示分数效果-z"},
        {MyEvent::SHOW_LIST_CONTENT, "显示列表内容-z"},
        {MyEvent::REFRESH_LOADING, "下拉刷新加载-z"},
        {MyEvent::IMAGE_LOAD_COMPLETE, "图片加载完成"},
        {MyEvent::HIDE_XIN, "隐藏桃心"},
        {MyEvent::SHOW_XIN, "显示桃心"},
        {MyEvent::CARD_CLONE_EVENT, "卡片位图的事件-z"},
        {MyEvent::RESET_CARD_CLICK_EVENT, "重置卡片事件-z"},
        {MyEvent::BAN_DIS_CARD, "禁止显示卡片-z"},
        {MyEvent::NPER_CHANGE_EVENT, "改变当前期数，更新默认值-z"},
        {MyEvent::PRAISE_SUCCEES, "PRAISE_SUCCEES"},
        {MyEvent::REPLY_CALL_SB, "@某人-z"},
        {MyEvent::EMOJI_COMPLETE, "服务器的表情加载完成"},
        {MyEvent::UPLOAD_DATA, "上传数据-z"},
        {MyEvent::EXIT_LOGIN_EVENT, "退出登录事件"},
        {MyEvent::BACK_CURR_THEME, "个人中心返回当前主题页面"},
        {GameEvent::RESUME_GAME, "继续游戏"},
        {GameEvent::PAUSE_GAME, "暂停游戏"},
        {GameEvent::TIME_OVER, "时间到"},
        {GameEvent::SHOW_BOX, "弹出框"},
        {GameEvent::HIDE_BOX, "隐藏框"},
        {GameEvent::SHOW_EFFECT, "显示效果"},
        {GameEvent::SHOW_FLY, "显示fly效果"},
    };
    for (const auto& [constant, text] : table) EXPECT_EQ(constant, text);
}

TEST(MyEvent, DoesNotBubbleAndACopyKeepsTypeAndData) {
    rt::Record payload{{"ID", 2}, {"maxID", 5}};
    MyEvent e(MyEvent::SEQUENCER_UI, payload);
    EXPECT_FALSE(e.bubbles());
    EXPECT_FALSE(e.cancelable());
    auto copy = std::dynamic_pointer_cast<MyEvent>(e.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type(), "切换场景");
    EXPECT_TRUE(copy->data.asRecord().sameAs(payload));
    EXPECT_TRUE(MyEvent("x").data.isUndefined());

    auto game = std::dynamic_pointer_cast<GameEvent>(GameEvent(GameEvent::TIME_OVER, 7).clone());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->data.toInt(), 7);
}

TEST(MyEvent, PayloadDefaults) {
    com::event::vo::ShowUIEventVO ui;
    EXPECT_EQ(ui.showType, 1);
    EXPECT_EQ(ui.uiClass, nullptr);
    EXPECT_TRUE(ui.data.isUndefined());

    com::event::vo::ShowBoxEventVO box;
    EXPECT_TRUE(box.black);
    EXPECT_FALSE(box.tween);
    EXPECT_FALSE(box.point.has_value());
    EXPECT_TRUE(box.data.isUndefined());

    com::event::vo::ShowEffectEventVO effect;
    EXPECT_FALSE(effect.black);
    EXPECT_EQ(effect.effectType, 1);
    EXPECT_FALSE(effect.point.has_value());
    EXPECT_EQ(effect.container, nullptr);
    EXPECT_TRUE(effect.data.isUndefined());
}

TEST(MyEvent, APayloadTravelsAsTheEventsData) {
    auto vo = std::make_shared<com::event::vo::ShowBoxEventVO>(nullptr, "drawing 9", rt::Point(1024, 768));
    MyEvent e(MyEvent::SHOW_BOX, vo);
    auto back = e.data.as<com::event::vo::ShowBoxEventVO>();
    ASSERT_EQ(back, vo);
    EXPECT_EQ(back->point->x, 1024);
}

} // namespace
