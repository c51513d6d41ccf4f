#pragma once
// The shell's one way into the drawing engine: owns the facade, opens the board with the shell's
// root hidden (the engine's GPU layer lies beneath the display list), and when the engine reports
// that the user left, saved, uploaded or must log in, stops it and shows the shell again.
//
// Until the facade reports INITCOMPLETE the four board-opening calls are dropped (with a
// warning); replay, pause, resume and stop are always forwarded.
//
// Bus events sent: DAWR_SUCCESUP_LOAD and DAWR_PLAYCOMPLETE (no payload), NEXT_UI for
// PersonalCenter on a login request. Also sets UserVO.draft_num and gold_reward.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"
#include "engine/TVQQuilletViewMain.h"

namespace com::manager {

class DrawManager_w : public rt::Object {
public:
    static constexpr const char* DAWR_SUCCESUP_LOAD = "DAWR_SUCCESUP_LOAD";
    static constexpr const char* DAWR_PLAYCOMPLETE = "DAWR_PLAYCOMPLETE";
    static constexpr const char* APP_ID = "210";
    static constexpr const char* APP_VERSION = "2.4.0";

    // Made on first use; making it makes the facade and starts the engine (initapp).
    static std::shared_ptr<DrawManager_w> I();
    // Drops the bridge and its facade; the next I() starts afresh.
    static void destory();
    // How the bridge makes its facade (tests hand in a scripted engine); null: the real one.
    using FacadeFactory = std::function<std::shared_ptr<engine::TVQQuilletViewMain>()>;
    static void setFacadeFactory(FacadeFactory factory);

    DrawManager_w();
    ~DrawManager_w() override;

    std::shared_ptr<engine::TVQQuilletViewMain> tvqmain;
    bool ready() const { return ready_; }

    // Listens to the facade's six events; start-up calls it once, right after the first I().
    void init();
    void startDrawBoard(const std::string& themeID = "", const std::string& parentID = "");
    // bgColor is 24-bit RGB; the board gets it as an opaque colour, after the pictures.
    void setViewImage(std::uint32_t bgColor, const std::string& themeID, const std::string& parentId,
                      const std::string& imgUrl, const std::vector<std::string>& arrUrl);
    void setCustomDraw();
    void setDrawDraft(const std::string& themeID, const std::string& parentId);
    void startPlayBoard(double playx = 0, double playy = 0, double playwidth = 1526, double playheight = 1344,
                        const std::string& recordURL = "",
                        const std::shared_ptr<rt::DisplayObjectContainer>& board = nullptr);
    void pausePlayBorad();
    void resumPlayBoard();
    void stop();

    // Counts the members of the drafts index into UserVO.draft_num; a missing, empty or broken
    // index leaves the count as it was.
    static void updateDraftsNum();

private:
    // False (with a warning) before INITCOMPLETE; otherwise hides the shell's root.
    bool openBoard(const char* what);
    static void showRoot(bool visible);

    void tvqboardComplete(rt::Event& event);
    void btnBackClick(rt::Event& event);
    void playComplete(rt::Event& event);
    void drawSuccessUpload(rt::Event& event);
    void transfromlogin(rt::Event& event);
    void drawSuccesssave(rt::Event& event);

    bool ready_ = false;
};

} // namespace com::manager
