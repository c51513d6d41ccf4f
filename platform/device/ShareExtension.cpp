/*
 * Turns every request on a handle into a ShareCall, appends it to one process-wide list and works
 * out the answer at once, from the installed handler or, without one, from a built-in default. The
 * public request methods differ in the fields they fill and the line they log; record does the
 * rest. Delivery is put off with runOnLaterFrame, so a callback does not run inside the request
 * that caused it.
 */
#include "device/ShareExtension.h"

#include <cstdlib>

#include "core/Log.h"
#include "device/detail/Later.h"

namespace rt {

namespace {

// Shared by all handles. Numbering starts at 1, so the 0 a ShareCall starts with never names a
// real handle.
struct Stand {
    std::vector<ShareCall> calls;
    ShareExtension::Handler handler;
    std::uint64_t nextHandle = 1;
};

Stand& stand() {
    static Stand s;
    return s;
}

std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(fallback);
}

std::string keyNames(const Record& r) {
    std::string out;
    // Only the field names go into the text, because the values can be keys.
    for (auto& k : r.keys()) out += (out.empty() ? "" : ", ") + k;
    return out;
}

std::optional<ShareResult> defaultAnswer(const ShareCall& call) {
    // Open and configure calls get no answer, so record schedules nothing for them. A menu has no
    // single platform, so its error carries platform 0.
    if (call.kind != ShareCall::Kind::Share && call.kind != ShareCall::Kind::Menu) return std::nullopt;
    Record error;
    error.set("error_code", Value(-1));
    error.set("error_msg", Value("no sharing service on this device"));
    return ShareResult{ShareResult::Kind::Error, call.kind == ShareCall::Kind::Share ? call.platform : 0, 9,
                       Value(error)};
}

} // namespace

ShareKeys ShareKeys::fromEnvironment() {
    ShareKeys k;
    k.appKey = env("VINDREL_SHARE_APP_KEY", "b47c05d19fa6");
    k.qqAppId = env("VINDREL_QQ_APP_ID", "100000000");
    k.qqAppKey = env("VINDREL_QQ_APP_KEY", "QpVz1tHm7MqNm8Rk");
    k.wechatAppId = env("VINDREL_WECHAT_APP_ID", "wx0000000000000000");
    k.wechatAppSecret = env("VINDREL_WECHAT_APP_SECRET", "d342a9d0b0c9c9b5713b6b5de1c13933");
    return k;
}

ShareExtension::ShareExtension() : handle_(stand().nextHandle++), callbacks_(std::make_shared<Callbacks>()) {}

ShareExtension::~ShareExtension() = default;

void ShareExtension::setCallbacks(CompleteFn onComplete, ErrorFn onError, CancelFn onCancel) {
    // Changed in place, in the object that waiting answers look at: an answer already on its way
    // reaches the callbacks set at delivery time, not those set at the time of the call.
    callbacks_->complete = std::move(onComplete);
    callbacks_->error = std::move(onError);
    callbacks_->cancel = std::move(onCancel);
}

void ShareExtension::open(const std::string& appKey, bool statistics) {
    log::info("share: open the sharing service (application key " + std::string(appKey.empty() ? "missing" : "set") +
              ")");
    ShareCall c;
    c.kind = ShareCall::Kind::Open;
    c.appKey = appKey;
    c.statistics = statistics;
    record(std::move(c));
}

void ShareExtension::setPlatformConfig(int platform, const Record& config) {
    log::info("share: configure platform " + std::to_string(platform) + " (" + keyNames(config) + ")");
    ShareCall c;
    c.kind = ShareCall::Kind::Configure;
    c.platform = platform;
    c.params = config.copy();
    record(std::move(c));
}

void ShareExtension::share(int platform, const Record& params) {
    log::info("share: share to platform " + std::to_string(platform));
    ShareCall c;
    c.kind = ShareCall::Kind::Share;
    c.platform = platform;
    c.params = params.copy();
    record(std::move(c));
}

void ShareExtension::showShareMenu(const std::vector<int>& platforms, const Record& params, double x, double y,
                                   int arrow) {
    log::info("share: share menu with " + std::to_string(platforms.size()) + " platforms");
    ShareCall c;
    c.kind = ShareCall::Kind::Menu;
    c.platforms = platforms;
    c.params = params.copy();
    c.x = x;
    c.y = y;
    c.arrow = arrow;
    record(std::move(c));
}

void ShareExtension::record(ShareCall call) {
    call.handle = handle_;
    auto& s = stand();
    // Stored before the handler runs, so a handler that reads calls already finds its own call at
    // the end.
    s.calls.push_back(call);
    std::optional<ShareResult> answer = s.handler ? s.handler(call) : defaultAnswer(call);
    if (!answer) return;
    // The waiting answer must not keep a destroyed handle's callbacks alive, hence weak. Once
    // locked, they live until delivery ends, even if the callback destroys its own ShareExtension.
    std::weak_ptr<Callbacks> weak = callbacks_;
    device::detail::runOnLaterFrame([weak, r = std::move(*answer)] {
        auto cb = weak.lock();
        if (!cb) return;
        switch (r.kind) {
        case ShareResult::Kind::Complete:
            if (cb->complete) cb->complete(r.platform, r.action, r.result);
            break;
        case ShareResult::Kind::Error:
            if (cb->error) cb->error(r.platform, r.action, r.result);
            break;
        case ShareResult::Kind::Cancel:
            if (cb->cancel) cb->cancel(r.platform, r.action);
            break;
        }
    });
}

void ShareExtension::setHandler(Handler handler) { stand().handler = std::move(handler); }
const std::vector<ShareCall>& ShareExtension::calls() { return stand().calls; }
void ShareExtension::clearCalls() { stand().calls.clear(); }
void ShareExtension::reset() {
    stand().calls.clear();
    // nextHandle goes on, so handles made after a reset do not repeat earlier numbers.
    stand().handler = nullptr;
}

} // namespace rt
