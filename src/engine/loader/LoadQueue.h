#pragma once
// One batch of named items served strictly in the order added, one at a time, with the queues'
// callbacks (sign first): progress(sign, name, itemRatio, overall), item(sign, name, data, code)
// and allDone(sign). Items added while busy wait their turn, also those added from inside the item
// callback. After the last item the queue tells allDone and releases itself; a queue that got no
// item never reports. A subclass starts and stops the items and reports their outcome.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"

namespace engine::loader {

template <class Source, class Data>
class LoadQueue {
public:
    using Progress = std::function<void(const std::string& sign, const std::string& itemName, double itemRatio,
                                        double overallRatio)>;
    using Item = std::function<void(const std::string& sign, const std::string& itemName, Data data, int code)>;
    using AllDone = std::function<void(const std::string& sign)>;

    LoadQueue() = default;
    virtual ~LoadQueue() = default;
    LoadQueue(const LoadQueue&) = delete;
    LoadQueue& operator=(const LoadQueue&) = delete;

    // Appends the item; an idle queue starts serving at once, so busy() is true on return.
    void loader(std::string name, Source source) {
        if (!available_) return;
        items_.push_back(Entry{std::move(name), std::move(source)});
        if (!busy_) next();
    }

    void onProgress(Progress progress) { progress_ = std::move(progress); }
    void onItemComplete(Item item) { item_ = std::move(item); }
    void onAllComplete(AllDone allDone) { allDone_ = std::move(allDone); }
    std::string sign;

    bool busy() const { return busy_; }
    bool available() const { return available_; }

    // Ends the queue at once: nothing more is reported, not even allDone.
    void release() {
        available_ = false;
        try {
            stopItem();
        } catch (const std::exception&) {
            // A close that fails changes nothing for a queue that is ending.
            rt::traceText("偶然错误");
        }
        busy_ = false;
        items_.clear();
        progress_ = nullptr;
        item_ = nullptr;
        allDone_ = nullptr;
    }

protected:
    virtual void startItem(const Source& source) = 0;
    // Stops the item in flight, if any; may throw when a close is refused.
    virtual void stopItem() = 0;

    void itemProgress(double ratio) {
        if (!progress_ || items_.empty()) return;
        double overall = static_cast<double>(position_ + 1) / static_cast<double>(items_.size());
        // Copies: the callback may release or drop the queue.
        Progress progress = progress_;
        std::string tag = sign, name = items_[position_].name;
        progress(tag, name, ratio, overall);
    }

    void itemDone(Data data, int code) {
        std::weak_ptr<char> life = life_;
        if (item_) {
            Item item = item_;
            std::string tag = sign, name = items_[position_].name;
            item(tag, name, std::move(data), code);
            if (life.expired()) return;
        }
        if (available_) next();
    }

    // An I/O error of the transfer, the file or the decoding.
    void itemFailed() {
        std::weak_ptr<char> life = life_;
        itemProgress(1);
        if (!life.expired() && available_) itemDone(Data{}, 0);
    }

private:
    struct Entry {
        std::string name;
        Source source;
    };

    void next() {
        if (!available_ || items_.empty()) return;
        if (position_ + 1 < items_.size()) {
            busy_ = true;
            ++position_;
            startItem(items_[position_].source);
            return;
        }
        busy_ = false;
        // Released before the report, so the callback may drop the queue.
        AllDone allDone = std::move(allDone_);
        std::string tag = sign;
        release();
        if (allDone) allDone(tag);
    }

    std::vector<Entry> items_;
    std::size_t position_ = static_cast<std::size_t>(-1); // -1 before the first item
    bool busy_ = false;
    bool available_ = true;
    Progress progress_;
    Item item_;
    AllDone allDone_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

} // namespace engine::loader
