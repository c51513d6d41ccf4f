#pragma once
// Base of the engine's data holders: an event dispatcher with the three general event texts and a
// date helper.
#include <cstdint>
#include <string>

#include "core/EventDispatcher.h"

namespace engine::common {

class EngineBaseTemplete : public rt::EventDispatcher {
    RT_CLASS(EngineBaseTemplete)
public:
    const std::string EVTerror = "ExpreessionDataMgr_event_error";
    const std::string EVTprogress = "ExpreessionDataMgr_event_progress";
    const std::string EVTcomplete = "ExpreessionDataMgr_event_complete";

    virtual void dispose() {}
    // A Unix time in seconds as the local date "year-month-day" without leading zeros.
    static std::string transDate(std::int64_t seconds);
};

} // namespace engine::common
