/*
 * Puts a level prefix in front of each message and passes it to rt::traceText; a false _trace
 * drops the message. A call without a message traces just the prefix.
 */
#include "engine/utils/Log.h"

#include "core/Log.h"

namespace engine::utils {

void Log::debug(const std::string& msg, bool _trace) {
    if (_trace) rt::traceText("debug:" + msg);
}
void Log::warn(const std::string& msg, bool _trace) {
    if (_trace) rt::traceText("warn:" + msg);
}
void Log::error(const std::string& msg, bool _trace) {
    if (_trace) rt::traceText("error:" + msg);
}

} // namespace engine::utils
