#pragma once
// The module's download queue: texts and pictures by address, at most MAX_ACTIVE at once. Every
// queued item ends with exactly one call of childCompletefun or childFailfun, on the frame thread
// and never inside addQueue or startload; progress calls may come before it. completefun comes
// when the queue has run empty. An item that brings nothing for TIMEOUT_MS fails, so a silent
// server cannot keep the queue busy for good.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "templete/QueueItem.h"

namespace templete {

class QueueLoader {
public:
    static constexpr std::size_t MAX_ACTIVE = 4;
    static constexpr double TIMEOUT_MS = 30000;

    using ItemFn = std::function<void(const std::shared_ptr<QueueItem>&)>;

    QueueLoader();
    ~QueueLoader();
    QueueLoader(const QueueLoader&) = delete;
    QueueLoader& operator=(const QueueLoader&) = delete;

    ItemFn childFailfun;
    ItemFn childProgressfun;
    ItemFn childCompletefun;
    std::function<void()> completefun;

    // Items waiting or loading.
    bool currentLoading() const { return !waiting_.empty() || !active_.empty(); }
    std::size_t waitingCount() const { return waiting_.size(); }
    std::size_t activeCount() const { return active_.size(); }
    // Names of the items loading, then of those waiting, in the order they were queued.
    std::vector<std::string> queuedNames() const;

    void addQueue(const std::string& name, QueueType type, const std::string& url, QueueOptions options = {});
    void startload();
    // Drops every item, waiting or loading, without a callback.
    void clear();

private:
    struct Active;

    void begin(std::shared_ptr<QueueItem> item);
    void finish(Active* active, bool ok);
    void progress(Active* active, double loaded, double total);

    std::deque<std::shared_ptr<QueueItem>> waiting_;
    std::vector<std::unique_ptr<Active>> active_;
    std::vector<std::unique_ptr<Active>> retired_;
    bool started_ = false;
    std::shared_ptr<int> alive_;
};

} // namespace templete
