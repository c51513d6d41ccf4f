/*
 * Plays a parsed script on the app's driver and reports line by line. run() goes through the
 * commands in order, checks the frame cap before each one and hands it to runOne(), which calls
 * the driver and returns an empty text or what went wrong. The frame cap counts from the driver's
 * frame at the start of run(), so earlier frames do not use it up.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <cmath>

#include "host/Host.h"

namespace scriptrun {

namespace {
using Kind = Command::Kind;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }
} // namespace

ScriptRunner::ScriptRunner(app::Driver& driver, std::ostream& out, std::ostream& err, std::string name)
    : driver_(driver), out_(out), err_(err), name_(std::move(name)) {}

// Gives -1 without a cap and otherwise never less than 0. A drag may run past the cap: with a cap
// of 100 and 130 frames used the plain difference would be -30, which the test for 0 in run()
// would miss.
long ScriptRunner::framesLeft() {
    if (frameCap_ < 0) return -1;
    long used = static_cast<long>(driver_.frame() - startFrame_);
    return used >= frameCap_ ? 0 : frameCap_ - used;
}

int ScriptRunner::run(const Script& script) {
    if (script.error()) {
        err_ << name_ << ":" << script.error()->line << ": " << script.error()->reason << "\n";
        return kMalformed;
    }
    startFrame_ = driver_.frame();
    for (const auto& c : script.commands()) {
        // Reaching the cap is not a failed check: the message goes to the error stream, but the
        // run still returns kHeld. A cap of 0 runs no line at all.
        if (framesLeft() == 0) {
            err_ << name_ << ":" << c.line << ": the frame cap of " << frameCap_
                 << " frames is reached; this line and the rest did not run\n";
            break;
        }
        // Read before the command runs, so the echo shows the frame the line started at; a wait
        // adds the frame it ended at.
        std::uint64_t frame = driver_.frame();
        std::string echo;
        std::string failure = runOne(c, echo);
        out_ << c.line << " [frame " << frame << "] " << c.source << echo << "\n";
        if (c.kind == Kind::Dump) out_ << driver_.query().dump();
        if (!failure.empty()) {
            // Flushed first, so that the failed line's echo stands before its message when both
            // streams go to one terminal.
            out_.flush();
            err_ << name_ << ":" << c.line << ": " << c.source << ": " << failure << "\n";
            return kFailed;
        }
    }
    out_.flush();
    return kHeld;
}

std::string ScriptRunner::visibleTextsSummary() const {
    auto texts = driver_.query().visibleTexts();
    if (texts.empty()) return "no text is shown";
    std::string out = "shown: ";
    std::size_t n = 0;
    for (const auto& t : texts) {
        // With 25 texts the first 20 are quoted and ", ... (5 more)" follows.
        if (n == 20) {
            out += ", ... (" + std::to_string(texts.size() - n) + " more)";
            break;
        }
        out += (n++ ? ", " : "") + quoted(t);
    }
    return out;
}

std::string ScriptRunner::runOne(const Command& c, std::string& echo) {
    // The cases below index n without a check; the parser has already made sure that each command
    // has its full count of numbers.
    const auto& n = c.numbers;
    auto pressed = [&](const std::string& path) { echo = " -> " + path; };
    switch (c.kind) {
    case Kind::Wait: {
        double ms = n[0];
        long left = framesLeft();
        // A wait is cut to the frames left: with 30 left at 20 ms a frame, "wait 1000" becomes 600
        // ms. The lines after it then meet the cap in run().
        double capMs = left < 0 ? ms : left * driver_.runtime().frameIntervalMs();
        driver_.wait(std::min(ms, capMs));
        echo = " -> frame " + std::to_string(driver_.frame());
        return "";
    }
    case Kind::Tap:
        pressed(driver_.tap(n[0], n[1]));
        return "";
    case Kind::TapName: {
        auto path = driver_.tapName(c.text);
        if (!path) return "no visible, touchable object is named " + quoted(c.text);
        pressed(*path);
        return "";
    }
    case Kind::Drag:
        pressed(driver_.drag(n[0], n[1], n[2], n[3], n[4]));
        return "";
    case Kind::Pinch:
        pressed(driver_.pinch(n[0], n[1], n[2], n[3], n[4]));
        return "";
    case Kind::Turn:
        pressed(driver_.turn(n[0], n[1], n[2], n[3]));
        return "";
    case Kind::Key:
        // The parser lets only "back" and "menu" through, so anything but "back" is the menu key.
        driver_.key(c.text == "back" ? rt::host::KEY_BACK : rt::host::KEY_MENU);
        return "";
    case Kind::Type:
        driver_.type(c.text);
        return "";
    case Kind::Alert: {
        auto* open = driver_.app().alerts().current();
        if (!open) return "no native alert is open";
        int index = static_cast<int>(n[0]);
        // Copied before the alert is answered, so the echo does not read from an alert that has
        // been closed. An index past the last button gives an empty label here and is left to
        // answerAlert to refuse.
        std::string label = index < int(open->buttons.size()) ? open->buttons[std::size_t(index)] : "";
        if (!driver_.answerAlert(index))
            return "the open alert " + quoted(open->message) + " has " + std::to_string(open->buttons.size()) +
                   " buttons";
        echo = " -> " + quoted(label);
        return "";
    }
    case Kind::ExpectText:
    case Kind::ExpectNoText: {
        bool found = false;
        for (const auto& t : driver_.query().visibleTexts())
            if (t.find(c.text) != std::string::npos) found = true;
        // One search serves both commands: the line holds when found and want agree. The match is
        // a case-sensitive part of a text, so "Save" is found in "Save as".
        bool want = c.kind == Kind::ExpectText;
        if (found == want) return "";
        return (want ? "not shown; " : "shown; ") + visibleTextsSummary();
    }
    case Kind::ExpectScreen: {
        std::string screen = driver_.currentScreen();
        if (screen == c.text) return "";
        return "the current screen is " + (screen.empty() ? std::string("none") : quoted(screen));
    }
    case Kind::Shot: {
        std::string error;
        if (!driver_.screenshot(c.text, &error)) return "cannot write the screenshot: " + error;
        return "";
    }
    case Kind::Dump: // printed after its echo line
        return "";
    }
    return "";
}

} // namespace scriptrun
