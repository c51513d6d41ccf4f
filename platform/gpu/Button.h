#pragma once
// A button of up and down textures with an optional text. Pressing shows the down texture
// (without one, the up texture shrinks to 90 % around its centre); releasing over the button,
// or within 50 pixels of it, sends GpuEvent::TRIGGERED (bubbling). Dragging further away lets
// it go without triggering. A disabled button is faded and ignores touches.
#include <string>

#include "gpu/DisplayObjectContainer.h"
#include "gpu/Image.h"
#include "gpu/TextField.h"

namespace rt::gpu {

class TouchEvent;

class Button : public DisplayObjectContainer {
    RT_CLASS(Button)
public:
    Button() : Button(nullptr) {}
    explicit Button(TexturePtr upState, std::string text = "", TexturePtr downState = nullptr);
    ~Button() override;

    const TexturePtr& upState() const { return up_; }
    void setUpState(TexturePtr texture);
    const TexturePtr& downState() const { return down_; }
    void setDownState(TexturePtr texture);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The text field, made on the first non-empty text (null before).
    const TextFieldPtr& textField() const { return textField_; }
    void setFont(std::string font, double size, uint32_t color, bool bold = false);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isDown() const { return isDown_; }
    double scaleWhenDown() const { return scaleWhenDown_; }
    void setScaleWhenDown(double s) { scaleWhenDown_ = s; }
    double alphaWhenDisabled() const { return alphaWhenDisabled_; }
    void setAlphaWhenDisabled(double a);

    // The picture shown (for tests and skins).
    const ImagePtr& background() const { return background_; }

private:
    void onTouch(TouchEvent& event);
    void resetContents();
    void ensureContents();

    TexturePtr up_, down_;
    bool explicitDown_ = false;
    std::string text_, font_ = "_sans";
    double fontSize_ = 12;
    uint32_t fontColor_ = 0;
    bool fontBold_ = false;
    bool enabled_ = true, isDown_ = false;
    double scaleWhenDown_, alphaWhenDisabled_ = 0.5;
    SpritePtr contents_;
    ImagePtr background_;
    TextFieldPtr textField_;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace rt::gpu
