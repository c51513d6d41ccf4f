/*
 * Defines the message that screens and services exchange over MyEventDispatcher. The type text
 * selects the listeners, and the payload's form depends on the type, so sender and receiver must
 * agree on it. A listener receives a plain rt::Event and casts it to MyEvent to reach the payload.
 */
#pragma once
// The event of the application bus: a type text and any payload. It does not bubble.
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/Value.h"

namespace com::event {

class MyEvent : public rt::Event {
public:
    static constexpr const char* ACTIVATE = "激活状态-z";
    static constexpr const char* DEACTIVATE = "切换到后台-z";
    // The "-z" ending keeps this text apart from GameEvent::SHOW_EFFECT, which is otherwise the
    // same.
    static constexpr const char* SHOW_EFFECT = "显示效果-z";
    static constexpr const char* SHOW_MUST_UI = "显示必须展示的UI-z";
    // Carries a ShowUIEventVO naming the screen to open.
    static constexpr const char* NEXT_UI = "跳转下一个UI-z";
    static constexpr const char* PREV_UI = "跳转到上一个UI-z";
    static constexpr const char* JUMP_UI = "跳转到指定界面UI-z";
    // Ends in a capital "-Z", unlike its neighbours; use the constant rather than retyping the
    // text.
    static constexpr const char* CLOSE_UI = "回收当前UI-Z";
    static constexpr const char* SEQUENCER_UI = "切换场景";
    static constexpr const char* KEY_BACK_DOWN = "返回key-z";
    static constexpr const char* KEY_MENU_DOWN = "菜单key-z";
    static constexpr const char* KEY_ENTER_DOWN = "回车key-z";
    // Carries a ShowBoxEventVO.
    static constexpr const char* SHOW_BOX = "显示弹窗";
    static constexpr const char* HIDE_BOX = "隐藏窗口";
    static constexpr const char* SHOW_SCORE_EFFECT = "显示分数效果-z";
    static constexpr const char* SHOW_LIST_CONTENT = "显示列表内容-z";
    static constexpr const char* REFRESH_LOADING = "下拉刷新加载-z";
    static constexpr const char* IMAGE_LOAD_COMPLETE = "图片加载完成";
    static constexpr const char* HIDE_XIN = "隐藏桃心";
    static constexpr const char* SHOW_XIN = "显示桃心";
    static constexpr const char* CARD_CLONE_EVENT = "卡片位图的事件-z";
    static constexpr const char* RESET_CARD_CLICK_EVENT = "重置卡片事件-z";
    static constexpr const char* BAN_DIS_CARD = "禁止显示卡片-z";
    static constexpr const char* NPER_CHANGE_EVENT = "改变当前期数，更新默认值-z";
    static constexpr const char* PRAISE_SUCCEES = "PRAISE_SUCCEES";
    static constexpr const char* REPLY_CALL_SB = "@某人-z";
    static constexpr const char* EMOJI_COMPLETE = "服务器的表情加载完成";
    static constexpr const char* UPLOAD_DATA = "上传数据-z";
    static constexpr const char* EXIT_LOGIN_EVENT = "退出登录事件";
    // A variable, not a constant: it starts with this text.
    static std::string BACK_CURR_THEME;

    explicit MyEvent(std::string type, rt::Value data = {});

    rt::Value data;

    // Overridden so that a copy made through the base type is still a MyEvent and keeps its
    // payload.
    std::shared_ptr<rt::Event> clone() const override;
    std::string toString() const override;
};

} // namespace com::event
