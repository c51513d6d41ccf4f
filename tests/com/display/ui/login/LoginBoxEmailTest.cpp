// The login box's e-mail rule: words of letters, digits, '_' and '-', dotted, one '@', a dotted domain.
#include <gtest/gtest.h>

#include "com/display/ui/login/LoginBox.h"

TEST(LoginBoxEmail, AcceptsDottedWordsAroundOneAtSign) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"a@b.c", true},          {"first.last-1@mail_x.example.com", true},
        {"", false},              {"a@b", false},
        {"@b.c", false},          {"a@.b.c", false},
        {"a.@b.c", false},        {"a..b@c.d", false},
        {"a@b.c.", false},        {"a@b@c.d", false},
        {"a b@c.d", false},       {"a+b@c.d", false},
    };
    for (const Case& c : cases) EXPECT_EQ(com::display::ui::login::LoginBox::isEmail(c.text), c.ok) << c.text;
}
