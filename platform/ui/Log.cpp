/*
 * Keeps tagged log lines in memory, forwards them to the runtime's log and shows the newest in a
 * text panel. The four level methods meet in add, which drops the oldest lines past the limit. The
 * panel's text is rebuilt by refresh, either when a line arrives while it is visible or when
 * toggle shows it.
 */
#include "ui/Log.h"

#include "core/Log.h"

namespace rt::ui {

RT_DEFINE_CLASS(Log, "rt.ui::Log", Sprite)

namespace {
constexpr std::size_t SHOWN_LINES = 30;
}

Log::Log() : field_(std::make_shared<TextField>()) {
    field_->setBackground(true);
    field_->setBackgroundColor(0x000000);
    field_->setMultiline(true);
    field_->setWordWrap(true);
    TextFormat f;
    f.size = 18;
    f.color = 0xFFFFFF;
    field_->setDefaultTextFormat(f);
    field_->setWidth(900);
    field_->setHeight(600);
    field_->setAlpha(0.8);
    addChild(field_);
    setVisible(false);
}

Log::~Log() = default;

void Log::debug(const std::string& text) { add(int(LogLevel::Debug), "[debug] ", text); }
void Log::info(const std::string& text) { add(int(LogLevel::Info), "[info] ", text); }
void Log::warn(const std::string& text) { add(int(LogLevel::Warn), "[warn] ", text); }
void Log::error(const std::string& text) { add(int(LogLevel::Error), "[error] ", text); }

void Log::add(int level, const std::string& tag, const std::string& text) {
    // The level travels as its own argument, so the tag is left out of the text here.
    rt::log::write(static_cast<LogLevel>(level), "ui log: " + text);
    lines_.push_back(tag + text);
    while (lines_.size() > MAX_LINES) lines_.pop_front();
    // Laying the text out costs more than the line itself: a hidden panel is brought up to date
    // when it is shown.
    if (visible()) refresh();
}

void Log::toggle() {
    setVisible(!visible());
    if (visible()) refresh();
}

void Log::refresh() {
    // The panel shows the newest lines.
    std::string shown;
    // With 45 lines it starts at 15 and shows the last 30; with 12 it starts at 0. The comparison
    // keeps the unsigned subtraction from wrapping around.
    std::size_t from = lines_.size() > SHOWN_LINES ? lines_.size() - SHOWN_LINES : 0;
    for (std::size_t i = from; i < lines_.size(); ++i) {
        if (!shown.empty()) shown += "\n";
        shown += lines_[i];
    }
    field_->setText(shown);
}

bool Log::contains(const std::string& fragment) const {
    // Searches all kept lines, not just those shown, with their tags: "[warn]" finds any warning.
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    lines_.clear();
    field_->setText("");
}

} // namespace rt::ui
