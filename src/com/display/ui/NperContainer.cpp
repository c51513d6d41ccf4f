#include "com/display/ui/NperContainer.h"

#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/manager/GameSoundManager.h"
#include "jorvTools/utils/Utils.h"

namespace com::display::ui {

RT_DEFINE_CLASS(NperContainer, "com.display.ui::NperContainer", base::G_Sprite)

NperContainer::NperContainer(std::int32_t qishu)
    : G_Sprite("ui_nperBtn"), qishu_(qishu), format_(std::make_unique<rt::TextFormat>()) {
    bind({{"_txt", _txt}, {"newBtn", newBtn}, {"popBtn", popBtn}, {"_txt1", _txt1}, {"_txt2", _txt2}, {"quyu", quyu}});
    if (_txt) _txt->setText("第" + jorvTools::utils::Utils::chinaNumer(qishu_).value_or("") + "期");
    setSelected(false);
    addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &NperContainer::onItemDown), false, 1);
    for (const auto& btn : {newBtn, popBtn})
        if (btn) btn->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &NperContainer::onListDown));
    greyLabels();
    defualtXz();
}

NperContainer::~NperContainer() = default;

void NperContainer::paint(const std::shared_ptr<rt::TextField>& label, std::uint32_t color) {
    if (!label || !format_) return;
    format_->color = color;
    label->setDefaultTextFormat(*format_);
    if (label->length() > 0) label->setTextFormat(*format_);
}

void NperContainer::greyLabels() {
    paint(_txt1, UNCHOSEN_COLOR);
    paint(_txt2, UNCHOSEN_COLOR);
}

void NperContainer::defualtXz() { paint(_txt1, CHOSEN_COLOR); }

void NperContainer::setSelected(bool value) {
    G_Sprite::setSelected(value);
    for (const auto& part : {quyu, std::static_pointer_cast<rt::DisplayObject>(_txt1),
                             std::static_pointer_cast<rt::DisplayObject>(_txt2)})
        if (part) part->setVisible(value);
}

bool NperContainer::inListButton(const rt::DisplayObject* target) const {
    // A press on a label or a picture inside a list button belongs to that button too.
    return (newBtn && newBtn->contains(target)) || (popBtn && popBtn->contains(target));
}

void NperContainer::onItemDown(rt::MouseEvent& e) {
    if (inListButton(dynamic_cast<const rt::DisplayObject*>(e.targetPtr()))) return;
    com::manager::GameSoundManager::I()->play("click");
    if (auto strip = parent()) {
        // Copied first: a handler may change the strip.
        const auto items = strip->children();
        for (const auto& child : items)
            if (auto item = std::dynamic_pointer_cast<rt::ui::BaseBuilder>(child)) item->setSelected(false);
    }
    setSelected(true);
    greyLabels();
    defualtXz();
    com::event::MyEvent change(com::event::MyEvent::NPER_CHANGE_EVENT, rt::Record{{"qishu", qishu_}});
    com::event::MyEventDispatcher::I()->dispatchEvent(change);
}

void NperContainer::onListDown(rt::MouseEvent& e) {
    const bool isNew = newBtn && newBtn.get() == e.currentTargetPtr();
    greyLabels();
    com::manager::GameSoundManager::I()->play("click");
    paint(isNew ? _txt1 : _txt2, CHOSEN_COLOR);
    com::event::MyEvent show(com::event::MyEvent::SHOW_LIST_CONTENT,
                             rt::Record{{"qishu", qishu_ - 1}, {"name", isNew ? "newBtn" : "popBtn"}});
    com::event::MyEventDispatcher::I()->dispatchEvent(show);
}

void NperContainer::destory() {
    if (destoryed()) return;
    format_.reset();
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &NperContainer::onItemDown));
    for (const auto& btn : {newBtn, popBtn})
        if (btn) btn->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &NperContainer::onListDown));
    G_Sprite::destory();
}

} // namespace com::display::ui
