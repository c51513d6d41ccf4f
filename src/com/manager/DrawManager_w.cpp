/*
 * Bridges the shell and the drawing engine's facade. The constructor starts the engine, init()
 * attaches the listeners, and INITCOMPLETE sets ready_, which the board-opening calls check
 * through openBoard before they hide the shell's root. Events coming back from the engine update
 * UserVO, send bus events, or stop the board and show the root again. Whenever a handler brings
 * the shell back, it stops the engine before making the root visible.
 */
#include "com/manager/DrawManager_w.h"

#include "com/LocalFile.h"
#include "com/display/ui/pcenter/PersonalCenter.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/manager/aniManager/AniManager.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/AppVO.h"
#include "com/vo/UserVO.h"
#include "core/Log.h"
#include "display/Bitmap.h"
#include "jorvTools/debug/DebugText.h"
#include "ui/Framework.h"
#include "ui/Log.h"
#include "ui/ResourceCache.h"

namespace com::manager {

using engine::TVQQuilletViewMain;

namespace {

std::shared_ptr<DrawManager_w>& instance() {
    static std::shared_ptr<DrawManager_w> i;
    return i;
}

// Kept apart from the instance, so a factory set once survives destory(). It is read only in the
// constructor, so it must be set before the I() that makes the bridge.
DrawManager_w::FacadeFactory& factory() {
    static DrawManager_w::FacadeFactory f;
    return f;
}

void send(const std::string& type, rt::Value data = {}) {
    event::MyEvent e(type, std::move(data));
    event::MyEventDispatcher::I()->dispatchEvent(e);
}

} // namespace

std::shared_ptr<DrawManager_w> DrawManager_w::I() {
    if (!instance()) instance() = std::make_shared<DrawManager_w>();
    return instance();
}

void DrawManager_w::destory() { instance().reset(); }

void DrawManager_w::setFacadeFactory(FacadeFactory f) { factory() = std::move(f); }

DrawManager_w::DrawManager_w()
    : tvqmain(factory() ? factory()() : std::make_shared<TVQQuilletViewMain>()) {
    // The stage is passed on here, so AppVO::STAGE has to be set before the first I().
    tvqmain->initapp(vo::AppVO::STAGE, APP_ID, util::GlobalConstants::STORE_ID, APP_VERSION);
}

DrawManager_w::~DrawManager_w() = default;

// initapp has already been called by the constructor. An INITCOMPLETE sent before these listeners
// are attached would be missed, and ready_ would stay false.
void DrawManager_w::init() {
    tvqmain->addEventListener(TVQQuilletViewMain::INITCOMPLETE, rt::Listener(this, &DrawManager_w::tvqboardComplete));
    tvqmain->addEventListener(TVQQuilletViewMain::DRAWBACK, rt::Listener(this, &DrawManager_w::btnBackClick));
    tvqmain->addEventListener(TVQQuilletViewMain::PLAYCOMPLETE, rt::Listener(this, &DrawManager_w::playComplete));
    tvqmain->addEventListener(TVQQuilletViewMain::UPLOADSUCCESS, rt::Listener(this, &DrawManager_w::drawSuccessUpload));
    tvqmain->addEventListener(TVQQuilletViewMain::REQUESTLOGIN, rt::Listener(this, &DrawManager_w::transfromlogin));
    tvqmain->addEventListener(TVQQuilletViewMain::SAVECOMPLETE, rt::Listener(this, &DrawManager_w::drawSuccesssave));
}

void DrawManager_w::showRoot(bool visible) {
    if (vo::AppVO::ROOT) vo::AppVO::ROOT->setVisible(visible);
}

// The readiness test comes before the root is hidden, so a dropped call leaves the shell on
// screen. Dropped calls are not queued; the caller has to ask again. The argument is used just for
// the warning.
bool DrawManager_w::openBoard(const char* what) {
    if (!ready_) {
        rt::log::warn(std::string("DrawManager_w: ") + what + " before the engine is ready; dropped");
        return false;
    }
    showRoot(false);
    return true;
}

void DrawManager_w::startDrawBoard(const std::string& themeID, const std::string& parentID) {
    if (!openBoard("startDrawBoard")) return;
    tvqmain->startDrawBoard(themeID, parentID);
}

void DrawManager_w::setViewImage(std::uint32_t bgColor, const std::string& themeID, const std::string& parentId,
                                 const std::string& imgUrl, const std::vector<std::string>& arrUrl) {
    if (!openBoard("setViewImage")) return;
    tvqmain->startDrawBoard(themeID, parentId);
    tvqmain->setSampleImage(imgUrl);
    tvqmain->setViewImage(arrUrl);
    // The mask drops whatever stands above the 24 colour bits, then full alpha is set: 0xFF8800
    // and 0x12FF8800 both become 0xFFFF8800.
    tvqmain->setDrawColor(0xFF000000u | (bgColor & 0xFFFFFFu));
}

void DrawManager_w::setCustomDraw() {
    if (!openBoard("setCustomDraw")) return;
    tvqmain->startDrawBoard();
    tvqmain->setCustomDraw();
    // The board is already open in custom mode here. The user's present background is added only
    // if there is a URL and the cache returns a picture for it; otherwise the board stays without
    // one.
    const auto& url = vo::UserVO::I()->CustomSkinImg;
    if (!url) return;
    if (auto picture = rt::ui::Framework::cache().get(*url)) tvqmain->setDraw(std::make_shared<rt::Bitmap>(picture));
}

void DrawManager_w::setDrawDraft(const std::string& themeID, const std::string& parentId) {
    if (!openBoard("setDrawDraft")) return;
    tvqmain->startDrawBoard(themeID, parentId);
    tvqmain->setDrawDraft();
}

// Does not pass through openBoard, so replay neither waits for ready_ nor hides the shell's root.
void DrawManager_w::startPlayBoard(double playx, double playy, double playwidth, double playheight,
                                   const std::string& recordURL, const std::shared_ptr<rt::DisplayObjectContainer>& board) {
    tvqmain->startPlayBoard(playx, playy, playwidth, playheight, recordURL, board);
}

void DrawManager_w::pausePlayBorad() { tvqmain->pausePlayBoard(); }
void DrawManager_w::resumPlayBoard() { tvqmain->resumPlayBoard(); }
void DrawManager_w::stop() { tvqmain->stop(); }

void DrawManager_w::updateDraftsNum() {
    auto text = LocalFile(LocalFile::DRAFTS_INDEX).read(LocalFile::DRAFTS_INDEX);
    if (!text || text->empty()) return;
    // The count is the number of top-level members: an index with two keys gives 2, and {} gives
    // 0. A JSON array is not a record, so it takes the warning path.
    rt::Value index = rt::Value::fromJsonText(*text);
    if (!index.isRecord()) {
        rt::log::warn("DrawManager_w: the drafts index is not a JSON object; the drafts count stays");
        return;
    }
    vo::UserVO::I()->draft_num = double(index.asRecord().size());
}

void DrawManager_w::tvqboardComplete(rt::Event&) {
    ready_ = true;
    // Readiness is reported once and ready_ is not cleared again, so the listener has done its
    // work.
    tvqmain->removeEventListener(TVQQuilletViewMain::INITCOMPLETE, rt::Listener(this, &DrawManager_w::tvqboardComplete));
}

void DrawManager_w::btnBackClick(rt::Event&) {
    rt::ui::Framework::log()->debug("返回主题");
    tvqmain->stop();
    showRoot(true);
}

void DrawManager_w::playComplete(rt::Event&) { send(DAWR_PLAYCOMPLETE); }

// The user's data is brought up to date before DAWR_SUCCESUP_LOAD goes out, so its listeners
// already find the new draft count and reward and no stale background in the cache. The board is
// closed after that.
void DrawManager_w::drawSuccessUpload(rt::Event&) {
    rt::ui::Framework::log()->debug("UPLOADSUCCESS");
    auto user = vo::UserVO::I();
    // A new custom background must be fetched afresh.
    if (user->CustomSkinImg) rt::ui::Framework::cache().remove(*user->CustomSkinImg);
    updateDraftsNum();
    // Stored even when it is 0, which clears the reward of an earlier upload; the gold animation
    // plays only for a non-zero one.
    user->gold_reward = tvqmain->getDrawSuccessGlodNumber();
    if (user->gold_reward != 0) aniManager::AniManager::I()->playGoldWithNum(user->gold_reward);
    send(DAWR_SUCCESUP_LOAD);
    jorvTools::debug::DebugText::I().print("drawSuccessUpload,上传成功");
    tvqmain->stop();
    showRoot(true);
}

// The shell is made visible before NEXT_UI is sent, so the personal centre opens on a root that
// can be seen.
void DrawManager_w::transfromlogin(rt::Event&) {
    tvqmain->stop();
    showRoot(true);
    send(event::MyEvent::NEXT_UI,
         rt::Value(std::make_shared<event::vo::ShowUIEventVO>(display::ui::pcenter::PersonalCenter::staticClass(),
                                                              rt::Value(), 1)));
}

void DrawManager_w::drawSuccesssave(rt::Event&) {
    rt::ui::Framework::log()->debug("保存草稿成功");
    // The saved draft may have changed the index, so it is counted again before the shell returns.
    updateDraftsNum();
    rt::ui::Framework::log()->debug("返回");
    tvqmain->stop();
    showRoot(true);
}

} // namespace com::manager
