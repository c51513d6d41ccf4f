#pragma once
// A button component: a skin picture (a resource name) cut into `stateNum` equal bands from the
// top: 1 band serves every state; 2 are up and down; 3 are up, over and down. The pointer picks
// the state (over while it rests on the button, down while pressed); a selected button shows
// down. The button itself is the target of every press (its children take no input). A click
// calls the click handler, and toggles `selected` first when `toggle` is set.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Bitmap.h"
#include "ui/Component.h"
#include "ui/Label.h"

namespace rt::ui {

class Button : public Component {
    RT_CLASS(Button)
public:
    enum State { UP = 0, OVER = 1, DOWN = 2 };

    explicit Button(const std::string& skin = "", const std::string& label = "");
    ~Button() override;

    const std::string& skin() const { return skin_; }
    void setSkin(const std::string& skin);
    int stateNum() const { return stateNum_; }
    void setStateNum(int n);
    // The state shown now.
    State state() const { return state_; }

    std::string label() const { return label_->text(); }
    void setLabel(const std::string& text);
    const std::shared_ptr<Label>& labelField() const { return label_; }
    // Label colours for up, over and down (missing ones repeat the last).
    void setLabelColors(const std::vector<uint32_t>& colors);

    bool selected() const { return selected_; }
    void setSelected(bool v);
    bool toggle() const { return toggle_; }
    void setToggle(bool v) { toggle_ = v; }
    void setClickHandler(std::function<void()> handler) { click_ = std::move(handler); }

    double measureWidth() const override;
    double measureHeight() const override;

protected:
    void changeSize() override;

private:
    void onPointer(MouseEvent& e);
    void show(State s);
    void cut();

    std::string skin_;
    int stateNum_ = 3;
    std::shared_ptr<BitmapData> picture_;
    std::vector<std::shared_ptr<BitmapData>> bands_;
    std::shared_ptr<Bitmap> bitmap_;
    std::shared_ptr<Label> label_;
    std::vector<uint32_t> labelColors_;
    State state_ = UP;
    bool selected_ = false, toggle_ = false, pressed_ = false, over_ = false;
    std::function<void()> click_;
};

} // namespace rt::ui
