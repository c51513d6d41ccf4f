#pragma once
// What the about, banner and apps managers share: one data request answered from memory once it
// has been made, records read from the answer, and a picture per record loaded into an image
// table by index.
//
// A failed, refused (ok 0) or unreadable answer forgets the request, so the next page asks the
// network again; while the queue is busy every request is refused.
#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/BaseTemplete.h"
#include "common/TempleteEvent.h"
#include "core/Value.h"
#include "display/Sprite.h"
#include "templete/ModuleRequest.h"
#include "templete/QueueLoader.h"

namespace templete {

template <class VO>
class ImageListTemplete : public common::BaseTemplete {
public:
    QueueLoader ql;

    ImageListTemplete(std::string dataName, std::string imagePrefix)
        : dataName_(std::move(dataName)), imagePrefix_(std::move(imagePrefix)) {
        ql.childFailfun = [this](const std::shared_ptr<QueueItem>& i) { childError(i); };
        ql.childProgressfun = [this](const std::shared_ptr<QueueItem>& i) { childProgress(i); };
        ql.childCompletefun = [this](const std::shared_ptr<QueueItem>& i) { childComplete(i); };
        ql.completefun = [this] { allComplete(); };
    }

    const std::string& dataName() const { return dataName_; }
    const std::string& imagePrefix() const { return imagePrefix_; }
    // Whether the data has been asked for (and not forgotten after a failure).
    bool requested() const { return requested_; }

    std::shared_ptr<VO> getDataByIndex(int index) const {
        if (index < 0 || index >= int(records_.size())) return nullptr;
        return records_[std::size_t(index)];
    }
    const std::vector<std::shared_ptr<VO>>& getDatas() const { return records_; }
    std::shared_ptr<rt::Sprite> getImageByIndex(int index) const {
        auto it = images_.find(index);
        return it == images_.end() ? nullptr : it->second;
    }

    // Every record's picture, in index order.
    void requestImages() {
        if (!requested_) return;
        for (std::size_t i = 0; i < records_.size(); ++i)
            ql.addQueue(imagePrefix_ + std::to_string(i), QueueType::IMAGE, imageAddress(*records_[i]));
        ql.startload();
    }
    // A picture already in the table: loaded again when forced, else announced at once.
    void requestImage(int index = -1, bool force = false) {
        if (!images_.count(index)) return;
        const std::string name = imagePrefix_ + std::to_string(index);
        if (!force) {
            send(EVTcomplete, name);
            return;
        }
        auto record = getDataByIndex(index);
        if (!record) return;
        ql.addQueue(name, QueueType::IMAGE, imageAddress(*record));
        ql.startload();
    }

    void childError(const std::shared_ptr<QueueItem>& item) override {
        if (item->name == dataName_) forget();
        send(EVTerror, item->name);
        item->dispose(true);
    }
    void childProgress(const std::shared_ptr<QueueItem>& item) override {
        send(EVTprogress, item->name, int(item->progress));
    }
    void childComplete(const std::shared_ptr<QueueItem>& item) override {
        std::string type;
        if (item->name == dataName_) {
            const std::string text = std::move(item->text);
            item->dispose(true);
            answerArrived(text);
            const rt::Value answer = ModuleRequest::accepted(text);
            if (!answer.isUndefined() && read(answer)) type = dataName_;
            else forget();
        } else if (int index = 0; indexOf(item->name, index)) {
            images_[index] = item->content;
            type = item->name;
        }
        send(EVTcomplete, type);
    }

protected:
    // The data request: false while the queue is busy; answered at once from memory once made.
    bool requestData(const std::string& url) {
        if (ql.currentLoading()) return false;
        if (requested_) {
            send(EVTcomplete, dataName_);
            return true;
        }
        requested_ = true;
        records_.clear();
        requestSent(url);
        ql.addQueue(dataName_, QueueType::TEXT, url);
        ql.startload();
        return true;
    }
    // Reads an accepted answer; false when it lacks what the manager needs.
    virtual bool read(const rt::Value& answer) = 0;
    virtual std::string imageAddress(const VO& record) const = 0;
    virtual void requestSent(const std::string& url) {}
    virtual void answerArrived(const std::string& text) {}
    virtual void forget() {
        requested_ = false;
        records_.clear();
    }
    // The records of a list of the answer; false when it is not a list.
    bool readList(const rt::Value& list) {
        if (!list.isArray()) return false;
        for (const rt::Value& entry : list.asArray()) {
            if (!entry.isRecord()) continue;
            auto record = std::make_shared<VO>();
            record->setData(entry);
            records_.push_back(std::move(record));
        }
        return true;
    }

    // The index in an image item's name (prefix and decimal digits).
    bool indexOf(const std::string& name, int& index) const {
        if (name.rfind(imagePrefix_, 0) != 0) return false;
        const char* first = name.data() + imagePrefix_.size();
        const char* last = name.data() + name.size();
        auto [end, ec] = std::from_chars(first, last, index);
        return ec == std::errc() && end == last && first != last;
    }

    std::vector<std::shared_ptr<VO>> records_;
    std::map<int, std::shared_ptr<rt::Sprite>> images_;

private:
    std::string dataName_;
    std::string imagePrefix_;
    bool requested_ = false;
};

} // namespace templete
