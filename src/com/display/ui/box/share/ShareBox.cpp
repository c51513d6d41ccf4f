/*
 * Offers a drawing to several share targets and shows how the share ended. A tap asks the server
 * for that target's share data; the answer fills the share object, which then opens the platform's
 * view, or for localAlbum the picture is saved directly. The chosen target is held in platformName
 * between request and answer, and the reward in gold_reward until a share completes. The share
 * object's events end in a toast and leave the box open, while the exit button and the album path
 * close it.
 */
#include "com/display/ui/box/share/ShareBox.h"

#include "com/display/ui/Account.h"
#include "com/event/MyEvent.h"
#include "com/manager/aniManager/AniManager.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/GameVO.h"
#include "com/vo/UserVO.h"
#include "core/Json.h"
#include "device/CameraRoll.h"
#include "device/ShareExtension.h"
#include "display/MouseEvent.h"
#include "tavrin/framework/manager/Tavrin_Load.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace com::display::ui::box::share {

RT_DEFINE_CLASS(ShareBox, "com.display.ui.box.share::ShareBox", box::BoxSubLevel)
COM_DEFINE_SKINNED(ShareBox)

using vo::GameVO;

namespace {

// Null, the number 0 and an empty string all count as no reward.
bool emptyReward(const rt::Value& v) { return v.isNullish() || (v.isNumber() && v.asNumber() == 0) || (v.isString() && v.toString().empty()); }

std::string textOf(const rt::Value& v) { return v.isNullish() ? std::string() : v.toString(); }

// Pairs a control's display name with the act sent to the server. Two controls can share one act:
// qqZone and qqFri both send qq, so the act alone cannot tell which view to open and platformName
// is kept beside it.
struct Target {
    const char* name;
    const char* act;
};
constexpr Target TARGETS[] = {{"qqZone", "qq"},      {"qqFri", "qq"},   {"weChat", "wechat"},
                              {"weChatFri", "wechat"}, {"email", "email"}, {"localAlbum", "save"}};

} // namespace

ShareBox::ShareBox(const rt::ui::Skin& skin) : BoxSubLevel(skin) {
    bind({{"exit", exit}, {"qqZone", qqZone}, {"qqFri", qqFri}, {"weChat", weChat}, {"weChatFri", weChatFri},
          {"email", email}, {"localAlbum", localAlbum}});
    // One handler serves every control; a part the skin lacks is null and is skipped.
    for (const std::shared_ptr<rt::DisplayObject>& control :
         {std::shared_ptr<rt::DisplayObject>(exit), std::shared_ptr<rt::DisplayObject>(qqZone),
          std::shared_ptr<rt::DisplayObject>(qqFri), std::shared_ptr<rt::DisplayObject>(weChat),
          std::shared_ptr<rt::DisplayObject>(weChatFri), std::shared_ptr<rt::DisplayObject>(email),
          std::shared_ptr<rt::DisplayObject>(localAlbum)})
        if (control) control->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &ShareBox::onTap));

    share = std::make_shared<AneShare>();
    const rt::ShareKeys keys = rt::ShareKeys::fromEnvironment();
    share->setplatformConfig(6, rt::Record{{"app_id", rt::Value(keys.qqAppId)}, {"app_key", rt::Value(keys.qqAppKey)}});
    const rt::Record wechat{{"app_id", rt::Value(keys.wechatAppId)}, {"app_secret", rt::Value(keys.wechatAppSecret)}};
    // The three platform numbers get the same record; 22 and 23 are also the views onAnswer opens
    // for weChatFri and weChat.
    for (int platform : {37, 22, 23}) share->setplatformConfig(platform, wechat);
    share->addEventListener(AneShare::COMPLETE, rt::Listener(this, &ShareBox::onComplete));
    share->addEventListener(AneShare::CANCEL, rt::Listener(this, &ShareBox::onCancel));
    share->addEventListener(AneShare::ERROR, rt::Listener(this, &ShareBox::onError));
}

ShareBox::~ShareBox() {
    // These listeners stay on through destory and come off only here, since the share object is
    // held by shared pointer and may outlive the box.
    if (share) {
        share->removeEventListener(AneShare::COMPLETE, rt::Listener(this, &ShareBox::onComplete));
        share->removeEventListener(AneShare::CANCEL, rt::Listener(this, &ShareBox::onCancel));
        share->removeEventListener(AneShare::ERROR, rt::Listener(this, &ShareBox::onError));
    }
}

