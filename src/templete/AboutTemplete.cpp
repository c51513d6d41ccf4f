#include "templete/AboutTemplete.h"

namespace templete {

RT_DEFINE_CLASS(AboutTemplete, "templete::AboutTemplete", common::BaseTemplete)

AboutTemplete::AboutTemplete() : ImageListTemplete(DATA, ICON) {}
AboutTemplete::~AboutTemplete() = default;

bool AboutTemplete::requestAboutData(int appid, int appleid, const std::string& language) {
    return requestData(ModuleRequest::url("app_recommend.php", "info",
                                          {{"app_id", std::to_string(appid)},
                                           {"apple_id", std::to_string(appleid)},
                                           {"app_lang", language},
                                           {"sys_ver", ModuleRequest::systemAndRuntime()}}));
}

bool AboutTemplete::read(const rt::Value& answer) {
    if (!readList(answer["links"])) return false;
    const rt::Value info = answer["info"];
    info_ = info.isNullish() ? std::string() : info.toString();
    return true;
}

} // namespace templete
