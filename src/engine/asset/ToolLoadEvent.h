#pragma once
// Told by the widget resources when their configuration could not be read.
#include "core/Event.h"

namespace engine::asset {

class ToolLoadEvent : public rt::Event {
public:
    static constexpr const char* TOOL_LOAD_COMPLETE = "toolLoadComplete";

    ToolLoadEvent(const std::string& type, bool updataFail, double progress)
        : rt::Event(type), updataFail(updataFail), progress(progress) {}

    bool updataFail;
    double progress;
};

} // namespace engine::asset
