#pragma once
// A minimal on-screen log of the last 20 lines; a click on it empties and hides it. Prints do
// nothing until create() has given it a container.
#include <deque>
#include <memory>
#include <string>

#include "core/Value.h"
#include "display/Sprite.h"
#include "display/TextField.h"

namespace talb::myTools::debug {

class DebugText {
public:
    static constexpr std::size_t maxLines = 20;

    static DebugText& I();

    // Adds the white background and the text field to root, both hidden.
    void create(const std::shared_ptr<rt::DisplayObjectContainer>& root);
    // The values' texts joined by single blanks, as one line.
    void print(const rt::Args& values);
    template <class... A>
    void print(const A&... values) {
        print(rt::Args{rt::Value(values)...});
    }
    // One line of len plus signs; empty for len 0 or less.
    void printLine(int len = 20);

    std::shared_ptr<rt::TextField> textField() const { return text_; }
    std::shared_ptr<rt::Sprite> background() const { return background_; }
    const std::deque<std::string>& lines() const { return lines_; }

private:
    DebugText() = default;
    void onClick(rt::Event& event);

    std::shared_ptr<rt::DisplayObjectContainer> root_;
    std::shared_ptr<rt::TextField> text_;
    std::shared_ptr<rt::Sprite> background_;
    std::deque<std::string> lines_;
};

} // namespace talb::myTools::debug
