/*
 * Posts one request at a time through a single reused loader and hands the reply text, or null
 * after a failure, to the completion callback. load() stores the callbacks and starts a repeating
 * watchdog; completion, an I/O error or a stalled transfer then leads to end(), which resets the
 * state and calls back. A load() issued while another runs cancels the earlier one, whose
 * completion is never called.
 */
#include "tavrin/framework/manager/Tavrin_Load.h"

#include "com/display/ui/Account.h"
#include "core/Error.h"
#include "device/Capabilities.h"
#include "net/Events.h"
#include "net/URLRequest.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace tavrin::framework::manager {

namespace {

// Starting and clearing must use this same key, or the watchdog would keep ticking after its load.
rt::ui::TimerKey watchdogKey(const Tavrin_Load* owner) { return rt::ui::TimerKey(static_cast<const void*>(owner), "watchdog"); }

} // namespace

Tavrin_Load& Tavrin_Load::I() {
    // Never destroyed, so that no loader of it is torn down after the transfer engine at exit.
    static Tavrin_Load* instance = new Tavrin_Load();
    return *instance;
}

Tavrin_Load::Tavrin_Load() : _urlLoader(std::make_shared<loader::H_URLLoader>()) {
    _urlLoader->dataFormat = rt::URLLoaderDataFormat::TEXT;
    _urlLoader->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &Tavrin_Load::onComplete));
    _urlLoader->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &Tavrin_Load::onIOError));
    _urlLoader->addEventListener(rt::ProgressEvent::PROGRESS, rt::Listener(this, &Tavrin_Load::onProgress));
}

void Tavrin_Load::addCommonFields(rt::URLVariables& vars) {
    using com::display::ui::Account;
    vars.set("app_id", "210");
    vars.set("app_lang", Account::languageField());
    vars.set("app_ver", Account::APP_VERSION);
    vars.set("sys_ver", rt::Capabilities::version());
    vars.set("device_type", rt::Capabilities::os());
    vars.set("device_info", Account::deviceInfo());
}

void Tavrin_Load::load(const std::string& url, rt::URLVariables* get_param, rt::URLVariables* post_param,
                       Callback complete, Progress progress, Callback error) {
    rt::ui::Framework::log()->debug("load：" + url);
    if (_isLoading) {
        rt::ui::Framework::log()->warn("Loader is try to close. " + _url);
        tryToCloseLoad();
    }
    _url = url;
    _complete = std::move(complete);
    _progress = std::move(progress);
    _error = std::move(error);
    rt::URLVariables none;
    param = get_param ? get_param : post_param ? post_param : &none;

    _loaded = _lastLoaded = 0;
    rt::ui::Framework::timer().doLoop(WATCHDOG_MS, [this] { onWatchdog(); }, watchdogKey(this));

    _isLoading = true;
    // Writes into the caller's own object when one was passed, so these fields remain there after
    // the call and replace entries of the same name.
    addCommonFields(*param);
    rt::URLRequest request(url);
    request.method = rt::URLRequestMethod::POST;
    request.data = *param;
    // May point at the local none, which dies with this call.
    param = nullptr;
    _urlLoader->load(request);
}

void Tavrin_Load::tryToCloseLoad() {
    // abandon() keeps the callbacks; dropping them here is what makes a cancelled load end
    // silently.
    abandon();
    _complete = nullptr;
    _progress = nullptr;
}

void Tavrin_Load::abandon() {
    try {
        _urlLoader->close();
    } catch (const rt::Error&) {
        // Nothing was open: the runtime refuses, and nothing else needs doing.
    }
    rt::ui::Framework::timer().clearTimer(watchdogKey(this));
    _isLoading = false;
}

void Tavrin_Load::end(const rt::Value& value) {
    rt::ui::Framework::timer().clearTimer(watchdogKey(this));
    // Lowered before the callback runs, otherwise a load started from it would count as
    // overlapping and be closed first.
    _isLoading = false;
    _progress = nullptr;
    if (_complete) {
        // Cleared first, so that a completion may start the next load.
        Callback done = std::move(_complete);
        _complete = nullptr;
        done(value);
    }
}

void Tavrin_Load::onComplete(rt::Event&) { end(rt::Value(_urlLoader->text())); }

void Tavrin_Load::onIOError(rt::Event& event) {
    auto* e = dynamic_cast<rt::IOErrorEvent*>(&event);
    rt::ui::Framework::log()->error("Load Error:" + (e ? e->text() : std::string()));
    end(rt::Value::null());
}

void Tavrin_Load::onProgress(rt::Event& event) {
    auto* e = dynamic_cast<rt::ProgressEvent*>(&event);
    if (!e) return;
    if (_progress) _progress(e->bytesLoaded() / e->bytesTotal());
    _loaded = e->bytesLoaded();
}

void Tavrin_Load::onWatchdog() {
    // Judges the gain since the previous tick, not the total: 5000 bytes now against 4800 then is
    // a gain of 200, and a gain below the minimum gives up.
    if (_loaded - _lastLoaded < minBytePre5Second) {
        rt::ui::Framework::log()->warn("load time out:" + _url);
        com::display::ui::Account::I().toast("网络超时");
        // Closes the transfer but leaves the completion in place, so that end() can still report
        // null.
        abandon();
        end(rt::Value::null());
        return;
    }
    _lastLoaded = _loaded;
}

} // namespace tavrin::framework::manager
