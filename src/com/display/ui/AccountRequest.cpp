#include "com/display/ui/AccountRequest.h"

#include <algorithm>

#include "net/Events.h"
#include "net/URLRequest.h"

namespace com::display::ui {

void AccountRequest::post(const std::string& url, const rt::URLVariables& fields, Answer onAnswer, Failure onFailure) {
    rt::URLRequest request(url);
    request.method = rt::URLRequestMethod::POST;
    request.data = fields;
    send(request, std::move(onAnswer), std::move(onFailure));
}

void AccountRequest::upload(const std::string& url, const rt::codec::Bytes& bytes, Answer onAnswer, Failure onFailure) {
    rt::URLRequest request(url);
    request.method = rt::URLRequestMethod::POST;
    request.contentType = "application/octet-stream";
    request.data = rt::RequestBytes(bytes.begin(), bytes.end());
    send(request, std::move(onAnswer), std::move(onFailure));
}

void AccountRequest::send(const rt::URLRequest& request, Answer onAnswer, Failure onFailure) {
    auto loader = std::make_shared<rt::URLLoader>();
    // Raw uploads are answered as text too: the answer is UTF-8 JSON either way.
    loader->dataFormat = rt::URLLoaderDataFormat::TEXT;
    const rt::URLLoader* key = loader.get();
    // The event holds its target, so the loader outlives finish() until its dispatch returns.
    loader->addEventListener(rt::Event::COMPLETE, [this, key, onAnswer](rt::Event& e) {
        auto l = std::dynamic_pointer_cast<rt::URLLoader>(e.target());
        std::string text = l ? l->text() : std::string();
        finish(key);
        if (onAnswer) onAnswer(text);
    });
    rt::Listener failed([this, key, onFailure](rt::Event& e) {
        auto* err = dynamic_cast<rt::ErrorEvent*>(&e);
        std::string description = err ? err->text() : std::string();
        finish(key);
        if (onFailure) onFailure(description);
    });
    loader->addEventListener(rt::IOErrorEvent::IO_ERROR, failed);
    loader->addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR, failed);
    running_.push_back(loader);
    loader->load(request);
}

void AccountRequest::finish(const rt::URLLoader* loader) {
    auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& l) { return l.get() == loader; });
    if (it != running_.end()) running_.erase(it);
}

} // namespace com::display::ui
