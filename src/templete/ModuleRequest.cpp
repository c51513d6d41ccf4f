#include "templete/ModuleRequest.h"

#include "com/util/GlobalConstants.h"
#include "core/Json.h"
#include "device/Capabilities.h"
#include "net/URLEncoding.h"

namespace templete {

std::string ModuleRequest::url(const std::string& script, const std::string& act, const Pairs& values) {
    std::string out = com::util::GlobalConstants::SERVER_ROOT + "app_Common/" + script + "?act=" + act;
    for (const auto& [key, value] : values) out += "&" + key + "=" + rt::encodeURIComponent(value);
    return out;
}

std::string ModuleRequest::languageCode() { return rt::Capabilities::language() == "zh-CN" ? "scn" : "en"; }

std::string ModuleRequest::systemAndRuntime() { return system() + runtimeVersion(); }
std::string ModuleRequest::system() { return rt::Capabilities::os(); }
std::string ModuleRequest::runtimeVersion() { return rt::Capabilities::version(); }

rt::Value ModuleRequest::accepted(const std::string& text) {
    auto parsed = rt::json::parse(text);
    if (!parsed.ok) return {};
    const rt::Value answer = parsed.value;
    if (!answer.isRecord()) return {};
    const rt::Value ok = answer["ok"];
    if ((ok.isNumber() && ok.asNumber() == 0) || (ok.isString() && rt::stringToNumber(ok.asString()) == 0)) return {};
    return answer;
}

} // namespace templete
