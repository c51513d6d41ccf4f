#pragma once
// The signed-in user's profile and counters, filled from the account service's answers. Replaced
// by a fresh one at every logout.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/Value.h"

namespace com::vo {

class UserVO {
public:
    // Where emails points before anyone signs in. Start-up sets the program's setting with
    // setSupportEmail before the first I(); tests set it too.
    static constexpr const char* DEFAULT_SUPPORT_EMAIL = "support@example.com";
    static void setSupportEmail(std::string address);
    static const std::string& supportEmail();

    // Made on first use.
    static std::shared_ptr<UserVO> I();
    // Drops the instance: the next I() has the initial values. Holders of the old one keep it.
    static void deVO();

    UserVO();

    int UseCustomSkin = 0;
    std::optional<std::string> CustomSkinImg;
    double gold = 0;
    double msg = 0;
    double favorite_num = 0;
    double drawing_num = 0;
    double draft_num = 0;
    double attention_num = 0;
    double fans_num = 0;
    double new_msg_num = 0;
    double sys_msg_num = 0;
    double transaction_msg_num = 0;
    double praised_msg_num = 0;
    std::string latest_sys_msg;
    std::string latest_transaction_msg;
    std::string latest_praised_msg;
    double latest_sys_msg_addtime = 0;
    double latest_transaction_msg_addtime = 0;
    double latest_praised_msg_addtime = 0;
    // 2 is a guest account.
    int UserType = 2;
    std::string nickName;
    std::string birthday;
    // -1 until the server sends one.
    int sex = -1;
    std::string PageStr;
    std::string Avatar;
    double ActTime = std::numeric_limits<double>::quiet_NaN();
    std::string emails;
    // None until the lists were read.
    rt::Value follow;
    rt::Value fan;
    double gold_reward = 0;
};

} // namespace com::vo
