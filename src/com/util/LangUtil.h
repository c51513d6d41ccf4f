#pragma once
// The user-visible texts the shell may take from a language file instead of its code. Each field
// holds its built-in text until Init replaces it.
#include <memory>
#include <optional>
#include <string>

#include "core/Value.h"

namespace com::util {

class LangUtil {
public:
    // Made on first use.
    static std::shared_ptr<LangUtil> I();

    // Sets the field named by each entry to its text; a name that is no field only writes a console
    // line. Every entry is removed once handled, so the table is empty afterwards.
    void Init(rt::Record table);

    // The text with "{0}", "{1}", ... filled by the parameters in turn (a none parameter gives "").
    // Each step works on the result of the one before; placeholders past the last parameter stay.
    static std::string getString(std::string text, const std::optional<rt::Args>& params = std::nullopt);

    // The markers at the start of some texts belong to the texts.
    std::string READ_STEP = "[000]已完成{0}%";
    std::string READ_MAX = "[000]个人最高纪录：{0}分";
    std::string CONFIRM_QUIT_APP = "[000]是否退出应用程序？";
    std::string TIPS_LOAD_SOUND_FAIL = "[000]加载声音失败";
    std::string TIPS_LOAD_GAME_FAIL = "[000]加载游戏失败";
    std::string TIPS_GALLERY_ERROR = "[000]画廊加载失败";
    std::string TIPS_IMAGE_SPEECH_CONNECT_ERROR = "[000]图片加载失败";
    std::string TIPS_NOT_CONNECT = "网络连接失败！确定.";
    std::string TIPS_LOGIN_SUSSCES = "000登陆成功";
    std::string TIPS_EXIT_SUSSCES = "0200退出成功";
    std::string TIPS_MODIFICATION_SUSSCES = "000修改资料成功";
    std::string UN_UOEN = "[000]暂未开放";
    std::string COLLECT_THEME_STRING = "征集主题";
    std::string IS_EXIT_LOGIN = "是否退出登陆";

private:
    // The field of that name, or null.
    std::string* field(const std::string& name);
};

} // namespace com::util
