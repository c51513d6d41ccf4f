/*
 * Keeps a rolling text log on the display list. Each print joins its values into one line, drops
 * the oldest lines beyond the cap, rebuilds the field's whole text and stretches a white
 * background to the same size. A click on that background empties the log and hides both until the
 * next print. A print before create() has supplied a root is lost.
 */
#include "talb/myTools/debug/DebugText.h"

#include "display/MouseEvent.h"

namespace talb::myTools::debug {

DebugText& DebugText::I() {
    static DebugText instance;
    return instance;
}

void DebugText::create(const std::shared_ptr<rt::DisplayObjectContainer>& root) {
    if (!root) return;
    // Detached before the pointer is replaced, so a click on an earlier background cannot clear
    // the new log.
    if (background_) background_->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &DebugText::onClick));
    root_ = root;
    lines_.clear();
    background_ = std::make_shared<rt::Sprite>();
    background_->graphics().beginFill(0xFFFFFF, 1);
    // A unit square is enough, since print() stretches it through setWidth and setHeight.
    background_->graphics().drawRect(0, 0, 1, 1);
    background_->graphics().endFill();
    background_->setVisible(false);
    // The field lets clicks through to the background, which takes them for the whole log.
    text_ = std::make_shared<rt::TextField>();
    text_->setMouseEnabled(false);
    text_->setVisible(false);
    root_->addChild(background_);
    root_->addChild(text_);
    background_->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &DebugText::onClick));
}

void DebugText::print(const rt::Args& values) {
    if (!root_) return;
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) line += ' ';
        line += values[i].toString();
    }
    lines_.push_back(std::move(line));
    while (lines_.size() > maxLines) lines_.pop_front();

    std::string shown;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) shown += '\n';
        shown += lines_[i];
    }
    text_->setText(shown);
    // Measured only after setText, because the size follows the new text; the background then
    // copies the field's padded size.
    text_->setWidth(text_->textWidth() + 10);
    text_->setHeight(text_->textHeight() + 30);
    background_->setWidth(text_->width());
    background_->setHeight(text_->height());
    text_->setVisible(true);
    background_->setVisible(true);
}

// A negative len has to become 0 before the cast, or it would turn into a huge unsigned count.
void DebugText::printLine(int len) { print(rt::Args{rt::Value(std::string(len > 0 ? std::size_t(len) : 0, '+'))}); }

void DebugText::onClick(rt::Event&) {
    lines_.clear();
    if (text_) {
        text_->setText("");
        text_->setVisible(false);
    }
    if (background_) background_->setVisible(false);
}

} // namespace talb::myTools::debug
