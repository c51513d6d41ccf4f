#pragma once
// Shares one of the user's uploaded drawings: a target asks the share service for the drawing's
// share data, then hands it to the sharing extension for one platform, or saves the card snapshot
// the grid took into the device's album. A gold reward of a share answer waits until a share
// completes, across closings of the pooled box.
//
// Skin (ShareUI): exit (closes), qqZone, qqFri, weChat, weChatFri, email, localAlbum (targets).
// Bus: sends HIDE_BOX with a payload (close at once). Request: share.php with act and drawing_id.
// The QQ key and WeChat secret are settings (the share extension's keys) and are never logged.
#include <memory>
#include <string>

#include "com/AneShare.h"
#include "com/display/ui/box/BoxSubLevel.h"
#include "com/display/ui/button/MenuButton.h"
#include "display/MovieClip.h"

namespace com::display::ui::box::share {

class ShareBox : public box::BoxSubLevel {
    RT_CLASS(ShareBox)
public:
    static constexpr const char* SKIN = "ShareUI";
    static constexpr const char* SHARED = "分享成功!";
    static constexpr const char* FAILED = "分享失败!";
    static constexpr const char* CANCELLED = "取消分享!";
    static constexpr const char* SAVED = "保存成功!";

    explicit ShareBox(const rt::ui::Skin& skin = SKIN);
    ~ShareBox() override;

    std::shared_ptr<rt::MovieClip> exit;
    std::shared_ptr<button::MenuButton> qqZone, qqFri, weChat, weChatFri, email, localAlbum;

    std::shared_ptr<AneShare> share;
    std::string type;
    std::string platformName;
    // The pending reward; empty (null or 0) when none.
    rt::Value gold_reward;

    void destory() override;

    // Handles a share answer (text, or null for none); public so a host can feed one.
    void onAnswer(const rt::Value& answer);

private:
    void onTap(rt::Event& event);
    void ask(const std::string& act, const std::string& name);
    void saveToAlbum();
    void onComplete(rt::Event& event);
    void onError(rt::Event& event);
    void onCancel(rt::Event& event);
    void closeNow();
};

} // namespace com::display::ui::box::share
