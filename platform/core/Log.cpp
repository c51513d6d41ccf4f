/*
 * Sends each message to stderr when its level reaches a threshold, and to every installed sink
 * whatever its level. Sinks and threshold live in one process-wide state, reached through state().
 * Capture is a sink that keeps what it receives from its construction until its destruction.
 */
#include "core/Log.h"

#include <algorithm>
#include <cstdio>

namespace rt::log {
namespace {

struct State {
    std::vector<std::pair<int, Sink>> sinks;
    int next = 1;
    LogLevel stderrLevel = LogLevel::Info;
};

State& state() {
    static State s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warn: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    case LogLevel::Trace: return "";
    }
    return "";
}

} // namespace

int addSink(Sink sink) {
    auto& s = state();
    s.sinks.emplace_back(s.next, std::move(sink));
    // Handles count up from 1 and are not reused, so removing one twice does nothing the second
    // time.
    return s.next++;
}

void removeSink(int handle) {
    auto& v = state().sinks;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.first == handle; }), v.end());
}

void setStderrLevel(LogLevel level) { state().stderrLevel = level; }

void write(LogLevel level, const std::string& text) {
    auto& s = state();
    // Trace has the highest level, 4, so it passes any threshold set from the enum.
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
    }
    // A sink may remove itself; iterate over a copy.
    auto sinks = s.sinks;
    LogRecord record{level, text};
    for (auto& [h, sink] : sinks) sink(record);
}

Capture::Capture() {
    // The sink holds this, so the destructor must remove it by the stored handle.
    handle_ = addSink([this](const LogRecord& r) { records_.push_back(r); });
}

Capture::~Capture() { removeSink(handle_); }

bool Capture::contains(const std::string& fragment) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const LogRecord& r) { return r.text.find(fragment) != std::string::npos; });
}

std::vector<std::string> Capture::lines(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& r : records_)
        if (r.level == level) out.push_back(r.text);
    return out;
}

} // namespace rt::log

namespace rt {
void traceText(const std::string& text) { log::write(LogLevel::Trace, text); }
} // namespace rt
