#pragma once
// Skin: box_choice_alert. A question box whose ok logs the user out; nothing opens it yet.
//
// Skin parts: ok, cancel (both close the box with its shrink), word_txt (the question, sized to
// the text and centred on its middle line).
// Data: the question text.
// Bus events sent: EXIT_LOGIN_EVENT, once the logout was asked of the account.
// Requests: the logout, through Account.exitLogin.
#include <memory>
#include <string>

#include "com/display/ui/MultiLineTxtItem.h"
#include "com/display/ui/box/BoxBase.h"
#include "display/MovieClip.h"

namespace com::display::ui::box {

class BoxSwAlert : public box::BoxBase {
    RT_CLASS(BoxSwAlert)
public:
    static constexpr const char* SKIN = "box_choice_alert";

    explicit BoxSwAlert(const rt::ui::Skin& skin = {});
    ~BoxSwAlert() override;

    std::shared_ptr<rt::MovieClip> ok;
    std::shared_ptr<rt::MovieClip> cancel;
    std::shared_ptr<MultiLineTxtItem> word_txt;

    std::string word() const { return data().toString(); }

    void setData(const rt::Value& value) override;
    void destory() override;

private:
    void onOk(rt::Event& event);
    void onCancel(rt::Event& event);
};

} // namespace com::display::ui::box
