#pragma once
// The login box used as a user does in the running app: a tap on a field moves the focus to it
// (the field before is left, and checks itself), typed text goes into it, a tap on a button
// submits. Header-only: it names the app's box, which the support library does not link.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/display/ui/login/LoginBox.h"
#include "com/vo/GameVO.h"
#include "display/TextField.h"
#include "support/AppHarness.h"

namespace vindrel::test {

struct LoginWalk {
    static void tapOn(AppHarness& h, const std::shared_ptr<rt::DisplayObject>& d) {
        ASSERT_NE(d, nullptr);
        h.tapCentre(d);
        h.advance(50);
    }
    static void fill(AppHarness& h, const std::shared_ptr<rt::TextField>& field, const std::string& text) {
        tapOn(h, field);
        h.type(text);
        h.advance(50);
    }
    // The toast the last request brought (dismissed), or "" when none came.
    static std::string answer(AppHarness& h) {
        h.settleNetwork();
        std::string message;
        if (h.runUntil([&] { return h.alert() != nullptr; }, 3000)) {
            message = h.alert()->message;
            h.answerAlert(0);
        }
        h.advance(300);
        com::vo::GameVO::I()->tiping = false;
        return message;
    }
    // Logs in through the box's login layer; the fields are emptied at once, whatever comes.
    static std::string login(AppHarness& h, const std::shared_ptr<com::display::ui::login::LoginBox>& box,
                             const std::string& email, const std::string& pwd) {
        fill(h, box->email, email);
        fill(h, box->pass, pwd);
        tapOn(h, box->loginBtn);
        EXPECT_EQ(box->email->text(), "");
        EXPECT_EQ(box->pass->text(), "");
        return answer(h);
    }
};

} // namespace vindrel::test
