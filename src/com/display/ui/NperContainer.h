#pragma once
// One period of the current theme's period strip.
//
// Skin: ui_nperBtn. Parts: _txt (the period label), newBtn and popBtn (the list buttons, optional),
// _txt1 and _txt2 (their labels), quyu (the marker of the chosen period).
// Sends on the bus: NPER_CHANGE_EVENT {qishu: period, from 1} when the period is pressed;
// SHOW_LIST_CONTENT {qishu: period - 1, name: "newBtn" or "popBtn"} when a list button is.
// Every child of the strip's container is a period item: a press selects this one only.
#include <cstdint>
#include <memory>

#include "com/display/ui/base/G_Sprite.h"
#include "display/MouseEvent.h"
#include "display/TextField.h"
#include "display/TextFormat.h"

namespace com::display::ui {

class NperContainer : public base::G_Sprite {
    RT_CLASS(NperContainer)
public:
    static constexpr std::uint32_t CHOSEN_COLOR = 0x61B1C9;
    static constexpr std::uint32_t UNCHOSEN_COLOR = 0x343434;

    std::shared_ptr<rt::TextField> _txt;
    std::shared_ptr<rt::Sprite> newBtn;
    std::shared_ptr<rt::Sprite> popBtn;
    std::shared_ptr<rt::TextField> _txt1;
    std::shared_ptr<rt::TextField> _txt2;
    std::shared_ptr<rt::DisplayObject> quyu;

    explicit NperContainer(std::int32_t qishu);
    ~NperContainer() override;

    std::int32_t qishu() const { return qishu_; }
    // The newest list is the default choice: its label turns blue.
    void defualtXz();
    // Shows or hides the marker and the list labels.
    void setSelected(bool value) override;
    void destory() override;

private:
    void paint(const std::shared_ptr<rt::TextField>& label, std::uint32_t color);
    void greyLabels();
    bool inListButton(const rt::DisplayObject* target) const;
    void onItemDown(rt::MouseEvent& e);
    void onListDown(rt::MouseEvent& e);

    std::int32_t qishu_;
    std::unique_ptr<rt::TextFormat> format_;
};

} // namespace com::display::ui
