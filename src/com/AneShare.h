#pragma once
// The share box's wrapper of the social-sharing extension: it opens the sharing service, passes
// each platform's configuration on, holds the share content and turns the extension's results into
// the events "完成", "错误" and "取消", sent on itself without payload.
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Value.h"
#include "device/ShareExtension.h"

namespace com {

class AneShare : public rt::EventDispatcher {
    RT_CLASS(AneShare)
public:
    static constexpr const char* COMPLETE = "完成";
    static constexpr const char* ERROR = "错误";
    static constexpr const char* CANCEL = "取消";

    // Platforms of the share menu, in order: WeChat favourites, chat, timeline, QQ, QZone.
    static const std::vector<int> MENU_PLATFORMS;

    AneShare();
    ~AneShare() override;

    // The content of the next share (the extension's parameter names).
    std::string title;
    std::string titleUrl;
    std::string text;
    std::string imageUrl;
    std::string site = "xxxxx";
    std::string siteUrl;
    std::string description = "a";
    int type = 2; // 0 text, 1 image, 2 web page
    std::string shareTheme = "classic";
    double _x = 500;
    double _y = 500;
    int Any = 15; // arrow direction: every side

    // The last result, for the debug log; "null" before any.
    const std::string& message() const { return message_; }

    void setplatformConfig(int platform, const rt::Record& config);
    void shareAssignView(int platformID);
    void showShareMenuHandler();

    // Settings: the sharing service's application key (VINDREL_SHARE_APP_KEY) and the maker's
    // web site (VINDREL_SITE_URL), the default link of a share.
    static std::string applicationKey();
    static std::string siteAddress();

private:
    rt::Record content() const;
    bool configured();
    void result(const char* kind, const char* event, int platform, int action, const rt::Value* res);

    bool bo = false;
    std::string message_ = "null";
    std::unique_ptr<rt::ShareExtension> extension_;
};

} // namespace com
