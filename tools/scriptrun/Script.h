#pragma once
// A script of user actions and checks, one command a line, read whole before anything runs.
//
//   wait MS                  advance the virtual clock by MS milliseconds (whole frames)
//   tap X Y                  press and release at design point (X, Y)
//   tap-name NAME            tap the centre of the first visible, touchable object named NAME
//   drag X1 Y1 X2 Y2 MS      press, move once a frame over MS, release
//   pinch X Y FROM TO MS     two fingers about (X, Y), FROM apart, moved to TO apart
//   turn X Y DEG MS          two fingers about (X, Y), turned by DEG (clockwise)
//   key back | key menu      the device keys
//   type TEXT                text for the focused field (the rest of the line)
//   alert N                  answer the open native alert with its button N (from 0)
//   expect-text TEXT         a visible text holds TEXT
//   expect-no-text TEXT      no visible text holds TEXT
//   expect-screen NAME       the current screen's class is NAME
//   shot FILE                write a screenshot now
//   dump                     print the display tree
//
// A line whose first character other than blanks is "#" is a comment, and so is the end of a
// line of words and numbers from a "#" after a blank; the texts of type, expect-text,
// expect-no-text and shot run to the end of the line, "#" included.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scriptrun {

struct Command {
    enum class Kind { Wait, Tap, TapName, Drag, Pinch, Turn, Key, Type, Alert, ExpectText, ExpectNoText, ExpectScreen,
                      Shot, Dump };
    Kind kind = Kind::Wait;
    int line = 0;             // from 1
    std::string source;       // the line without its comment, trimmed
    std::vector<double> numbers;
    std::string text;         // the name, key, text or file
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

class Script {
public:
    // A script with an error holds no commands.
    static Script parse(std::string_view text);

    const std::vector<Command>& commands() const { return commands_; }
    const std::optional<ScriptError>& error() const { return error_; }

private:
    std::vector<Command> commands_;
    std::optional<ScriptError> error_;
};

} // namespace scriptrun
