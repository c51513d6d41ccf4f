/*
 * Builds, copies and prints the message event; it is created bubbling and not cancelable.
 */
#include "events/EM.h"

#include "core/Log.h"

namespace events {

EM::EM(std::string md, rt::Value data) : rt::Event(CHECK_EM, true, false), md(std::move(md)), data(std::move(data)) {}

std::shared_ptr<rt::Event> EM::clone() const { return std::make_shared<EM>(*this); }

std::string EM::toString() const {
    return "[events.EM md=\"" + md + "\" data=" + data.toString() +
           " eventPhase=" + rt::Value(eventPhase()).toString() + "]";
}

// The separator goes before each argument but the first: "a" and 5 give "events.EM:", a tab, then
// "a][5".
void EM::_trace(const rt::Args& args) {
    std::string line = "events.EM:\t";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) line += "][";
        line += args[i].toString();
    }
    rt::traceText(line);
}

} // namespace events
