#pragma once
// A wrapped text whose box grows around the middle it has in the skin (the message texts of the
// alert boxes). Skin part: _txt. Writing _txt directly skips the sizing and the centring.
#include <memory>
#include <string>

#include "display/TextField.h"
#include "ui/BaseBuilder.h"

namespace com::display::ui {

class MultiLineTxtItem : public rt::ui::BaseBuilder {
    RT_CLASS(MultiLineTxtItem)
public:
    std::shared_ptr<rt::TextField> _txt;
    // Keep the box centred on its middle line; false lets it grow downwards only.
    bool center = true;

    explicit MultiLineTxtItem(const rt::ui::Skin& skin = {}, bool replace = true);
    ~MultiLineTxtItem() override;

    std::string text() const;
    // The text, the box's height set to the text's height plus 8, and, with center, the box
    // placed with its middle on the middle line.
    void setText(const std::string& value);

    // The vertical middle of _txt as laid out in the skin.
    double middleLine() const { return middle_; }

private:
    double middle_ = 0;
};

} // namespace com::display::ui
