/*
 * Turns an address into a replay: createChildren builds the hidden panel and starts the download,
 * onRecordText feeds the text to a player that draws on the canvas, and onReplayEnd reports back
 * through comp. playURL is read once, in createChildren, so it must be set before that runs.
 * Failed and finished replays share onReplayEnd, which closes the hole but leaves player and panel
 * in place until release. Callbacks hold the view weakly, and release empties the pointers that
 * pause, resume and the hole methods test.
 */
#include "engine/view/player/PlayBoardView.h"

#include <cmath>

#include "core/Log.h"
#include "engine/asset/EngineTexts.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/SMainWindow.h"
#include "engine/display/ToastTip.h"
#include "engine/filesystem/ZipTextStore.h"
#include "engine/player/RecordPlayer.h"
#include "engine/view/player/ReplayCanvas.h"

namespace engine::view::player {

using common::EngineGlobals;
using common::SMainWindow;

RT_DEFINE_CLASS(PlayBoardView, "engine::view::player::PlayBoardView", common::ViewSprite)

PlayBoardView::PlayBoardView() = default;

PlayBoardView::~PlayBoardView() = default;

void PlayBoardView::createChildren() {
    buildReplayPanel();
    startDownload();
}

// Built before the download starts, so the text finds its canvas and punch layer ready however
// soon it comes. The panel stays hidden until a text arrives.
void PlayBoardView::buildReplayPanel() {
    panel_ = std::make_shared<common::SViewSprite>();
    panel_->setName("replayerPanel");
    canvas_ = std::make_shared<ReplayCanvas>(unsigned(EngineGlobals::visulWidth), unsigned(EngineGlobals::visulHeight));
    canvas_->setName("replayer");
    placeCanvas();
    panel_->addChild(canvas_);
    SMainWindow::switchTo(panel_);
    panel_->setVisible(false);
    punch_ = std::make_shared<common::PunchHoleLayer>();
}

void PlayBoardView::startDownload() {
    if (!playURL || playURL->empty()) return;
    // A weak pointer, so a pending download does not keep a dropped view alive.
    auto weak = std::weak_ptr<PlayBoardView>(sharedAs<PlayBoardView>());
    filesystem::ZipTextStore::loadZipTextUrl(*playURL, [weak](std::optional<std::string> text) {
        if (auto view = weak.lock()) view->onRecordText(std::move(text));
    });
}

void PlayBoardView::placeCanvas() {
    if (!canvas_) return;
    double x = playBoardx, y = playBoardy, w = playBoardWidth, h = playBoardHeight;
    const auto& scene = EngineGlobals::sceneRectangle;
    // Without a host on the stage, a scene rectangle and a positive scale (it divides below), the
    // four numbers are used unconverted.
    if (show && show->stage() && scene && EngineGlobals::scale > 0) {
        // Where the hole lies on the screen, in SMainWindow's units.
        const rt::Point a = show->localToGlobal(rt::Point(playBoardx, playBoardy));
        const rt::Point b = show->localToGlobal(rt::Point(playBoardx + playBoardWidth, playBoardy + playBoardHeight));
        const double s = EngineGlobals::scale;
        // With scene->x 100 and s 0.5, a hole edge at 300 lands at (300 - 100) / 0.5 = 400.
        x = (a.x - scene->x) / s;
        y = (a.y - scene->y) / s;
        w = (b.x - a.x) / s;
        h = (b.y - a.y) / s;
    }
    canvas_->setX(x);
    canvas_->setY(y);
    // The canvas keeps its own resolution and is only scaled: a width of 1843.2 on a canvas 2048
    // wide gives 0.9.
    canvas_->setScaleX(w / canvas_->canvasWidth());
    canvas_->setScaleY(h / canvas_->canvasHeight());
}

void PlayBoardView::onRecordText(std::optional<std::string> text) {
    if (released()) return;
    auto self = sharedAs<PlayBoardView>(); // comp releases this view
    if (!text) {
        endWithToast("replay_load_fail", "回放加载失败");
        return;
    }
    if (!player_) {
        player_ = std::make_shared<engine::player::RecordPlayer>();
        if (panel_) panel_->setVisible(true);
        player_->setBoard(canvas_);
    }
    auto weak = std::weak_ptr<PlayBoardView>(self);
    // Set before setData and play, since the end may be reported from inside play.
    player_->complete = [weak] {
        if (auto view = weak.lock()) view->onReplayEnd();
    };
    player_->setData(text);
    if (!player_->hasRecords()) {
        endWithToast("replay_bad_data", "回放文件已损坏");
        return;
    }
    showPunchHole();
    // Placed again because the host may have come onto the stage or moved since the panel was
    // built.
    placeCanvas();
    auto player = player_; // the end may come inside play and release the view
    player->play();
    rt::traceText("kaishi播放");
}

void PlayBoardView::endWithToast(const char* key, const char* fallback) {
    display::ToastTip::showTip(asset::EngineTexts::getText(key).value_or(fallback));
    onReplayEnd();
}

void PlayBoardView::onReplayEnd() {
    auto self = sharedAs<PlayBoardView>();
    rt::traceText("播放结束");
    hidePunchHole();
    // Called through a copy: release clears comp, which would otherwise destroy the function while
    // it runs.
    if (auto done = comp) done();
}

void PlayBoardView::showPunchHole() {
    if (!show || !punch_) return;
    show->addChild(punch_);
    punch_->setX(playBoardx);
    punch_->setY(playBoardy);
    // The hole takes whole units: the default 1843.2 by 1382.4 becomes 1843 by 1382.
    punch_->punch(show, int(std::lround(playBoardWidth)), int(std::lround(playBoardHeight)));
}

void PlayBoardView::hidePunchHole() {
    if (!punch_) return;
    if (auto parent = punch_->parent()) parent->removeChild(punch_);
    punch_->unpunch();
}

void PlayBoardView::pause() {
    if (player_) player_->pause();
}

void PlayBoardView::resume() {
    if (player_) player_->resume();
}

void PlayBoardView::release() {
    if (released()) return;
    auto self = sharedAs<PlayBoardView>();
    // Moved out first, so player_ is already null if releasing the player leads back into this
    // view.
    if (auto player = std::move(player_)) player->release();
    // Must come before punch_ is moved away, as it does nothing without it.
    hidePunchHole();
    if (auto punch = std::move(punch_)) punch->release();
    comp = nullptr;
    show.reset();
    if (auto panel = std::move(panel_)) {
        // Only our own panel: a view shown since then stays.
        if (SMainWindow::exists() && SMainWindow::instance()->current() == panel)
            SMainWindow::switchTo(nullptr);
        else if (!panel->released()) {
            panel->removeFromParent();
            panel->release();
        }
    }
    canvas_.reset();
    ViewSprite::release();
}

} // namespace engine::view::player
