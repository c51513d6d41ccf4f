// The profile: initial values after a logout, and the support address setting.
#include <gtest/gtest.h>

#include <cmath>

#include "com/vo/UserVO.h"

using com::vo::UserVO;

namespace {

// Checks the shared user profile across a logout. deVO discards the current profile, and the next
// I() gives one with initial values, including the support address that was set beforehand. The
// address is a static setting that outlives a profile, so SetUp sets a test address before deVO
// and TearDown puts the default back.
struct UserVOTest : ::testing::Test {
    void SetUp() override {
        UserVO::setSupportEmail("help@test.invalid");
        UserVO::deVO();
    }
    void TearDown() override {
        UserVO::setSupportEmail(UserVO::DEFAULT_SUPPORT_EMAIL);
        UserVO::deVO();
    }
};

TEST_F(UserVOTest, DeVOGivesTheInitialProfileAndLeavesTheOldOneAlone) {
    auto old = UserVO::I();
    // Each value set here differs from its initial one, so a field carried over into the new
    // profile would show up below.
    old->UserType = 1;
    old->sex = 0;
    old->gold = 120;
    old->new_msg_num = 3;
    old->latest_praised_msg_addtime = 1700000000;
    old->nickName = "小画家";
    old->CustomSkinImg = "http://h/skin.png";
    old->ActTime = 5;
    old->emails = "test@example.com";
    old->follow = rt::Array{1002};

    UserVO::deVO();
    auto vo = UserVO::I();
    ASSERT_NE(vo, old);
    EXPECT_EQ(vo->UserType, 2);
    EXPECT_EQ(vo->sex, -1);
    EXPECT_EQ(vo->UseCustomSkin, 0);
    for (double counter :
         {vo->gold, vo->msg, vo->favorite_num, vo->drawing_num, vo->draft_num, vo->attention_num, vo->fans_num,
          vo->new_msg_num, vo->sys_msg_num, vo->transaction_msg_num, vo->praised_msg_num,
          vo->latest_sys_msg_addtime, vo->latest_transaction_msg_addtime, vo->latest_praised_msg_addtime,
          vo->gold_reward})
        EXPECT_EQ(counter, 0);
    for (const std::string* text : {&vo->latest_sys_msg, &vo->latest_transaction_msg, &vo->latest_praised_msg,
                                    &vo->nickName, &vo->birthday, &vo->PageStr, &vo->Avatar})
        EXPECT_EQ(*text, "");
    EXPECT_FALSE(vo->CustomSkinImg.has_value());
    // The initial ActTime is NaN, which equals nothing, itself included, so a comparison with ==
    // could not detect it.
    EXPECT_TRUE(std::isnan(vo->ActTime));
    EXPECT_EQ(vo->emails, "help@test.invalid");
    EXPECT_TRUE(vo->follow.isUndefined());
    EXPECT_TRUE(vo->fan.isUndefined());

    // The old profile is replaced, not cleared: code still holding it keeps reading its values.
    EXPECT_EQ(old->UserType, 1);
    EXPECT_EQ(old->gold, 120);
    EXPECT_EQ(old->emails, "test@example.com");
}

TEST_F(UserVOTest, TheSupportAddressHasADefault) {
    // The address has to be set before deVO, as SetUp has already made a profile with the test
    // address.
    UserVO::setSupportEmail(UserVO::DEFAULT_SUPPORT_EMAIL);
    UserVO::deVO();
    EXPECT_EQ(UserVO::I()->emails, "support@example.com");
    EXPECT_EQ(UserVO::I(), UserVO::I());
}

} // namespace
