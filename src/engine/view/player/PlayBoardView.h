#pragma once
// The replay of a recorded drawing inside a rectangle of a shell screen. Put on MainWindow, it
// shows a replay canvas, hidden, on SMainWindow and downloads the record archive; once the text
// is in, it shows the canvas, cuts a hole of the rectangle into the host sprite `show` so that
// the GPU layer shows through, and plays the recording. At the end it closes the hole and calls
// `comp`.
//
// Decisions:
// - A failed download, or a download with no record list, ends the replay as its end would
//   (after a toast), so the host never waits for an end that cannot come. An empty address
//   does nothing at all.
// - With a host, the canvas follows the hole on the screen: its rectangle is the hole's in
//   SMainWindow units, taken when the hole opens. Without one it stands at the four numbers.
// - release may run inside the view's own callbacks: the caller's chain keeps the view alive,
//   and nothing of it is touched after `comp` returns.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "display/DisplayObjectContainer.h"
#include "engine/common/PunchHoleLayer.h"
#include "engine/common/SViewSprite.h"
#include "engine/common/ViewSprite.h"

namespace engine::player {
class RecordPlayer;
}

namespace engine::view::player {

class ReplayCanvas;

class PlayBoardView : public common::ViewSprite {
    RT_CLASS(PlayBoardView)
public:
    PlayBoardView();
    ~PlayBoardView() override;

    double playBoardx = 0;
    double playBoardy = 0;
    double playBoardWidth = 0.9 * 2048;
    double playBoardHeight = 0.9 * 1536;
    std::optional<std::string> playURL;
    std::shared_ptr<rt::DisplayObjectContainer> show;
    std::function<void()> comp;

    void pause();
    void resume();
    void release() override;

    // For tests.
    const std::shared_ptr<engine::player::RecordPlayer>& recordPlayer() const { return player_; }
    const std::shared_ptr<common::SViewSprite>& panel() const { return panel_; }
    const std::shared_ptr<ReplayCanvas>& canvas() const { return canvas_; }
    const std::shared_ptr<common::PunchHoleLayer>& punchHole() const { return punch_; }

protected:
    void createChildren() override;

private:
    void buildReplayPanel();
    void startDownload();
    void onRecordText(std::optional<std::string> text);
    void onReplayEnd();
    // Ends a replay that has nothing to play, after the toast of `key`.
    void endWithToast(const char* key, const char* fallback);
    void placeCanvas();
    void showPunchHole();
    void hidePunchHole();

    std::shared_ptr<common::SViewSprite> panel_;
    std::shared_ptr<ReplayCanvas> canvas_;
    std::shared_ptr<common::PunchHoleLayer> punch_;
    std::shared_ptr<engine::player::RecordPlayer> player_;
};

} // namespace engine::view::player
