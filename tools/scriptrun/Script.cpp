/*
 * Turns the text of a script into a list of commands, or into one error with its line number.
 * Script::parse cuts the text into lines, skips empty ones and comments, and gives the rest to
 * parseLine, which looks up the first word in a table and checks the arguments by the form found
 * there. Reading stops at the first malformed line. Code that runs the commands can therefore
 * index their numbers without counting them again.
 */
#include "Script.h"

#include <charconv>
#include <cmath>

namespace scriptrun {

namespace {

using Kind = Command::Kind;

// What follows a command's word.
enum class Args { Numbers, Word, Text, None };

// names sets both how many numbers a command takes and what the messages call them. nonNegative is
// read with the same index, so the two lists must have the same length.
struct CommandForm {
    const char* word;
    Kind kind;
    Args args;
    std::vector<const char*> names{};  // the numbers, in order
    std::vector<bool> nonNegative{};   // per number
};

// The order of the names in a row is the order of Command::numbers, which the runner reads by
// index; swapping two names here changes what a gesture does.
const std::vector<CommandForm>& commandForms() {
    static const std::vector<CommandForm> table = {
        {"wait", Kind::Wait, Args::Numbers, {"MS"}, {true}},
        {"tap", Kind::Tap, Args::Numbers, {"X", "Y"}, {false, false}},
        {"tap-name", Kind::TapName, Args::Word},
        {"drag", Kind::Drag, Args::Numbers, {"X1", "Y1", "X2", "Y2", "MS"}, {false, false, false, false, true}},
        {"pinch", Kind::Pinch, Args::Numbers, {"X", "Y", "FROM", "TO", "MS"}, {false, false, true, true, true}},
        {"turn", Kind::Turn, Args::Numbers, {"X", "Y", "DEG", "MS"}, {false, false, false, true}},
        {"key", Kind::Key, Args::Word},
        {"type", Kind::Type, Args::Text},
        {"alert", Kind::Alert, Args::Numbers, {"N"}, {true}},
        {"expect-text", Kind::ExpectText, Args::Text},
        {"expect-no-text", Kind::ExpectNoText, Args::Text},
        {"expect-screen", Kind::ExpectScreen, Args::Word},
        {"shot", Kind::Shot, Args::Text},
        {"dump", Kind::Dump, Args::None},
    };
    return table;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// The "\r" goes at the end only, so files with CRLF line ends read like the others. The result is
// a view into the same text, not a copy.
std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Words up to a "#" that starts a word.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && blank(s[i])) ++i;
        // A "#" inside a word does not end the line: "tap-name a#b" gives two words, "tap-name a
        // #b" gives two as well, with "a" as the second.
        if (i >= s.size() || s[i] == '#') break;
        std::size_t start = i;
        while (i < s.size() && !blank(s[i])) ++i;
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

// from_chars does not depend on the locale, and it takes "1e3" but no leading "+". It also reads
// "inf" and "nan", hence the isfinite test; the end test turns down "12px".
std::optional<double> number(std::string_view w) {
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The command of one line, or the reason it is malformed.
std::optional<std::string> parseLine(std::string_view line, Command& c) {
    // The line must be trimmed, not empty and not a comment, as Script::parse sees to; otherwise
    // there would be no first word to take.
    auto all = words(line);
    std::string word(all.front());
    const CommandForm* form = nullptr;
    for (const auto& s : commandForms())
        if (word == s.word) form = &s;
    if (!form) return "unknown command \"" + word + "\"";
    c.kind = form->kind;
    std::vector<std::string_view> args(all.begin() + 1, all.end());
    switch (form->args) {
    case Args::None:
        if (!args.empty()) return word + " takes no arguments";
        c.source = word;
        return std::nullopt;
    case Args::Text: {
        // Taken from the line and not from the words, so inner blanks and "#" survive: "type  a #
        // b" gives the text "a # b".
        std::string_view rest = trim(line.substr(word.size()));
        if (rest.empty()) return word + " needs " + (c.kind == Kind::Shot ? "a file" : "a text");
        c.text = std::string(rest);
        c.source = word + " " + c.text;
        return std::nullopt;
    }
    case Args::Word:
        if (args.empty()) return word + (c.kind == Kind::Key ? " needs back or menu" : " needs a name");
        if (args.size() > 1) return word + " takes one " + (c.kind == Kind::Key ? "key" : "name");
        c.text = std::string(args[0]);
        if (c.kind == Kind::Key && c.text != "back" && c.text != "menu")
            return "key wants back or menu, not \"" + c.text + "\"";
        c.source = word + " " + c.text;
        return std::nullopt;
    case Args::Numbers: {
        const auto& names = form->names;
        std::string shape = word;
        for (const char* n : names) shape += std::string(" ") + n;
        // The number of arguments given is also the index of the first missing name: "tap 5" has
        // one, so the message is "missing Y (tap X Y)".
        if (args.size() < names.size()) return "missing " + std::string(names[args.size()]) + " (" + shape + ")";
        if (args.size() > names.size()) return "too many arguments (" + shape + ")";
        c.source = word;
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto v = number(args[i]);
            if (!v) return std::string(names[i]) + " is not a number: \"" + std::string(args[i]) + "\"";
            if (form->nonNegative[i] && *v < 0) return std::string(names[i]) + " must not be negative";
            // The runner casts this number to a button index, so "1.5" is turned down here; "1.0"
            // passes.
            if (c.kind == Kind::Alert && *v != std::floor(*v)) return "N must be a whole number";
            c.numbers.push_back(*v);
            // Put together from the words as written, so "tap  10   20 # here" is echoed as "tap
            // 10 20".
            c.source += " " + std::string(args[i]);
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace

Script Script::parse(std::string_view text) {
    Script script;
    // A UTF-8 byte order mark would otherwise become part of the first word and make it unknown.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        std::size_t nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        // Without a further line end the rest of the text was this line, and the empty view ends
        // the loop.
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (line.empty() || line.front() == '#') continue;
        Command c;
        c.line = lineNo;
        if (auto reason = parseLine(line, c)) {
            // Commands already read from earlier lines are dropped, so a caller cannot run the
            // first half of a malformed script.
            script.commands_.clear();
            script.error_ = ScriptError{lineNo, *reason};
            return script;
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

} // namespace scriptrun
