#include "templete/MarqueeBannerTemplete.h"

#include "ui/Framework.h"
#include "ui/Log.h"

namespace templete {

RT_DEFINE_CLASS(MarqueeBannerTemplete, "templete::MarqueeBannerTemplete", common::BaseTemplete)

MarqueeBannerTemplete::MarqueeBannerTemplete() : ImageListTemplete(DATA, IMAGE) {}
MarqueeBannerTemplete::~MarqueeBannerTemplete() = default;

bool MarqueeBannerTemplete::requestmarqueeData(int appid, const std::string& language) {
    return requestData(ModuleRequest::url("app_recommend.php", "banner",
                                          {{"app_id", std::to_string(appid)},
                                           {"app_lang", language},
                                           {"sys_ver", ModuleRequest::systemAndRuntime()}}));
}

void MarqueeBannerTemplete::requestSent(const std::string& url) { rt::ui::Framework::log()->debug("发送跑马灯请求：" + url); }
void MarqueeBannerTemplete::answerArrived(const std::string& text) { rt::ui::Framework::log()->debug(text); }

} // namespace templete
