#pragma once
// Base of the module's data managers: an event source with the three event texts, the hooks its
// loader queue calls, and the date text of a server time.
#include <memory>
#include <string>

#include "core/EventDispatcher.h"

namespace templete {
class QueueItem;
}

namespace common {

class BaseTemplete : public rt::EventDispatcher {
    RT_CLASS(BaseTemplete)
public:
    const std::string EVTerror = "ExpreessionDataMgr_event_error";
    const std::string EVTprogress = "ExpreessionDataMgr_event_progress";
    const std::string EVTcomplete = "ExpreessionDataMgr_event_complete";

    BaseTemplete();
    ~BaseTemplete() override;

    virtual void childError(const std::shared_ptr<templete::QueueItem>& item) {}
    virtual void childProgress(const std::shared_ptr<templete::QueueItem>& item) {}
    virtual void childComplete(const std::shared_ptr<templete::QueueItem>& item) {}
    virtual void allComplete() {}
    virtual void dispose() {}

    // Seconds since 1970 (UTC) as the local date "year-month-day", without leading zeros.
    std::string transDate(double seconds) const;

protected:
    // Sends an event of the type with the item name and progress.
    void send(const std::string& type, const std::string& completetype, int sign = -1);
};

} // namespace common