void ShareBox::destory() {
    if (destoryed()) return;
    for (const std::shared_ptr<rt::DisplayObject>& control :
         {std::shared_ptr<rt::DisplayObject>(exit), std::shared_ptr<rt::DisplayObject>(qqZone),
          std::shared_ptr<rt::DisplayObject>(qqFri), std::shared_ptr<rt::DisplayObject>(weChat),
          std::shared_ptr<rt::DisplayObject>(weChatFri), std::shared_ptr<rt::DisplayObject>(email),
          std::shared_ptr<rt::DisplayObject>(localAlbum)})
        if (control) control->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &ShareBox::onTap));
    BoxSubLevel::destory();
}

void ShareBox::onTap(rt::Event& event) {
    auto target = event.currentTarget();
    if (exit && target == exit) {
        closeNow();
        return;
    }
    auto control = std::dynamic_pointer_cast<rt::DisplayObject>(target);
    if (!control) return;
    // Matching goes by the control's display name, so a renamed part in the skin would be tapped
    // without effect.
    for (const Target& t : TARGETS)
        if (control->name() == t.name) ask(t.act, t.name);
}

void ShareBox::ask(const std::string& act, const std::string& name) {
    type = act;
    platformName = name;
    // Tapping localAlbum for drawing 12 appends &act=save&drawing_id=12, so shareData must already
    // carry the start of its query string.
    const std::string url = util::GlobalConstants::shareData + "&act=" + act + "&drawing_id=" + std::to_string(data().toInt());
    // The answer can arrive after the box is gone. The callback holds a raw this, so it checks the
    // life token before touching any member.
    std::weak_ptr<void> life = lifeToken();
    tavrin::framework::manager::Tavrin_Load::I().load(url, nullptr, nullptr, [this, life](const rt::Value& answer) {
        if (!life.expired()) onAnswer(answer);
    });
    GameVO::I()->loadingMC(true);
}

void ShareBox::onAnswer(const rt::Value& text) {
    rt::Value answer;
    bool decoded = false;
    if (text.isString()) {
        auto parsed = rt::json::parse(text.toString());
        // Valid JSON that is not an object, such as an array or a bare number, is turned down too,
        // because the fields below are read by name.
        decoded = parsed.ok && parsed.value.isRecord();
        if (decoded) answer = parsed.value;
    }
    if (!decoded) rt::ui::Framework::log()->debug("share: the answer is not a JSON object");
    // Cleared before the early return, so an unreadable answer does not leave the loading clip
    // showing.
    GameVO::I()->loadingMC(false);
    if (!decoded) return;

    vo::UserVO::I()->gold_reward = answer["gold_reward"].toNumber();
    // A reward still waiting is kept. If an answer brought 5 and that share was cancelled, a later
    // answer with 8 leaves 5 in place until a share completes.
    if (emptyReward(gold_reward)) gold_reward = answer["gold_reward"];
    share->title = textOf(answer["title"]);
    share->imageUrl = textOf(answer["url"]);
    share->titleUrl = textOf(answer["link"]);
    share->type = 2;
    // The title, image and link must be set before this point, as the view is opened from the same
    // share object.
    if (platformName == "qqZone" || platformName == "qqFri") share->shareAssignView(24);
    else if (platformName == "weChat") share->shareAssignView(23);
    else if (platformName == "weChatFri") share->shareAssignView(22);
    else if (platformName == "email") {
        share->type = 1;
        share->shareAssignView(18);
    } else if (platformName == "localAlbum") saveToAlbum();
}

void ShareBox::saveToAlbum() {
    auto game = GameVO::I();
    if (rt::CameraRoll::supportsAddBitmapData() && game->saveJietu && !game->saveJietu->disposed()) {
        rt::CameraRoll roll;
        auto saved = roll.addBitmapData(game->saveJietu->toCodecPixels());
        // A failed write is not reported as saved.
        if (saved.ok()) Account::I().toast(SAVED);
        else rt::ui::Framework::log()->warn("share: the album refused the picture: " + saved.error());
    }
    // The picture is released whether or not it was saved, and only after its pixels were read.
    // Clearing the pointer means another save needs a new picture in saveJietu.
    if (game->saveJietu) game->saveJietu->dispose();
    game->saveJietu = nullptr;
    closeNow();
}

void ShareBox::onComplete(rt::Event&) {
    if (!emptyReward(gold_reward)) {
        manager::aniManager::AniManager::I()->playGoldWithNum(gold_reward.toNumber());
        // Emptied after the animation, so a second completion does not play it again and the next
        // answer can set a new reward.
        gold_reward = rt::Value();
    }
    Account::I().toast(SHARED);
}

void ShareBox::onError(rt::Event&) { Account::I().toast(FAILED); }
void ShareBox::onCancel(rt::Event&) { Account::I().toast(CANCELLED); }

// The box only announces the close, with its skin name as the event's data; whoever listens for
// HIDE_BOX does the removal.
void ShareBox::closeNow() { dispatch(event::MyEvent::HIDE_BOX, rt::Value(std::string(SKIN))); }

} // namespace com::display::ui::box::share
