#pragma once
// The client side of the user's account on the server, and the app-wide toast.
#include <string>

#include "net/URLVariables.h"

namespace com::display::ui {

class Account {
public:
    // The application descriptor's version.
    static constexpr const char* APP_VERSION = "2.4.0";

    static Account& I();

    // "scn" on a device whose language code is "zh-CN", otherwise "en".
    static std::string languageField();
    // Screen width "*" screen height in pixels.
    static std::string deviceInfo();

    // The native alert titled "Vindrel" with one button "确定"; the message also goes to the
    // framework log and the debug text.
    void toast(const std::string& message);

private:
    Account() = default;
};

} // namespace com::display::ui
