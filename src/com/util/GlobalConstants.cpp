#include "com/util/GlobalConstants.h"

#include "net/URLEncoding.h"

namespace com::util {

std::string GlobalConstants::SERVER_ROOT = DEFAULT_SERVER_ROOT;

std::string GlobalConstants::homePageUrl;
std::string GlobalConstants::HANDSCROLL_ROOT;
std::string GlobalConstants::HANDSCROLL_TEST_ROOT;
std::string GlobalConstants::MESSAGE_ADDRESS;
std::string GlobalConstants::SUBMIT_ADDRESS;
std::string GlobalConstants::FACE_ADDRESS;
std::string GlobalConstants::FACE_ADDRESS_ZIP;
std::string GlobalConstants::NEWS_PAGE;
std::string GlobalConstants::SYSTEM_MESSAGES;
std::string GlobalConstants::GOLD_MESSAGES;
std::string GlobalConstants::LIKE_MESSAGES;
std::string GlobalConstants::QUERY_ADDRESS;
std::string GlobalConstants::REG_ADDRESS;
std::string GlobalConstants::VERIFY;
std::string GlobalConstants::LOGIN_ADDRESS;
std::string GlobalConstants::EXIT_LOGIN_ADDRESS;
std::string GlobalConstants::FORGET_PASS_ADDRESS;
std::string GlobalConstants::EDIT_ADDRESS;
std::string GlobalConstants::CUSTOM_PAGE;
std::string GlobalConstants::OBTAIN_LIST;
std::string GlobalConstants::AccessPage;
std::string GlobalConstants::FocusCancel;
std::string GlobalConstants::terms_ADDRESS;
std::string GlobalConstants::shareData;
std::string GlobalConstants::GUEST;
std::string GlobalConstants::CHANG_JUAN;
std::string GlobalConstants::CURRENT_TOPICS;
std::string GlobalConstants::EXPLORE_FIRST_PAGE;

std::string GlobalConstants::theme_id = "21";
std::string GlobalConstants::parent_id = "1254";
std::string GlobalConstants::page_index = "1";
std::string GlobalConstants::artWork_id = "1";
std::string GlobalConstants::drawingId = "0";
std::string GlobalConstants::first_id = "0";
std::string GlobalConstants::app_lang = "scn";
std::string GlobalConstants::act_list = "list";
std::string GlobalConstants::type_new = "new";

std::string GlobalConstants::DIR_ROOT = "com.tavrin/";

namespace {

struct Address {
    std::string* field;
    const char* path;
};

// Every address and its text after the server root.
const Address addresses[] = {
    {&GlobalConstants::homePageUrl, "app_Oskendar/"},
    {&GlobalConstants::HANDSCROLL_ROOT, "app_Oskendar/handscroll.php?&app_id=210"},
    // Callers rely on it being the same text as HANDSCROLL_ROOT.
    {&GlobalConstants::HANDSCROLL_TEST_ROOT, "app_Oskendar/handscroll.php?&app_id=210"},
    {&GlobalConstants::MESSAGE_ADDRESS, "app_Oskendar/comment.php?act=comment_get&app_id=210&drawingId="},
    {&GlobalConstants::SUBMIT_ADDRESS, "app_Oskendar/comment.php?act=comment_submit&app_id=210"},
    {&GlobalConstants::FACE_ADDRESS, "app_Oskendar/comment.php?act=emoji_get&app_id=210"},
    {&GlobalConstants::FACE_ADDRESS_ZIP, "app_Oskendar/property.php?"},
    {&GlobalConstants::NEWS_PAGE, "app_Oskendar/message.php?act=brief&app_lang=scn&app_id=210"},
    {&GlobalConstants::SYSTEM_MESSAGES, "app_Oskendar/message.php?act=list&type=system&app_lang=scn&app_id=210"},
    {&GlobalConstants::GOLD_MESSAGES, "app_Oskendar/message.php?act=list&type=transaction&app_lang=scn&app_id=210"},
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

// Formed with the default root before any caller can read them.
const bool formed = (GlobalConstants::setServerRoot(GlobalConstants::SERVER_ROOT), true);

std::string stored(const std::string& value) {
    return rt::encodeURIComponent(value);
}

// "&act=list&type=<type>&first_id=0&page_index=<page>分页": the paged lists of one user.
std::string userList(const char* type) {
    return std::string("&act=list&type=") + type + "&first_id=0&page_index=" + GlobalConstants::page_index + "分页";
}

// The newest and most praised lists of one period.
std::string periodList(const char* type) {
    return std::string("&act=list&type=") + type + "&theme_id=" + GlobalConstants::theme_id +
           "&parent_id=" + GlobalConstants::parent_id + "&first_id=0&page_index=" + GlobalConstants::page_index +
           "分页&app_lang=scn";
}

} // namespace

void GlobalConstants::setServerRoot(const std::string& root) {
    (void)formed;
    SERVER_ROOT = root;
    for (const Address& a : addresses) *a.field = root + a.path;
}

void GlobalConstants::setNEW(const std::string& themeID, const std::string& parentID, const std::string& page) {
    theme_id = stored(themeID);
    parent_id = stored(parentID);
    page_index = stored(page);
}

void GlobalConstants::setHOT(const std::string& themeID, const std::string& parentID, const std::string& page) {
    setNEW(themeID, parentID, page);
}

void GlobalConstants::setEXPLORE(const std::string& themeID, const std::string& page) {
    theme_id = stored(themeID);
    page_index = stored(page);
}

void GlobalConstants::setTHEMES_CURR_ID(const std::string& themeID) { theme_id = stored(themeID); }
void GlobalConstants::setPRAISE(const std::string& id) { artWork_id = stored(id); }
void GlobalConstants::setPerDRAW(const std::string& page) { page_index = stored(page); }
void GlobalConstants::setPerZan(const std::string& page) { page_index = stored(page); }

std::string GlobalConstants::NEW() { return periodList("new"); }
std::string GlobalConstants::HOT() { return periodList("hot"); }
std::string GlobalConstants::EXPLORE() {
    return "&act=explore&theme_id=" + theme_id + "&first_id=0&page_index=" + page_index + "分页&app_lang=scn";
}
std::string GlobalConstants::THEMES_CURR_ID() { return "&act=handscroll&theme_id=" + theme_id + "&app_lang=scn"; }
std::string GlobalConstants::PRAISE() { return "&act=praise&id=" + artWork_id; }
std::string GlobalConstants::PAST_TOPICS() { return "&act=theme&type=previous&app_lang=scn"; }
std::string GlobalConstants::PER_DRAW() { return userList("personal"); }
std::string GlobalConstants::PER_ZAN() { return userList("favorite"); }
std::string GlobalConstants::O_DRAW() { return userList("visit_personal"); }
std::string GlobalConstants::O_ZAN() { return userList("visit_favorite"); }
std::string GlobalConstants::MESSAGE() { return drawingId; }

std::string GlobalConstants::newURL() { return HANDSCROLL_ROOT + NEW(); }
std::string GlobalConstants::hotURL() { return HANDSCROLL_ROOT + HOT(); }
std::string GlobalConstants::exploreURL() { return HANDSCROLL_ROOT + EXPLORE(); }
std::string GlobalConstants::currThemeContentURL() { return HANDSCROLL_ROOT + THEMES_CURR_ID(); }
std::string GlobalConstants::praiseURL() { return HANDSCROLL_ROOT + PRAISE(); }
std::string GlobalConstants::past_topsics() { return HANDSCROLL_ROOT + PAST_TOPICS(); }
std::string GlobalConstants::messageURL() { return MESSAGE_ADDRESS + MESSAGE(); }
std::string GlobalConstants::perdrawUrl() { return HANDSCROLL_TEST_ROOT + PER_DRAW(); }
std::string GlobalConstants::perZanUrl() { return HANDSCROLL_TEST_ROOT + PER_ZAN(); }
std::string GlobalConstants::o_drawUrl() { return HANDSCROLL_TEST_ROOT + O_DRAW(); }
std::string GlobalConstants::o_ZanUrl() { return HANDSCROLL_TEST_ROOT + O_ZAN(); }

std::string GlobalConstants::DIR_DATA() { return DIR_ROOT + "data/"; }
std::string GlobalConstants::DIR_EMOJI() { return DIR_ROOT + "emoji/"; }
std::string GlobalConstants::DIR_STAMP() { return DIR_ROOT + "stamp/"; }
std::string GlobalConstants::DIR_STICKER() { return DIR_ROOT + "sticker/"; }
std::string GlobalConstants::DIR_ASSETS() { return DIR_ROOT + "assets/"; }
std::string GlobalConstants::DIS_FACE_IMAGE() { return DIR_ASSETS() + "faceImage/"; }
std::string GlobalConstants::DIR_LANG() { return DIR_ROOT + "lang/"; }
std::string GlobalConstants::DIR_DATA_SOUND() { return DIR_DATA() + "sound/"; }
std::string GlobalConstants::DIR_DATA_MOVIE() { return DIR_DATA() + "movie/"; }

} // namespace com::util
