#include "templete/TuijianListTemplete.h"

#include <cmath>

#include "ui/Framework.h"
#include "ui/Log.h"

namespace templete {

RT_DEFINE_CLASS(TuijianListTemplete, "templete::TuijianListTemplete", common::BaseTemplete)

TuijianListTemplete::TuijianListTemplete() : ImageListTemplete(DATA, IMAGE) {}
TuijianListTemplete::~TuijianListTemplete() = default;

bool TuijianListTemplete::requestrecommentData(int appid, int appleid, const std::string& language) {
    return requestData(ModuleRequest::url("app_recommend.php", "apps",
                                          {{"app_id", std::to_string(appid)},
                                           {"apple_id", std::to_string(appleid)},
                                           {"last_update", rt::numberToString(tuijianUpdatatime)},
                                           {"app_lang", language},
                                           {"sys_ver", ModuleRequest::system()}}));
}

bool TuijianListTemplete::read(const rt::Value& answer) {
    if (!answer["data"].isArray()) return false;
    // A missing or broken time keeps the one we had.
    const double time = answer["last_update"].toNumber();
    if (std::isfinite(time)) tuijianUpdatatime = time;
    return readList(answer["data"]);
}

void TuijianListTemplete::requestSent(const std::string& url) { rt::ui::Framework::log()->debug("发送推送列表请求：" + url); }
void TuijianListTemplete::answerArrived(const std::string& text) { rt::ui::Framework::log()->debug(text); }

} // namespace templete
