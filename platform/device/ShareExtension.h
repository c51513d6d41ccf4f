#pragma once
// The stand-in for the social-sharing extension. There is no sharing service on this desktop: every
// call is recorded (for tests and the log), and share requests are answered by a handler that tests
// set. Answers come on a later frame through the handle's result callbacks, as the extension's would.
// Without a handler, a share is answered with an error.
//
// Platform numbers are the extension's (6, 18, 22, 23, 24, 37, ...); actions: 1 authorisation,
// 8 user information, 9 share. Keys handed to open and setPlatformConfig are recorded but never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"

namespace rt {

struct ShareCall {
    enum class Kind { Open, Configure, Share, Menu };
    Kind kind = Kind::Share;
    std::uint64_t handle = 0; // which ShareExtension made the call
    std::string appKey;       // Open
    bool statistics = true;   // Open
    int platform = 0;         // Configure, Share
    std::vector<int> platforms; // Menu
    Record params;            // Configure: the platform's keys; Share, Menu: the content
    double x = 0, y = 0;      // Menu: anchor
    int arrow = 0;            // Menu: arrow direction
};

struct ShareResult {
    enum class Kind { Complete, Error, Cancel };
    Kind kind = Kind::Complete;
    int platform = 0;
    int action = 9;
    Value result; // the result or error object; undefined for none
};

// The keys the sharing service and its platforms issued for this product. They come from settings
// (environment variables), never from code that cannot be changed; fromEnvironment's defaults are
// the configured values.
struct ShareKeys {
    std::string appKey;          // VINDREL_SHARE_APP_KEY
    std::string qqAppId;         // VINDREL_QQ_APP_ID
    std::string qqAppKey;        // VINDREL_QQ_APP_KEY
    std::string wechatAppId;     // VINDREL_WECHAT_APP_ID
    std::string wechatAppSecret; // VINDREL_WECHAT_APP_SECRET
    static ShareKeys fromEnvironment();
};

class ShareExtension {
public:
    using CompleteFn = std::function<void(int platform, int action, const Value& result)>;
    using ErrorFn = std::function<void(int platform, int action, const Value& error)>;
    using CancelFn = std::function<void(int platform, int action)>;

    ShareExtension();
    ~ShareExtension();
    ShareExtension(const ShareExtension&) = delete;
    ShareExtension& operator=(const ShareExtension&) = delete;

    std::uint64_t handle() const { return handle_; }

    // Opens the sharing service with the application key.
    void open(const std::string& appKey, bool statistics = true);
    void setPlatformConfig(int platform, const Record& config);
    // Shares the content straight to one platform.
    void share(int platform, const Record& params);
    // Opens the share menu with the platforms in order.
    void showShareMenu(const std::vector<int>& platforms, const Record& params, double x, double y, int arrow);

    // Result callbacks of this handle; answers to calls of a handle that is gone are dropped.
    void setCallbacks(CompleteFn onComplete, ErrorFn onError, CancelFn onCancel);

    // ---- the stand-in's side, for the whole process ----
    // Decides the answer to a call (nothing for none). Called during the call; the answer is
    // delivered on a later frame.
    using Handler = std::function<std::optional<ShareResult>(const ShareCall&)>;
    static void setHandler(Handler handler);
    static const std::vector<ShareCall>& calls();
    static void clearCalls();
    // No handler, no calls.
    static void reset();

private:
    struct Callbacks {
        CompleteFn complete;
        ErrorFn error;
        CancelFn cancel;
    };
    void record(ShareCall call);

    std::uint64_t handle_;
    std::shared_ptr<Callbacks> callbacks_;
};

} // namespace rt
