#pragma once
// Runs a script's commands in order on a running app, through app::Driver, and echoes each line
// to `out` as it runs: its line number, the frame, what it did and, for a press, the path of
// instance names of what received it. The first failed check stops the run with its line and what
// was seen instead on `err`.
#include <ostream>
#include <string>

#include "Script.h"
#include "app/Driver.h"

namespace scriptrun {

class ScriptRunner {
public:
    // Exit codes of the run.
    static constexpr int kHeld = 0;
    static constexpr int kFailed = 1;
    static constexpr int kMalformed = 2;

    // name: the script's file, for messages.
    ScriptRunner(app::Driver& driver, std::ostream& out, std::ostream& err, std::string name);

    // At most this many frames from the start of the run (-1: no cap); the lines after the cap do not run.
    void setFrameCap(long frames) { frameCap_ = frames; }

    // kHeld when every line held, kFailed when one did not (and the run stopped there).
    int run(const Script& script);

private:
    // "" when the line held, else what was seen instead.
    std::string runOne(const Command& c, std::string& echo);
    std::string visibleTextsSummary() const;
    long framesLeft();

    app::Driver& driver_;
    std::ostream& out_;
    std::ostream& err_;
    std::string name_;
    long frameCap_ = -1;
    std::uint64_t startFrame_ = 0;
};

} // namespace scriptrun
