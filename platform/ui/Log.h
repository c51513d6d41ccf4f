#pragma once
// The component framework's debug log: lines kept in memory (the last MAX_LINES), also written to
// the runtime's log, and shown in a panel on the stage while the panel is visible (it starts
// hidden; show it with toggle, which brings its text up to date).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "display/TextField.h"

namespace rt::ui {

class Log : public Sprite {
    RT_CLASS(Log)
public:
    static constexpr std::size_t MAX_LINES = 500;

    Log();
    ~Log() override;

    void debug(const std::string& text);
    void info(const std::string& text);
    void warn(const std::string& text);
    void error(const std::string& text);

    std::vector<std::string> lines() const { return {lines_.begin(), lines_.end()}; }
    bool contains(const std::string& fragment) const;
    void clear();
    // Shows or hides the panel.
    void toggle();
    // The panel's text field: the last lines that fit, while the panel is shown.
    const std::shared_ptr<TextField>& field() const { return field_; }

private:
    void add(int level, const std::string& tag, const std::string& text);
    void refresh();

    std::deque<std::string> lines_;
    std::shared_ptr<TextField> field_;
};

} // namespace rt::ui
