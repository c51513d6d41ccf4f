#pragma once
// Skin: box_alert. A message screen with one ok button; nothing opens it yet.
//
// Skin parts: word_txt (the message; its _txt is written directly, unresized), ok (a tap does
// nothing), and the back buttons of UISubLevel.
// Data: an object whose `message` is the text.
#include <memory>

#include "com/display/ui/MultiLineTxtItem.h"
#include "com/display/ui/base/UISubLevel.h"
#include "display/MovieClip.h"

namespace com::display::ui::box {

class BoxAlert : public base::UISubLevel {
    RT_CLASS(BoxAlert)
public:
    static constexpr const char* SKIN = "box_alert";

    explicit BoxAlert(const rt::ui::Skin& skin = {});
    ~BoxAlert() override;

    std::shared_ptr<MultiLineTxtItem> word_txt;
    std::shared_ptr<rt::MovieClip> ok;

    void setData(const rt::Value& value) override;
    void destory() override;

private:
    void onOk(rt::Event& event);
};

} // namespace com::display::ui::box
