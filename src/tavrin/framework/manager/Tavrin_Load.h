#pragma once
// The shell's shared loader for the server's text answers: one POST at a time (a new request
// abandons the running one, whose completion never comes), the six common body fields, and a
// watchdog that gives up when fewer than minBytePre5Second new bytes arrive in a 5 s period.
// The completion gets the answer text, or null after an I/O error or a time-out.
#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/Value.h"
#include "net/URLVariables.h"
#include "tavrin/framework/loader/H_URLLoader.h"
#include "ui/TimerManager.h"

namespace tavrin::framework::manager {

class Tavrin_Load {
public:
    using Callback = std::function<void(const rt::Value&)>;
    using Progress = std::function<void(double)>;

    static inline int minBytePre5Second = 1024;
    static constexpr double WATCHDOG_MS = 5000;

    static Tavrin_Load& I();

    // Posts to url. The body is get_param if given, else post_param, else an empty set, with the
    // common fields written into it (the caller's object keeps them). `error` is only stored:
    // every failure reaches the caller as complete(null).
    void load(const std::string& url, rt::URLVariables* get_param = nullptr, rt::URLVariables* post_param = nullptr,
              Callback complete = {}, Progress progress = {}, Callback error = {});
    // Abandons the running request; its completion is never called. Harmless while idle.
    void tryToCloseLoad();

    // Writes app_id, app_lang, app_ver, sys_ver, device_type and device_info into vars.
    static void addCommonFields(rt::URLVariables& vars);

    bool isLoading() const { return _isLoading; }
    const std::string& url() const { return _url; }
    const std::shared_ptr<loader::H_URLLoader>& urlLoader() const { return _urlLoader; }
    const Callback& errorCallback() const { return _error; }

private:
    Tavrin_Load();

    void onComplete(rt::Event& event);
    void onIOError(rt::Event& event);
    void onProgress(rt::Event& event);
    void onWatchdog();
    // Closes the request object and stops the watchdog; the callbacks stay.
    void abandon();
    void end(const rt::Value& value);

    std::shared_ptr<loader::H_URLLoader> _urlLoader;
    rt::URLVariables* param = nullptr;
    Callback _complete;
    Progress _progress;
    Callback _error;
    std::string _url;
    bool _isLoading = false;
    double _loaded = 0;
    double _lastLoaded = 0;
};

} // namespace tavrin::framework::manager
