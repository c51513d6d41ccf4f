#include "engine/loader/RequestLoader.h"

#include "core/Error.h"
#include "net/Events.h"
#include "time/Timer.h"

namespace engine::loader {

RequestLoader::RequestLoader(rt::URLLoaderDataFormat format, std::string sign)
    : sign(std::move(sign)), format_(format) {}

RequestLoader::~RequestLoader() {
    cancelTimeout();
    detach();
}

void RequestLoader::refuseBytes() { throw rt::Error("不能使用"); }

void RequestLoader::get(const std::string& url, double timeoutMs) { start(rt::URLRequest(url), timeoutMs); }

void RequestLoader::start(const rt::URLRequest& request, double timeoutMs) {
    detach();
    // A fresh URLLoader per request: a replaced one that is still dispatching keeps itself alive.
    auto loader = std::make_shared<rt::URLLoader>();
    loader->dataFormat = format_;
    loader->addEventListener(rt::Event::COMPLETE, rt::Listener(this, [this](rt::Event&) { end(true); }));
    loader->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, [this](rt::Event&) { end(false); }));
    loader->addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR,
                             rt::Listener(this, [this](rt::Event&) { end(false); }));
    loader_ = loader;
    busy_ = true;
    loader->load(request);
    cancelTimeout();
    if (timeoutMs > 0) {
        timeout_ = rt::setTimeout(
            [this] {
                timeout_ = 0;
                expire();
            },
            timeoutMs);
    }
}

void RequestLoader::end(bool ok) {
    cancelTimeout();
    loader_->removeAllEventListeners();
    busy_ = false;
    // The URLLoader keeps the answer until the next request or release.
    finished(ok ? loader_.get() : nullptr);
}

void RequestLoader::expire() {
    detach();
    busy_ = false;
    finished(nullptr);
}

void RequestLoader::release() {
    cancelTimeout();
    detach();
    loader_.reset();
    busy_ = false;
}

void RequestLoader::cancelTimeout() {
    if (timeout_) rt::clearTimeout(timeout_);
    timeout_ = 0;
}

void RequestLoader::detach() {
    if (!loader_) return;
    loader_->removeAllEventListeners();
    if (loader_->loading()) loader_->close();
}

} // namespace engine::loader
