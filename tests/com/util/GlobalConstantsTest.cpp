// The server address table: fixed addresses, the query builders and their shared state, folders,
// constants, and that values given to the builders cannot change the query they go into.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SavedAddressState.h"
#include "com/util/GlobalConstants.h"

using com::util::GlobalConstants;

namespace {

const std::string H = "http://h/app_Oskendar/handscroll.php?&app_id=210";

class GlobalConstantsTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalConstants::setServerRoot("http://h/"); }

private:
    comtest::SavedAddressState saved_;
};

// First in this file: no test before it has called a setter without putting the state back.
TEST_F(GlobalConstantsTest, BeforeAnySetterTheBuildersUseTheirStartValues) {
    EXPECT_EQ(GlobalConstants::newURL(), H + "&act=list&type=new&theme_id=21&parent_id=1254&first_id=0"
                                             "&page_index=1分页&app_lang=scn");
    EXPECT_EQ(GlobalConstants::praiseURL(), H + "&act=praise&id=1");
    EXPECT_EQ(GlobalConstants::drawingId, "0");
    EXPECT_EQ(GlobalConstants::first_id, "0");
    EXPECT_EQ(GlobalConstants::app_lang, "scn");
    EXPECT_EQ(GlobalConstants::act_list, "list");
    EXPECT_EQ(GlobalConstants::type_new, "new");
}

TEST_F(GlobalConstantsTest, EveryAddressIsTheRootAndItsFixedText) {
    const std::vector<std::pair<const std::string*, const char*>> rows = {
        {&GlobalConstants::homePageUrl, "app_Oskendar/"},
        {&GlobalConstants::HANDSCROLL_ROOT, "app_Oskendar/handscroll.php?&app_id=210"},
        {&GlobalConstants::HANDSCROLL_TEST_ROOT, "app_Oskendar/handscroll.php?&app_id=210"},
        {&GlobalConstants::MESSAGE_ADDRESS, "app_Oskendar/comment.php?act=comment_get&app_id=210&drawingId="},
        {&GlobalConstants::SUBMIT_ADDRESS, "app_Oskendar/comment.php?act=comment_submit&app_id=210"},
        {&GlobalConstants::FACE_ADDRESS, "app_Oskendar/comment.php?act=emoji_get&app_id=210"},
        {&GlobalConstants::FACE_ADDRESS_ZIP, "app_Oskendar/property.php?"},
        {&GlobalConstants::NEWS_PAGE, "app_Oskendar/message.php?act=brief&app_lang=scn&app_id=210"},
        {&GlobalConstants::SYSTEM_MESSAGES, "app_Oskendar/message.php?act=list&type=system&app_lang=scn&app_id=210"},
        {&GlobalConstants::GOLD_MESSAGES,
         "app_Oskendar/message.php?act=list&type=transaction&app_lang=scn&app_id=210"},
        {&GlobalConstants::LIKE_MESSAGES, "app_Oskendar/message.php?act=list&type=praise&app_lang=scn&app_id=210"},
        {&GlobalConstants::QUERY_ADDRESS, "app_Oskendar/property.php?"},
        {&GlobalConstants::REG_ADDRESS, "TarnibCommunity/account.php?act=reg&app_id=210"},
        {&GlobalConstants::VERIFY, "TarnibCommunity/account.php?act=check&app_id=210"},
        {&GlobalConstants::LOGIN_ADDRESS, "TarnibCommunity/account.php?act=login&app_id=210"},
        {&GlobalConstants::EXIT_LOGIN_ADDRESS, "TarnibCommunity/account.php?act=logout&app_id=210"},
        {&GlobalConstants::FORGET_PASS_ADDRESS, "TarnibCommunity/account.php?act=forget&app_id=210"},
        {&GlobalConstants::EDIT_ADDRESS, "TarnibCommunity/account.php?act=edit&app_id=210"},
        {&GlobalConstants::CUSTOM_PAGE, "app_Oskendar/property.php?act=custom_page&app_id=210"},
        {&GlobalConstants::OBTAIN_LIST, "app_Oskendar/property.php?act=fan&type=list&app_id=210"},
        {&GlobalConstants::AccessPage, "app_Oskendar/property.php?act=fan&type=visit&app_id=210"},
        {&GlobalConstants::FocusCancel, "app_Oskendar/property.php?act=fan&type=follow&app_id=210"},
        {&GlobalConstants::terms_ADDRESS, "app_Oskendar/info.php?act=terms&app_id=210"},
        {&GlobalConstants::shareData, "app_Oskendar/share.php?&app_id=210"},
        {&GlobalConstants::GUEST, "TarnibCommunity/account.php?act=guest_reg"},
        {&GlobalConstants::CHANG_JUAN, "app_Oskendar/handscroll.php?act=handscroll&type=view"},
        {&GlobalConstants::CURRENT_TOPICS, "app_Oskendar/handscroll.php?act=theme&type=current&app_lang=scn"},
        {&GlobalConstants::EXPLORE_FIRST_PAGE,
         "app_Oskendar/handscroll.php?act=explore&theme_id=21%20&first_id=0&page_index=1%20%E5%88%86%E9%A1%B5%20&app_lang=scn"},
    };
    for (const auto& [field, path] : rows) EXPECT_EQ(*field, std::string("http://h/") + path);
    EXPECT_EQ(GlobalConstants::SERVER_ROOT, "http://h/");

    // A new root forms every address again.
    GlobalConstants::setServerRoot("https://other.example/srv/");
    EXPECT_EQ(GlobalConstants::GUEST, "https://other.example/srv/TarnibCommunity/account.php?act=guest_reg");
    EXPECT_EQ(GlobalConstants::newURL().rfind("https://other.example/srv/app_Oskendar/handscroll.php?&app_id=210&act=", 0),
              0u);
}

