/*
 * Carries the outcome of a load to its listeners as small objects whose fields are set in the
 * constructor and have no setters. The failure types share a base that holds a text and a number,
 * so a handler can take that base and tell the kinds apart by the type string. Progress, HTTP
 * status and plain status events derive from Event directly. Each class overrides clone() to copy
 * itself as its own type, and a further subclass has to do the same.
 */
#pragma once
// Events of transfers and streams, shared by net/ and fs/ (header-only, so fs needs no link to net).
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"

namespace rt {

class ErrorEvent : public Event {
public:
    static constexpr const char* ERROR = "error";
    explicit ErrorEvent(std::string type, std::string text = {}, int errorID = 0, bool bubbles = false,
                        bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), text_(std::move(text)), errorID_(errorID) {}
    const std::string& text() const { return text_; }
    int errorID() const { return errorID_; }
    // Copies through the concrete class. A subclass without its own override would be cloned as a
    // bare ErrorEvent.
    std::shared_ptr<Event> clone() const override { return std::make_shared<ErrorEvent>(*this); }
    // The subclasses below inherit this, so an IOErrorEvent with text x and number 2032 prints as
    // [ErrorEvent type="ioError" text="x" errorID=2032].
    std::string toString() const override {
        return "[ErrorEvent type=\"" + type() + "\" text=\"" + text_ + "\" errorID=" + std::to_string(errorID_) + "]";
    }

private:
    std::string text_;
    int errorID_;
};

class IOErrorEvent : public ErrorEvent {
public:
    static constexpr const char* IO_ERROR = "ioError";
    // The type comes first, so it must be given whenever a text is. Bubbling and cancelling stay
    // off, as the base's defaults leave them.
    explicit IOErrorEvent(std::string type = IO_ERROR, std::string text = {}, int errorID = 0)
        : ErrorEvent(std::move(type), std::move(text), errorID) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<IOErrorEvent>(*this); }
};

class SecurityErrorEvent : public ErrorEvent {
public:
    static constexpr const char* SECURITY_ERROR = "securityError";
    explicit SecurityErrorEvent(std::string type = SECURITY_ERROR, std::string text = {}, int errorID = 0)
        : ErrorEvent(std::move(type), std::move(text), errorID) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<SecurityErrorEvent>(*this); }
};

class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";
    // bytesTotal is 0 when the size is not known.
    explicit ProgressEvent(std::string type = PROGRESS, double bytesLoaded = 0, double bytesTotal = 0)
        : Event(std::move(type)), bytesLoaded_(bytesLoaded), bytesTotal_(bytesTotal) {}
    double bytesLoaded() const { return bytesLoaded_; }
    double bytesTotal() const { return bytesTotal_; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<ProgressEvent>(*this); }

private:
    // Doubles hold whole numbers exactly up to 2^53, so sizes beyond a 32-bit int keep their
    // value.
    double bytesLoaded_;
    double bytesTotal_;
};

struct URLRequestHeader {
    std::string name;
    std::string value;
};

class HTTPStatusEvent : public Event {
public:
    static constexpr const char* HTTP_STATUS = "httpStatus";
    static constexpr const char* HTTP_RESPONSE_STATUS = "httpResponseStatus";
    // status 0: no answer came (refused, dropped, not a valid address).
    explicit HTTPStatusEvent(std::string type = HTTP_STATUS, int status = 0, std::string responseURL = {},
                             std::vector<URLRequestHeader> responseHeaders = {})
        : Event(std::move(type)), status_(status), responseURL_(std::move(responseURL)),
          responseHeaders_(std::move(responseHeaders)) {}
    int status() const { return status_; }
    // The references returned here and by responseHeaders() point into the event, so copy what
    // must outlive it.
    const std::string& responseURL() const { return responseURL_; }
    const std::vector<URLRequestHeader>& responseHeaders() const { return responseHeaders_; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<HTTPStatusEvent>(*this); }

private:
    int status_;
    std::string responseURL_;
    std::vector<URLRequestHeader> responseHeaders_;
};

class StatusEvent : public Event {
public:
    static constexpr const char* STATUS = "status";
    explicit StatusEvent(std::string type = STATUS, std::string code = {}, std::string level = "status")
        : Event(std::move(type)), code_(std::move(code)), level_(std::move(level)) {}
    const std::string& code() const { return code_; }
    const std::string& level() const { return level_; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<StatusEvent>(*this); }

private:
    std::string code_;
    std::string level_;
};

} // namespace rt
