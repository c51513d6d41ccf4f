/*
 * Keeps the current user in a slot that can be emptied, and the support address in a separate
 * static, so the address outlives a logout.
 */
#include "com/vo/UserVO.h"

namespace com::vo {

namespace {
std::shared_ptr<UserVO>& slot() {
    static std::shared_ptr<UserVO> instance;
    return instance;
}
std::string& supportAddress() {
    static std::string address = UserVO::DEFAULT_SUPPORT_EMAIL;
    return address;
}
} // namespace

void UserVO::setSupportEmail(std::string address) { supportAddress() = std::move(address); }
const std::string& UserVO::supportEmail() { return supportAddress(); }

std::shared_ptr<UserVO> UserVO::I() {
    if (!slot()) slot() = std::make_shared<UserVO>();
    return slot();
}

void UserVO::deVO() { slot().reset(); }

// Copies the address as it is now; a later setSupportEmail leaves this object's emails unchanged.
UserVO::UserVO() : emails(supportEmail()) {}

} // namespace com::vo
