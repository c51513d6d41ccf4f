#pragma once
// trace() and a leveled log. Output goes to stderr and to any installed sinks;
// tests install a sink to read what was written.
#include <functional>
#include <string>
#include <vector>

namespace rt {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Trace = 4 };

struct LogRecord {
    LogLevel level;
    std::string text;
};

namespace log {

using Sink = std::function<void(const LogRecord&)>;

// Adds a sink; returns a handle for removeSink.
int addSink(Sink sink);
void removeSink(int handle);
// Messages below this level are not written to stderr (sinks see everything).
void setStderrLevel(LogLevel level);
void write(LogLevel level, const std::string& text);

inline void debug(const std::string& t) { write(LogLevel::Debug, t); }
inline void info(const std::string& t) { write(LogLevel::Info, t); }
inline void warn(const std::string& t) { write(LogLevel::Warn, t); }
inline void error(const std::string& t) { write(LogLevel::Error, t); }

// Collects every record while alive; for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<LogRecord>& records() const { return records_; }
    bool contains(const std::string& fragment) const;
    std::vector<std::string> lines(LogLevel level) const;
    void clear() { records_.clear(); }

private:
    int handle_;
    std::vector<LogRecord> records_;
};

} // namespace log

// The runtime's trace line (a variadic trace(...) over values is in Value.h).
void traceText(const std::string& text);

} // namespace rt
