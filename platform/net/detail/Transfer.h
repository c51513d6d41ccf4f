#pragma once
// One HTTP transfer on the shared multi handle. Handlers run only from the frame's IO step, never
// from inside a libcurl callback, and never after cancel().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/Events.h"
#include "net/URLRequest.h"

namespace rt::net::detail {

struct TransferHandlers {
    std::function<void()> open;
    // The final answer's status line and headers arrived (status 0 before a failure without answer).
    std::function<void(int status, const std::string& url, const std::vector<URLRequestHeader>& headers)> status;
    // total is 0 when the answer announced no length.
    std::function<void(double loaded, double total)> progress;
    std::function<void(std::vector<std::uint8_t>&& body)> complete;
    // security: the address was refused before anything was sent (not http or https).
    std::function<void(bool security, const std::string& text, int errorID)> error;
};

class Transfer;

class TransferHandle {
public:
    TransferHandle() = default;
    ~TransferHandle() { cancel(); }
    TransferHandle(const TransferHandle&) = delete;
    TransferHandle& operator=(const TransferHandle&) = delete;
    TransferHandle(TransferHandle&& other) noexcept : t_(std::move(other.t_)) {}
    TransferHandle& operator=(TransferHandle&& other) noexcept {
        if (this != &other) {
            cancel();
            t_ = std::move(other.t_);
        }
        return *this;
    }

    // Starts the request on the next IO step; handlers come on that step or later.
    static TransferHandle start(const URLRequest& request, TransferHandlers handlers);
    // Hands bytes already in memory to the handlers on the next IO step (open, progress, complete),
    // so that loading from memory behaves like a transfer.
    static TransferHandle startLocal(std::vector<std::uint8_t> bytes, TransferHandlers handlers);
    // Stops the transfer and drops its handlers; nothing is called afterwards. Safe inside a handler.
    void cancel();
    bool active() const;
    explicit operator bool() const { return static_cast<bool>(t_); }

private:
    std::shared_ptr<Transfer> t_;
};

} // namespace rt::net::detail
