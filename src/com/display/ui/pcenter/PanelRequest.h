#pragma once
// One text POST of a centre panel at a time: a new post or cancel() closes the running one, so
// its answer never comes. Each post ends in one call of its answer or of its failure (an I/O or
// security error, an error status).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/URLLoader.h"
#include "net/URLVariables.h"

namespace com::display::ui::pcenter {

class PanelRequest {
public:
    using Answer = std::function<void(const std::string& text)>;
    using Failure = std::function<void()>;

    PanelRequest() = default;
    PanelRequest(const PanelRequest&) = delete;
    PanelRequest& operator=(const PanelRequest&) = delete;
    ~PanelRequest();

    // Without fields the request has no body.
    void post(const std::string& url, const std::optional<rt::URLVariables>& fields, Answer onAnswer,
              Failure onFailure = {});
    void cancel();
    bool running() const { return loader_ != nullptr; }

private:
    std::shared_ptr<rt::URLLoader> loader_;
};

} // namespace com::display::ui::pcenter
