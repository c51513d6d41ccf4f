// The board's prompts and its draft save.
//
// A save or upload holds the board busy from the answered prompt to its result: Back, Finish and
// the Back key then do nothing, so no second save can interleave its writes with the first. No
// state waits on a prompt's answer, since the alert layer may close a two-button prompt unanswered.
#include <utility>

#include "engine/ane/CommonAneBridge.h"
#include "engine/asset/EngineTexts.h"
#include "engine/common/EngineGlobals.h"
#include "engine/common/TopWindow.h"
#include "engine/display/LoadingBuffer.h"
#include "engine/display/ToastTip.h"
#include "engine/filesystem/DraftIndex.h"
#include "engine/loader/PostLoader.h"
#include "engine/net/NetMonitor.h"
#include "engine/utils/JpegEncoder.h"
#include "engine/view/board/DrawBoard.h"
#include "time/Clock.h"
#include "time/Timer.h"

namespace engine::view::board {

using filesystem::DraftIndex;

namespace {

constexpr double WORK_DELAY_MS = 400;

// Without button2 the alert has a single button. In the callbacks index 0 is `button` and, for two
// buttons, 1 is `button2`.
void alert(const std::string& message, const std::string& button, ane::CommonAneBridge::AlertCallback callback = {},
           const std::optional<std::string>& button2 = std::nullopt) {
    ane::CommonAneBridge().alert("", message, button, std::move(callback), button2);
}

} // namespace

std::string DrawBoard::okText() { return asset::EngineTexts::getText("ok").value_or("确定"); }

// Asks before leaving: a normal drawing may be kept as a draft, a custom background may be
// uploaded. The second button goes back without saving. The callbacks hold the board weakly, since
// it may be gone when the answer comes.
void DrawBoard::confirmLeave() {
    if (working_) return;
    std::weak_ptr<DrawBoard> self = sharedAs<DrawBoard>();
    if (!iscustomStyle) {
        alert("你的画作还没保存哦，要保存吗？", "保存",
              [self](int index) {
                  auto board = self.lock();
                  if (!board) return;
                  if (index == 0) board->beginWork(&DrawBoard::saveDraft);
                  else if (auto p = board->panel()) p->goBack();
              },
              std::string("返回主题"));
        return;
    }
    alert("上传自定义背景吗？", "上传",
          [self](int index) {
              auto board = self.lock();
              if (!board) return;
              if (index == 0) {
                  // Without a network the user stays on the board, with networkReady's alert as
                  // the only effect.
                  if (board->networkReady()) board->beginWork(&DrawBoard::startUpload);
              } else if (auto p = board->panel()) {
                  p->goBack();
              }
          },
          std::string("退出"));
}

void DrawBoard::askUpload() {
    if (working_ || !hadDraw) return;
    std::weak_ptr<DrawBoard> self = sharedAs<DrawBoard>();
    alert("要上传吗？", "上传",
          [self](int index) {
              auto board = self.lock();
              if (board && index == 0 && board->networkReady()) board->beginWork(&DrawBoard::startUpload);
          },
          std::string("取消"));
}

// Shows the failure alert itself, so callers just stop on false. A missing monitor counts as no
// network.
bool DrawBoard::networkReady() {
    auto* monitor = net::NetMonitor::instance();
    if (monitor && monitor->available()) return true;
    alert("上传失败", "确定");
    return false;
}

// Can be called repeatedly: the overlay is built once and added only while it has no parent. An
// upload uses this to show it again between the picture's answer and the recording.
void DrawBoard::showBusy() {
    if (!busyOverlay)
        busyOverlay = std::make_shared<display::LoadingBuffer>(common::EngineGlobals::visulWidth,
                                                               common::EngineGlobals::visulHeight);
    if (!busyOverlay->parent()) common::TopWindow::instance()->addChild(busyOverlay);
}

void DrawBoard::hideBusy() {
    if (busyOverlay && busyOverlay->parent()) busyOverlay->parent()->removeChild(busyOverlay);
}

// Runs `step` after a short delay with the board marked busy. The step has to reach endWork on
// each of its paths, or working_ stays true and later calls are ignored.
void DrawBoard::beginWork(void (DrawBoard::*step)()) {
    // Tested again here, since other work may have begun while the prompt was open.
    if (working_) return;
    working_ = true;
    showBusy();
    display::ToastTip::showTip("机器正在努力工作，请耐心等待片刻");
    // Capture and encoding hold the thread: the overlay and the toast show first.
    std::weak_ptr<DrawBoard> self = sharedAs<DrawBoard>();
    workTimer_ = rt::setTimeout(
        [self, step] {
            if (auto board = self.lock()) {
                // Cleared before the step runs, so releaseDrafts does not try to cancel a timer
                // that has already fired.
                board->workTimer_ = 0;
                ((*board).*step)();
            }
        },
        WORK_DELAY_MS);
}

void DrawBoard::endWork() {
    working_ = false;
    hideBusy();
}

// Picks the name once and keeps it, so later saves and uploads from this board use the same one.
// The candidate comes from the wall clock and goes through freeName with the panel's draft list,
// the current draft's key and its own save name.
void DrawBoard::ensureSaveName() {
    if (!saveName.empty()) return;
    auto p = panel();
    rt::Value content = p ? p->draftcnt : rt::Value();
    std::optional<std::string> key = p ? p->currentdraftk : std::nullopt;
    std::string own;
    if (p && p->currentdraftObj.isRecord()) own = DraftIndex::saveNameOf(p->currentdraftObj.asRecord());
    saveName = DraftIndex::freeName(DraftIndex::timeName(rt::wallClockMs()), content, key, own);
}

// Returns none when either the capture or the encoding fails. The sticker buttons are hidden
// first, or they would be part of the picture.
std::optional<rt::codec::Bytes> DrawBoard::pictureJpeg() {
    if (stickers_) stickers_->hideObjectButtons();
    auto picture = captureImage();
    if (!picture) return std::nullopt;
    auto jpeg = utils::JpegEncoder::encode(*picture);
    // Freed before the result is checked, so a failed encoding does not leak the capture.
    picture->dispose();
    if (!jpeg) return std::nullopt;
    return std::move(jpeg).value();
}

// Gathers the entry, the picture and the recording into one job and hands it to DraftIndex.
// Failure to get a picture, or a panel that is gone, goes through onSaveResult as well, which ends
// the busy state.
void DrawBoard::saveDraft() {
    auto p = panel();
    ensureSaveName();
    contentObj = rt::Record();
    auto jpeg = pictureJpeg();
    if (!jpeg || !p) {
        onSaveResult(false);
        return;
    }
    // -1 means the drawing has no server id yet, so the entry then carries no drawing_id.
    if (p->ssid != -1) contentObj.set("drawing_id", static_cast<double>(p->ssid));
    contentObj.set("themeID", p->themeID);
    contentObj.set("parentID", p->parentID);
    contentObj.set("savename", saveName);

    DraftIndex::SaveJob job;
    job.saveName = saveName;
    // A draft that was opened keeps its key; a new one is filed under its save name.
    job.key = p->currentdraftk.value_or(saveName);
    job.entry = contentObj;
    job.jpeg = std::move(*jpeg);
    auto recording = rdmanager;
    const std::string name = saveName;
    // Captures the recorder and the name by value and not the board, which may go away before the
    // job runs.
    job.writeArchive = [recording, name] { return recording->save(std::string(DraftIndex::FOLDER), name); };
    std::weak_ptr<DrawBoard> self = sharedAs<DrawBoard>();
    std::weak_ptr<IBoardPanel> owner = p;
    DraftIndex::save(std::move(job), p->draftcnt, [self, owner](bool ok, rt::Value content) {
        // The panel takes the new draft list even if the board has gone meanwhile; after a failure
        // it keeps the old one.
        if (auto panel = owner.lock(); panel && ok) panel->draftcnt = content;
        if (auto board = self.lock()) board->onSaveResult(ok);
    });
}

// Unlocks the board before any alert, so it stays usable even if the alert is never answered.
// After a success, saveFun waits for the button.
void DrawBoard::onSaveResult(bool ok) {
    endWork();
    if (!ok) {
        alert("保存草稿失败", okText());
        return;
    }
    std::weak_ptr<DrawBoard> self = sharedAs<DrawBoard>();
    alert("保存草稿成功", okText(), [self](int) {
        if (auto board = self.lock()) board->onSaveDone();
    });
}

void DrawBoard::onSaveDone() {
    if (auto p = panel(); p && p->saveFun) {
        // Called through a copy, because the callback may release the panel, which clears saveFun
        // while it would still be running.
        auto done = p->saveFun;
        done();
    }
}

// Stops whatever is pending: the delayed step, the upload and the overlay. The timer goes first,
// so no new work starts during the teardown.
void DrawBoard::releaseDrafts() {
    if (workTimer_) rt::clearTimeout(workTimer_);
    workTimer_ = 0;
    if (uploader_) uploader_->release();
    uploader_.reset();
    hideBusy();
    if (busyOverlay) busyOverlay->release();
    busyOverlay.reset();
    working_ = false;
}

} // namespace engine::view::board
