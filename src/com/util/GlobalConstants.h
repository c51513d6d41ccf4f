#pragma once
// The addresses of the maker's server that the shell and the classic screens call, the query
// builders of the paged lists, the local folder names and a few application constants. It only
// forms texts; nothing here talks to the network.
#include <cstdint>
#include <string>

namespace com::util {

class GlobalConstants {
public:
    GlobalConstants() = delete;

    // Server base, ending in "/". The program hands its setting to setServerRoot before the first
    // read; every address below is formed again from it.
    static constexpr const char* DEFAULT_SERVER_ROOT = "http://127.0.0.1:8077/";
    static std::string SERVER_ROOT;
    static void setServerRoot(const std::string& root);

    // The product's store identifier (digits), handed to the drawing engine and to the about
    // module. The program sets its setting before start-up.
    static constexpr const char* DEFAULT_STORE_ID = "1000000210";
    static inline std::string STORE_ID = DEFAULT_STORE_ID;

    // Whole addresses: SERVER_ROOT and a fixed text.
    static std::string homePageUrl;
    static std::string HANDSCROLL_ROOT;
    static std::string HANDSCROLL_TEST_ROOT;
    static std::string MESSAGE_ADDRESS;
    static std::string SUBMIT_ADDRESS;
    static std::string FACE_ADDRESS;
    static std::string FACE_ADDRESS_ZIP;
    static std::string NEWS_PAGE;
    static std::string SYSTEM_MESSAGES;
    static std::string GOLD_MESSAGES;
    static std::string LIKE_MESSAGES;
    static std::string QUERY_ADDRESS;
    static std::string REG_ADDRESS;
    static std::string VERIFY;
    static std::string LOGIN_ADDRESS;
    static std::string EXIT_LOGIN_ADDRESS;
    static std::string FORGET_PASS_ADDRESS;
    static std::string EDIT_ADDRESS;
    static std::string CUSTOM_PAGE;
    static std::string OBTAIN_LIST;
    static std::string AccessPage;
    static std::string FocusCancel;
    static std::string terms_ADDRESS;
    static std::string shareData;
    static std::string GUEST;
    static std::string CHANG_JUAN;
    // The current themes, and the first page of the explore list (a fixed text with its blanks).
    static std::string CURRENT_TOPICS;
    static std::string EXPLORE_FIRST_PAGE;

    // Query-builder state, shared by every builder and never reset. The setters store their
    // values percent-encoded, so a value cannot add or change parameters of the query.
    static std::string theme_id;
    static std::string parent_id;
    static std::string page_index;
    static std::string artWork_id;
    static std::string drawingId;
    static std::string first_id;
    static std::string app_lang;
    static std::string act_list;
    static std::string type_new;

    static void setNEW(const std::string& themeID, const std::string& parentID, const std::string& page_index);
    static void setHOT(const std::string& themeID, const std::string& parentID, const std::string& page_index);
    static void setEXPLORE(const std::string& themeID, const std::string& page_index);
    static void setTHEMES_CURR_ID(const std::string& themeID);
    static void setPRAISE(const std::string& artWork_id);
    // Both write the one page_index that every list getter reads.
    static void setPerDRAW(const std::string& page_index);
    static void setPerZan(const std::string& page_index);

    // Formed anew at every read from the current state. The page number is followed directly by
    // "分页", which the request sends percent-encoded.
    static std::string newURL();
    static std::string hotURL();
    static std::string exploreURL();
    static std::string currThemeContentURL();
    static std::string praiseURL();
    static std::string past_topsics();
    static std::string messageURL();
    static std::string perdrawUrl();
    static std::string perZanUrl();
    static std::string o_drawUrl();
    static std::string o_ZanUrl();

    // Local data root and its folders, relative to the application folder.
    static std::string DIR_ROOT;
    static std::string DIR_DATA();
    static std::string DIR_EMOJI();
    static std::string DIR_STAMP();
    static std::string DIR_STICKER();
    static std::string DIR_ASSETS();
    static std::string DIS_FACE_IMAGE();
    static std::string DIR_LANG();
    static std::string DIR_DATA_SOUND();
    static std::string DIR_DATA_MOVIE();

    static constexpr std::uint32_t KEY_BACK = 16777238; // the runtime's code of the Back key
    static constexpr std::uint32_t KEY_MENU = 16777234; // and of the Menu key
    static constexpr int FPS = 60;
    static constexpr int GAME_WIDTH = 1024;
    static constexpr int GAME_HEIGHT = 768;
    static inline const std::string FILENAME_SWF_EXTENSION = ".abc";
    static inline const std::string FILENAME_WORD_EXTENSION = ".word";
    static inline const std::string SPLIT_SIGN = "\r\n";
    static inline const std::string UNKNOW = "";

private:
    static std::string NEW();
    static std::string HOT();
    static std::string EXPLORE();
    static std::string THEMES_CURR_ID();
    static std::string PRAISE();
    static std::string PAST_TOPICS();
    static std::string PER_DRAW();
    static std::string PER_ZAN();
    static std::string O_DRAW();
    static std::string O_ZAN();
    static std::string MESSAGE();
};

} // namespace com::util
