#pragma once
// What the request handlers share: the state behind the server, one request as a handler sees it,
// and the record builders of the answers.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Db.h"
#include "Text.h"

namespace localserver {

using Json = nlohmann::ordered_json;

// Named answer variants; they change answers, never the database.
struct Switches {
    bool looseTypes = false;
    bool edgeContent = false;
    bool emojiUpdate = false;
    // PR10 offers a package whose entries try to leave the emoji folder.
    bool emojiHostile = false;
    std::map<std::string, std::string> faults;  // route name -> kind
};

struct State {
    Db db;
    std::mutex mutex;  // one request at a time touches the database and the stored files
    std::string root;  // the server root the app uses, ends in "/"
    std::filesystem::path filesDir;

    std::string url(std::string_view relative) const { return root + std::string(relative); }

    // Stored files are looked up by their address; their names on disk are the server's own.
    void storeFile(const std::string& address, const std::string& fileName, const std::string& bytes,
                   const std::string& contentType);
};

struct Call {
    std::string method;
    std::string path;  // relative to the root, e.g. "app_Oskendar/handscroll.php"
    Params params;
    bool formBody = false;  // the body carried form fields
    std::string body;
    std::string contentType;
    std::optional<std::int64_t> user;  // the session's user
    std::string sessionId;             // the request's valid session id
    std::vector<std::string> setCookies;
    std::string routeId;
    Switches switches;

    std::string act() const { return params.get("act"); }
    std::string type() const { return params.get("type"); }
    bool hasField(std::string_view key) const { return params.inForm(key); }
};

std::int64_t nowSeconds();

// Answers.
Json okAnswer(std::string_view message);
Json failAnswer(std::string_view message);
Json needLogin();
Json badParameter();
Json unknownRequest();

// Addresses of stored pictures.
std::string avatarAddress(const State& s, std::int64_t userId, std::int64_t version);
std::string imageAddress(const State& s, std::int64_t drawingId, std::int64_t version);
std::string thumbAddress(const State& s, std::int64_t drawingId, std::int64_t version);
std::string recordAddress(const State& s, std::int64_t drawingId, std::int64_t version);
std::string skinAddress(const State& s, std::int64_t userId, std::int64_t version);
std::string themeImageAddress(const State& s, std::int64_t themeId);
std::string emojiAddress(const State& s, int number);
// The same without the root, as stored-file keys.
std::string relativeOf(const State& s, const std::string& address);

struct Drawing {
    std::int64_t id = 0, themeId = 0, parentId = 0, authorId = 0, addTime = 0;
    std::string bgColor;
    std::int64_t praiseTotal = 0;
    bool chosen = false;
    std::int64_t imageVersion = 1, recordVersion = 0;
    std::string nickname;
    std::int64_t avatarVersion = 0;
    bool praised = false;  // by the viewer
};

// The columns every drawing query selects; ?1 is the viewer (or -1).
extern const char* const kDrawingSelect;
Drawing readDrawing(const Stmt& st);

template <class... A>
std::vector<Drawing> queryDrawings(State& s, const std::string& tail, std::optional<std::int64_t> viewer,
                                   const A&... binds) {
    Stmt st = s.db.prepare(std::string(kDrawingSelect) + tail);
    st.bindAll(viewer.value_or(-1), binds...);
    std::vector<Drawing> out;
    while (st.step()) out.push_back(readDrawing(st));
    return out;
}
std::optional<Drawing> findDrawing(State& s, std::int64_t id, std::optional<std::int64_t> viewer);
// The chain of a theme: its first drawing, then the chosen link of each period.
std::vector<Drawing> chainOf(State& s, std::int64_t themeId, std::optional<std::int64_t> viewer);

// index counts the records of one answer (for the loose-types variant).
Json drawingRecord(const State& s, const Drawing& d, std::optional<std::int64_t> viewer, const Switches& sw,
                   std::size_t index);
Json drawingList(const State& s, const std::vector<Drawing>& list, std::optional<std::int64_t> viewer,
                 const Switches& sw);

struct User {
    std::int64_t id = 0;
    std::string nickname, loginName, birthday;
    std::int64_t sex = 1, userType = 1, avatarVersion = 0, actTime = 0, gold = 0;
    std::string pageTitle;
    std::int64_t useCustomSkin = 0, skinVersion = 0;
    std::string pwdSalt, pwdHash;
};
std::optional<User> findUser(State& s, std::int64_t id);
std::optional<User> findUserByLogin(State& s, const std::string& loginName);
Json accountUser(const State& s, const User& u);  // the seven fields of data.user
Json personEntry(const State& s, const User& u);  // Id, Avatar, Nickname

void addMessage(State& s, std::int64_t userId, const std::string& category, const std::string& text);
void addGold(State& s, std::int64_t userId, std::int64_t amount, const std::string& text);

// Login codes and sessions (only their hashes are stored).
std::string issueLoginCode(State& s, std::int64_t userId);
std::optional<std::int64_t> userOfLoginCode(State& s, const std::string& code);
enum class SessionMode { KeepSameUser, ReplaceUser };
void bindSession(State& s, Call& c, std::int64_t userId, SessionMode mode);
std::optional<std::int64_t> userOfSession(State& s, const std::string& sessionId);
void endSession(State& s, Call& c);

// WidgetOwned text: the free set then the bought codes.
std::vector<std::string> ownedCodes(State& s, std::optional<std::int64_t> userId);
Json widgetOwned(const std::vector<std::string>& codes, const Switches& sw);

// The route table: which handler answers a request and under which name.
using Handler = Json (*)(State&, Call&);
struct Route {
    std::string id;  // e.g. "HS1"; names the route for fault switches
    Handler handler = nullptr;
    std::vector<std::string> aliases;

    Route() = default;
    Route(std::string routeId, Handler h, std::vector<std::string> otherNames = {})
        : id(std::move(routeId)), handler(h), aliases(std::move(otherNames)) {}
};
std::optional<Route> findRoute(const Call& c);

// Per-script route finders (one file each).
Route accountRoute(const Call& c);
Route handscrollRoute(const Call& c);
Route commentRoute(const Call& c);
Route propertyRoute(const Call& c);
Route messageRoute(const Call& c);
Route infoRoute(const Call& c);
Route shareRoute(const Call& c);
Route feedbackRoute(const Call& c);
Route recommendRoute(const Call& c);

} // namespace localserver