TEST_F(GlobalConstantsTest, FoldersAndConstants) {
    const std::vector<std::pair<std::string, const char*>> rows = {
        {GlobalConstants::DIR_ROOT, "com.tavrin/"},
        {GlobalConstants::DIR_DATA(), "com.tavrin/data/"},
        {GlobalConstants::DIR_EMOJI(), "com.tavrin/emoji/"},
        {GlobalConstants::DIR_STAMP(), "com.tavrin/stamp/"},
        {GlobalConstants::DIR_STICKER(), "com.tavrin/sticker/"},
        {GlobalConstants::DIR_ASSETS(), "com.tavrin/assets/"},
        {GlobalConstants::DIS_FACE_IMAGE(), "com.tavrin/assets/faceImage/"},
        {GlobalConstants::DIR_LANG(), "com.tavrin/lang/"},
        {GlobalConstants::DIR_DATA_SOUND(), "com.tavrin/data/sound/"},
        {GlobalConstants::DIR_DATA_MOVIE(), "com.tavrin/data/movie/"},
        {GlobalConstants::FILENAME_SWF_EXTENSION, ".abc"},
        {GlobalConstants::FILENAME_WORD_EXTENSION, ".word"},
        {GlobalConstants::SPLIT_SIGN, "\r\n"},
        {GlobalConstants::UNKNOW, ""},
    };
    for (const auto& [value, expected] : rows) EXPECT_EQ(value, expected);
    EXPECT_EQ(GlobalConstants::KEY_BACK, 16777238u);
    EXPECT_EQ(GlobalConstants::KEY_MENU, 16777234u);
    EXPECT_EQ(GlobalConstants::FPS, 60);
    EXPECT_EQ(GlobalConstants::GAME_WIDTH, 1024);
    EXPECT_EQ(GlobalConstants::GAME_HEIGHT, 768);
}

