/*
 * Runs a POST through a loader held in loader_, whose presence is what running() reports, and
 * passes the reply text or the failure to the caller's handlers.
 */
#include "com/display/ui/pcenter/PanelRequest.h"

#include "net/Events.h"
#include "net/URLRequest.h"

namespace com::display::ui::pcenter {

PanelRequest::~PanelRequest() { cancel(); }

void PanelRequest::post(const std::string& url, const std::optional<rt::URLVariables>& fields, Answer onAnswer,
                        Failure onFailure) {
    cancel();
    rt::URLRequest request(url);
    request.method = rt::URLRequestMethod::POST;
    if (fields) request.data = *fields;
    auto loader = std::make_shared<rt::URLLoader>();
    loader->dataFormat = rt::URLLoaderDataFormat::TEXT;
    // Events are matched against this pointer, so one from a replaced loader is dropped.
    const rt::URLLoader* key = loader.get();
    // The handlers may post again or be torn down: the loader is let go before they run.
    loader->addEventListener(rt::Event::COMPLETE, [this, key, onAnswer](rt::Event& e) {
        if (loader_.get() != key) return;
        auto l = std::dynamic_pointer_cast<rt::URLLoader>(e.target());
        const std::string text = l ? l->text() : std::string();
        loader_.reset();
        if (onAnswer) onAnswer(text);
    });
    // Both error events share this listener; the first empties loader_, so a second one finds no
    // match.
    rt::Listener failed([this, key, onFailure](rt::Event&) {
        if (loader_.get() != key) return;
        loader_.reset();
        if (onFailure) onFailure();
    });
    loader->addEventListener(rt::IOErrorEvent::IO_ERROR, failed);
    loader->addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR, failed);
    // Stored before load(), or an event raised inside that call would fail the match.
    loader_ = loader;
    loader->load(request);
}

void PanelRequest::cancel() {
    if (!loader_) return;
    // loader_ is emptied before close(), so events from closing are ignored.
    auto loader = std::move(loader_);
    if (loader->loading()) loader->close();
}

} // namespace com::display::ui::pcenter
