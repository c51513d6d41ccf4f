#pragma once
// The event of the ticker's own dispatcher. Only RESUME_GAME and PAUSE_GAME are ever sent.
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/Value.h"

namespace com::event {

class GameEvent : public rt::Event {
public:
    static constexpr const char* RESUME_GAME = "继续游戏";
    static constexpr const char* PAUSE_GAME = "暂停游戏";
    static constexpr const char* TIME_OVER = "时间到";
    static constexpr const char* SHOW_BOX = "弹出框";
    static constexpr const char* HIDE_BOX = "隐藏框";
    static constexpr const char* SHOW_EFFECT = "显示效果";
    static constexpr const char* SHOW_FLY = "显示fly效果";

    explicit GameEvent(std::string type, rt::Value data = {});

    rt::Value data;

    std::shared_ptr<rt::Event> clone() const override;
    std::string toString() const override;
};

} // namespace com::event
