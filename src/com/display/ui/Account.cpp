#include "com/display/ui/Account.h"

#include "device/Capabilities.h"
#include "device/NativeAlert.h"
#include "jorvTools/debug/DebugText.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace com::display::ui {

Account& Account::I() {
    static Account instance;
    return instance;
}

std::string Account::languageField() { return rt::Capabilities::language() == "zh-CN" ? "scn" : "en"; }

std::string Account::deviceInfo() {
    return std::to_string(rt::Capabilities::screenResolutionX()) + "*" +
           std::to_string(rt::Capabilities::screenResolutionY());
}

void Account::toast(const std::string& message) {
    rt::NativeAlert::show("Vindrel", message, {"确定"});
    rt::ui::Framework::log()->debug(message);
    jorvTools::debug::DebugText::I().print(message);
}

} // namespace com::display::ui
