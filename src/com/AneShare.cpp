#include "com/AneShare.h"

#include <cstdlib>

#include "core/Json.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace com {

RT_DEFINE_CLASS(AneShare, "com::AneShare", rt::EventDispatcher)

namespace {

// Authorisation and user information results carry tokens and profile data.
bool privateAction(int action) { return action == 1 || action == 8; }

} // namespace

const std::vector<int> AneShare::MENU_PLATFORMS = {37, 22, 23, 24, 6};

std::string AneShare::applicationKey() { return rt::ShareKeys::fromEnvironment().appKey; }

std::string AneShare::siteAddress() {
    const char* v = std::getenv("VINDREL_SITE_URL");
    return v && *v ? std::string(v) : std::string("https://www.tavrin.example/");
}

AneShare::AneShare() : extension_(std::make_unique<rt::ShareExtension>()) {
    titleUrl = siteAddress();
    siteUrl = titleUrl;
    extension_->open(applicationKey());
    extension_->setCallbacks(
        [this](int platform, int action, const rt::Value& res) { result("onComplete", COMPLETE, platform, action, &res); },
        [this](int platform, int action, const rt::Value& err) { result("onError", ERROR, platform, action, &err); },
        [this](int platform, int action) { result("onCancel", CANCEL, platform, action, nullptr); });
}

AneShare::~AneShare() = default;

void AneShare::setplatformConfig(int platform, const rt::Record& config) {
    bo = true;
    extension_->setPlatformConfig(platform, config);
}

rt::Record AneShare::content() const {
    return rt::Record{{"title", rt::Value(title)},         {"titleUrl", rt::Value(titleUrl)},
                      {"text", rt::Value(text)},           {"imageUrl", rt::Value(imageUrl)},
                      {"site", rt::Value(site)},           {"siteUrl", rt::Value(siteUrl)},
                      {"description", rt::Value(description)}, {"type", rt::Value(type)}};
}

bool AneShare::configured() {
    if (!bo) rt::ui::Framework::log()->debug("请先设置setplatformConfig");
    return bo;
}

void AneShare::shareAssignView(int platformID) {
    if (!configured()) return;
    rt::Record params = content();
    rt::ui::Framework::log()->debug("platformID::" + std::to_string(platformID));
    extension_->share(platformID, params);
}

void AneShare::showShareMenuHandler() {
    if (!configured()) return;
    rt::Record params = content();
    params.set("shareTheme", rt::Value(shareTheme));
    extension_->showShareMenu(MENU_PLATFORMS, params, _x, _y, Any);
}

void AneShare::result(const char* kind, const char* event, int platform, int action, const rt::Value* res) {
    message_ = std::string(kind) + "\nPlatform=" + std::to_string(platform) + ", action=" + std::to_string(action);
    if (res) {
        message_ += "\nres=";
        if (!res->isNullish() && !privateAction(action)) message_ += rt::json::stringify(*res);
    }
    rt::ui::Framework::log()->debug(message_);
    auto self = sharedAs<AneShare>(); // a listener may drop the last other reference
    dispatchEvent(rt::Event(event));
}

} // namespace com
