#pragma once
// The engine's log: "debug:", "warn:" and "error:" lines on the debug output (rt's trace).
#include <string>

namespace engine::utils {

class Log {
public:
    static void debug(const std::string& msg = "", bool _trace = true);
    static void warn(const std::string& msg = "", bool _trace = true);
    static void error(const std::string& msg = "", bool _trace = true);
};

} // namespace engine::utils