TEST_F(GlobalConstantsTest, SettersShareOneStateThatEveryGetterReads) {
    GlobalConstants::setNEW("21", "125", "3");
    EXPECT_EQ(GlobalConstants::newURL(),
              "http://h/app_Oskendar/handscroll.php?&app_id=210&act=list&type=new&theme_id=21&parent_id=125"
              "&first_id=0&page_index=3分页&app_lang=scn");
    EXPECT_EQ(GlobalConstants::hotURL(),
              H + "&act=list&type=hot&theme_id=21&parent_id=125&first_id=0&page_index=3分页&app_lang=scn");

    GlobalConstants::setHOT("7", "8", "2");
    EXPECT_EQ(GlobalConstants::newURL(),
              H + "&act=list&type=new&theme_id=7&parent_id=8&first_id=0&page_index=2分页&app_lang=scn");

    GlobalConstants::setEXPLORE("9", "4"); // parent_id stays 8
    EXPECT_EQ(GlobalConstants::exploreURL(), H + "&act=explore&theme_id=9&first_id=0&page_index=4分页&app_lang=scn");
    EXPECT_EQ(GlobalConstants::parent_id, "8");

    GlobalConstants::setTHEMES_CURR_ID("11"); // parent_id and page_index stay
    EXPECT_EQ(GlobalConstants::currThemeContentURL(), H + "&act=handscroll&theme_id=11&app_lang=scn");
    EXPECT_EQ(GlobalConstants::parent_id, "8");
    EXPECT_EQ(GlobalConstants::page_index, "4");

    // Both page setters write the one page every list reads.
    GlobalConstants::setPerDRAW("5");
    EXPECT_EQ(GlobalConstants::newURL(),
              H + "&act=list&type=new&theme_id=11&parent_id=8&first_id=0&page_index=5分页&app_lang=scn");
    EXPECT_EQ(GlobalConstants::perdrawUrl(), H + "&act=list&type=personal&first_id=0&page_index=5分页");
    EXPECT_EQ(GlobalConstants::o_drawUrl(), H + "&act=list&type=visit_personal&first_id=0&page_index=5分页");
    GlobalConstants::setPerZan("6");
    EXPECT_EQ(GlobalConstants::perZanUrl(), H + "&act=list&type=favorite&first_id=0&page_index=6分页");
    EXPECT_EQ(GlobalConstants::o_ZanUrl(), H + "&act=list&type=visit_favorite&first_id=0&page_index=6分页");
    EXPECT_EQ(GlobalConstants::perdrawUrl(), H + "&act=list&type=personal&first_id=0&page_index=6分页");

    GlobalConstants::setPRAISE("77");
    EXPECT_EQ(GlobalConstants::praiseURL(), H + "&act=praise&id=77");
    EXPECT_EQ(GlobalConstants::past_topsics(), H + "&act=theme&type=previous&app_lang=scn");
    EXPECT_EQ(GlobalConstants::messageURL(), "http://h/app_Oskendar/comment.php?act=comment_get&app_id=210&drawingId=0");
}

TEST_F(GlobalConstantsTest, StoredValuesArePercentEncodedAndThePageSuffixStaysLiteral) {
    GlobalConstants::setNEW("2 1", "x&y", "3");
    EXPECT_NE(GlobalConstants::newURL().find("theme_id=2%201&parent_id=x%26y&first_id=0&page_index=3分页"),
              std::string::npos)
        << GlobalConstants::newURL();
    GlobalConstants::setPRAISE("5#a");
    const std::string praise = GlobalConstants::praiseURL();
    EXPECT_EQ(praise.substr(praise.size() - std::string("&act=praise&id=5%23a").size()), "&act=praise&id=5%23a");
    GlobalConstants::setEXPLORE("1=1", "2&act=x");
    EXPECT_EQ(GlobalConstants::exploreURL(),
              H + "&act=explore&theme_id=1%3D1&first_id=0&page_index=2%26act%3Dx分页&app_lang=scn");
    GlobalConstants::setPerDRAW("页");
    EXPECT_EQ(GlobalConstants::perdrawUrl(), H + "&act=list&type=personal&first_id=0&page_index=%E9%A1%B5分页");
}

} // namespace
