#pragma once
// The account service's transport: every request on a loader of its own, all running side by side
// on the platform's transfers, with no watchdog and no cancelling. Each ends in exactly one call:
// the answer text, or the failure after an I/O error.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codec/Result.h"
#include "net/URLLoader.h"
#include "net/URLVariables.h"

namespace com::display::ui {

class AccountRequest {
public:
    using Answer = std::function<void(const std::string& text)>;
    using Failure = std::function<void(const std::string& description)>;

    // A form POST with the fields as they are.
    void post(const std::string& url, const rt::URLVariables& fields, Answer onAnswer, Failure onFailure);
    // A raw POST of the bytes as application/octet-stream, without form fields.
    void upload(const std::string& url, const rt::codec::Bytes& bytes, Answer onAnswer, Failure onFailure);

    std::size_t running() const { return running_.size(); }

private:
    void send(const rt::URLRequest& request, Answer onAnswer, Failure onFailure);
    void finish(const rt::URLLoader* loader);

    std::vector<std::shared_ptr<rt::URLLoader>> running_;
};

} // namespace com::display::ui
