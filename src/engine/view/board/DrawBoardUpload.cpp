// The board's upload: the picture (or the page background), then the recording, and the answers.
//
// Every answer is checked in one place (answerOf): no bytes, no JSON object or a refusal end the
// upload with the server's message or "上传失败", the board unlocked and the draft kept. A picture
// answer without a usable drawing_id, for a drawing that has none, sends no recording: a record
// request without an id could only fail or attach the recording to nothing.
#include <cmath>
#include <utility>

#include "core/Json.h"
#include "engine/ane/CommonAneBridge.h"
#include "engine/common/EngineGlobals.h"
#include "engine/display/ToastTip.h"
#include "engine/loader/PostLoader.h"
#include "engine/media/EffectSoundPlayer.h"
#include "engine/utils/FitUtil.h"
#include "engine/view/board/DrawBoard.h"
#include "net/URLEncoding.h"

namespace engine::view::board {

namespace {

constexpr const char* UPLOAD = "app_Oskendar/handscroll.php?act=upload";
constexpr int TOKEN_LENGTH = 11;
constexpr const char* FAILED = "上传失败";

void alert(const std::string& message, const std::string& button, ane::CommonAneBridge::AlertCallback callback = {}) {
    ane::CommonAneBridge().alert("", message, button, std::move(callback));
}

bool okOf(const rt::Value& ok) {
    return (ok.isNumber() && ok.asNumber() == 1) || (ok.isString() && ok.asString() == "1");
}

// The answer as an object, or none for a failed request or a body that is no JSON object.
std::optional<rt::Record> answerOf(const std::optional<std::vector<std::uint8_t>>& data, int code) {
    if (code != 1 || !data) return std::nullopt;
    auto parsed = rt::json::parse(std::string(data->begin(), data->end()));
    if (!parsed.ok || !parsed.value.isRecord()) return std::nullopt;
    return parsed.value.asRecord();
}

std::optional<std::string> messageOf(const rt::Record& answer) {
    rt::Value m = answer.get("message");
    if (m.isNullish()) return std::nullopt;
    return m.toString();
}

// A server id: a whole number other than -1, as a number or a numeric text.
std::int64_t idOf(const rt::Value& v) {
    double n = v.isNumber() ? v.asNumber() : v.isString() && !v.asString().empty() ? v.toNumber() : NAN;
    if (!std::isfinite(n) || n != std::floor(n) || n < 0 || n > 9007199254740992.0) return -1;
    return static_cast<std::int64_t>(n);
}

} // namespace

std::string DrawBoard::pictureUploadUrl(const std::string& themeID, const std::string& parentID, const std::string& token,
                                        std::int64_t ssid) {
    std::string url = common::EngineGlobals::serverRoot + UPLOAD + "&type=drawing&theme_id=" + rt::encodeURIComponent(themeID);
    if (!parentID.empty()) url += "&parent_id=" + rt::encodeURIComponent(parentID);
    url += "&token=" + rt::encodeURIComponent(token) + common::EngineGlobals::requestParams();
    if (ssid != -1) url += "&drawing_id=" + std::to_string(ssid);
    return url;
}

std::string DrawBoard::recordUploadUrl(const std::string& token, std::int64_t drawingId) {
    return common::EngineGlobals::serverRoot + UPLOAD + "&type=record&token=" + rt::encodeURIComponent(token) +
           "&drawing_id=" + std::to_string(drawingId) + common::EngineGlobals::requestParams();
}

std::string DrawBoard::customSkinUploadUrl() {
    return common::EngineGlobals::serverRoot + UPLOAD + "&type=custom_skin" + common::EngineGlobals::requestParams();
}

void DrawBoard::post(const std::vector<std::uint8_t>& body, const std::string& url, const std::string& tag) {
    std::weak_ptr<DrawBoard> self = sharedAs<DrawBoard>();
    if (uploader_) uploader_->release();
    uploader_ = std::make_shared<loader::PostLoader>(
        [self](std::optional<loader::Bytes> data, const std::string& sign, int code) {
            if (auto board = self.lock()) board->onUploadAnswer(std::move(data), sign, code);
        },
        tag);
    uploader_->postBytes(body, url);
}

void DrawBoard::startUpload() {
    auto p = panel();
    setLocked(true);
    contentObj = rt::Record();
    ensureSaveName();
    auto jpeg = pictureJpeg();
    if (!jpeg || !p) {
        failUpload(std::nullopt);
        return;
    }
    drawingId_ = p->ssid;
    // In memory only: the archive waits for the picture's answer.
    rdmanager->save(std::nullopt, saveName);
    if (iscustomStyle) {
        post(*jpeg, customSkinUploadUrl(), PICTURE_TAG);
        return;
    }
    if (p->themeID.empty()) {
        setLocked(false);
        endWork();
        display::ToastTip::showTip("缺少参数，无法上传");
        return;
    }
    post(*jpeg, pictureUploadUrl(p->themeID, p->parentID, utils::FitUtil::randomText(TOKEN_LENGTH), p->ssid), PICTURE_TAG);
}

void DrawBoard::failUpload(const std::optional<std::string>& message) {
    setLocked(false);
    endWork();
    alert(message.value_or(FAILED), okText());
}

void DrawBoard::completeUpload(const std::optional<std::string>& message) {
    setLocked(false);
    endWork();
    std::weak_ptr<DrawBoard> self = sharedAs<DrawBoard>();
    alert(message.value_or("上传成功"), okText(), [self](int) {
        if (auto board = self.lock()) board->onUploadDone();
    });
}

void DrawBoard::onUploadAnswer(std::optional<std::vector<std::uint8_t>> data, const std::string& tag, int code) {
    hideBusy();
    auto p = panel();
    auto answer = answerOf(data, code);
    if (!answer || !p) {
        failUpload(std::nullopt);
        return;
    }
    if (!okOf(answer->get("ok"))) {
        failUpload(messageOf(*answer));
        return;
    }
    if (answer->has("gold_reward") && !answer->get("gold_reward").isNullish())
        IBoardPanel::drawjinbiNum = answer->get("gold_reward").toNumber();

    if (tag == RECORD_TAG) {
        p->deleteDraft();
        completeUpload(messageOf(*answer));
        return;
    }
    if (std::int64_t id = idOf(answer->get("drawing_id")); id != -1) {
        drawingId_ = id;
        p->ssid = id;
    }
    const auto* record = rdmanager->getRecordFile();
    if (record && !iscustomStyle) {
        if (drawingId_ == -1) {
            failUpload(std::nullopt);
            return;
        }
        showBusy();
        post(*record, recordUploadUrl(utils::FitUtil::randomText(TOKEN_LENGTH), drawingId_), RECORD_TAG);
        return;
    }
    if (!iscustomStyle) p->deleteDraft();
    completeUpload(messageOf(*answer));
}

void DrawBoard::onUploadDone() {
    media::EffectSoundPlayer::instance()->play("assets/musics/ok.mp3");
    if (auto p = panel(); p && p->uploadFun) {
        auto done = p->uploadFun;
        done();
    }
}

} // namespace engine::view::board
