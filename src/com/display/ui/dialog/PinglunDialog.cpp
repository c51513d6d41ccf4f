/*
 * Shows a drawing's comments in a scrolled list and sends new ones, as text or through an emoji
 * panel. List, text and emoji requests share one loader, so pending_ records whose answer is due
 * and takeLoader() settles what a new request cuts off: a lost list is owed and loaded later, a
 * lost text goes back into the box. A successful send rebuilds the list and announces the change.
 * Replies take the same path, with huifuTarget 2 and currReplay set by the tapped entry. Once
 * closed_ is set, late answers and taps are ignored.
 */
#include "com/display/ui/dialog/PinglunDialog.h"

#include <algorithm>
#include <optional>

#include "com/display/ui/Account.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/manager/AniEffectManager.h"
#include "com/util/GlobalConstants.h"
#include "core/Json.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace com::display::ui::dialog {

RT_DEFINE_CLASS(PinglunDialog, "com.display.ui.dialog::PinglunDialog", game::ui::test::dialog::pinglunDialogUI)

using tavrin::framework::manager::Tavrin_Load;

namespace {

// The answer as a record, or nothing when it is missing or does not decode to one.
std::optional<rt::Value> decoded(const rt::Value& answer) {
    if (!answer.isString()) return std::nullopt;
    auto parsed = rt::json::parse(answer.asString());
    if (!parsed.ok || !parsed.value.isRecord()) return std::nullopt;
    return parsed.value;
}

bool isOk(const std::optional<rt::Value>& answer) {
    if (!answer) return false;
    rt::Value ok = (*answer)["ok"];
    // The text "1" does not count as success, only the number.
    return ok.isNumber() && ok.asNumber() == 1;
}

void toastMessage(const std::optional<rt::Value>& answer) {
    if (!answer) return;
    std::string message = MsgCard::textOf((*answer)["message"]);
    // Shown for failures as well as successes; a blank message shows no toast.
    if (!message.empty()) Account::I().toast(message);
}

} // namespace

PinglunDialog::PinglunDialog(int drawingId) : drawId(drawingId) {
    listArea_ = rt::Rectangle(di->x(), di->y(), di->width(), di->height());
    // Kept so that a rebuilt list returns to the same depth, under the emoji panel, which is added
    // on top.
    listIndex_ = getChildIndex(di);
    removeChild(di);
    di.reset();
    buildList();

    mengceng->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &PinglunDialog::onCover));
    sendBtn->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &PinglunDialog::onSend));
    emojiBtn->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &PinglunDialog::onEmojiButton));
    text->textField()->addEventListener(rt::FocusEvent::FOCUS_IN, rt::Listener(this, &PinglunDialog::onFocus));
    setCloseHandler([this](const std::string&) { onClose(); });
    loadList();
}

PinglunDialog::~PinglunDialog() = default;

// ---- the list ---------------------------------------------------------------------------------

void PinglunDialog::buildList() {
    scroll_ = std::make_shared<scroller::ScrollController>();
    scroll_->horizontalScrollingEnabled = false;
    scroll_->verticalScrollingEnabled = true;
    listContainer_ = std::make_shared<jorvTools::RectangleSprite>(0x440000, int(listArea_.x), int(listArea_.y),
                                                                  int(listArea_.width), int(listArea_.height), 0);
    // min() keeps the index valid if the dialog has fewer children than when it was read.
    addChildAt(listContainer_, std::min(listIndex_, numChildren()));
    listLayer_ = std::make_shared<rt::Sprite>();
    listContainer_->addChild(listLayer_);
    scroll_->addScrollControll(listLayer_, listContainer_, rt::Rectangle(0, 0, listArea_.width, listArea_.height),
                               rt::Rectangle(0, 0, listLayer_->width(), listLayer_->height()), 1);
}

void PinglunDialog::dropList() {
    if (scroll_) scroll_->removeScrollControll();
    scroll_.reset();
    for (auto& entry : entries_) {
        entry->removeEventListener(WHICH_ITEM, rt::Listener(this, &PinglunDialog::onWhichItem));
        if (listLayer_ && entry->parentPtr() == listLayer_.get()) listLayer_->removeChild(entry);
    }
    entries_.clear();
    if (listContainer_ && listContainer_->parentPtr() == this) removeChild(listContainer_);
    listContainer_.reset();
    listLayer_.reset();
}

void PinglunDialog::loadList() {
    // The order matters: takeLoader() stops the animation and marks the list as owed when it cuts
    // off an earlier list request, so the flag is cleared and the animation started only after it.
    takeLoader(Pending::List);
    listOwed_ = false;
    manager::AniEffectManager::I()->playLoading(LOADING_X, LOADING_Y);
    listVars_ = rt::URLVariables();
    // The callback holds a bare this, so the token is tested before anything is touched; closed_
    // covers a dialog that is closed but still held.
    std::weak_ptr<void> life = lifeToken();
    Tavrin_Load::I().load(util::GlobalConstants::MESSAGE_ADDRESS + std::to_string(drawId), nullptr, &listVars_,
                          [this, life](const rt::Value& answer) {
                              if (!life.expired()) onList(answer);
                          });
}

void PinglunDialog::onList(const rt::Value& answer) {
    if (closed_ || pending_ != Pending::List) return;
    // Settled before the answer is judged, so a failed load does not leave the animation running
    // or the loader marked as ours.
    pending_ = Pending::None;
    manager::AniEffectManager::I()->stopLoading();
    auto record = decoded(answer);
    if (!isOk(record)) return;
    rt::Value data = (*record)["data"];
    if (!data.isArray()) return;
    const auto comments = data.asArray();
    // At most qiegeMsg entries from the front: 50 comments with a limit of 20 show 20. A negative
    // limit becomes 0 first, as it would turn into a huge number in size_t.
    const std::size_t shown = std::min<std::size_t>(comments.size(), std::size_t(std::max(qiegeMsg, 0)));
    for (std::size_t i = 0; i < shown; ++i) {
        auto entry = std::make_shared<MsgCard>(comments.get(i));
        entry->addEventListener(WHICH_ITEM, rt::Listener(this, &PinglunDialog::onWhichItem));
        listLayer_->addChild(entry);
        entries_.push_back(entry);
    }
    layout();
}

void PinglunDialog::layout() {
    if (entries_.empty()) return;
    double y = 0;
    for (auto& entry : entries_) {
        // Entries 120 and 166 high lie at 0 and 120, and the content ends at 286.
        entry->setY(y);
        y += entry->height();
    }
    scroll_->setContentRect(rt::Rectangle(0, 0, listLayer_->width(), y));
}

void PinglunDialog::reload() {
    // Takes back a reply prompt but leaves text the user has typed.
    if (prompting_) showText("");
    dropList();
    buildList();
    loadList();
}

// ---- the shared loader ------------------------------------------------------------------------

void PinglunDialog::takeLoader(Pending next) {
    // The running request of ours never answers once the next one goes out.
    switch (pending_) {
    case Pending::List:
        manager::AniEffectManager::I()->stopLoading();
        // The list is not asked for again here: if the request that cuts it off fails, its end
        // loads the list, and a success reloads it anyway.
        listOwed_ = true;
        break;
    case Pending::Text:
        putBackUnsent();
        break;
    case Pending::Emoji:
    case Pending::None:
        break;
    }
    pending_ = next;
}

// ---- the text box -----------------------------------------------------------------------------

void PinglunDialog::showPrompt(const std::string& prompt) {
    text->setText(prompt);
    text->setColor(PROMPT_COLOR);
    // Marks the box's content as ours, so that onSend() refuses it and focus clears it.
    prompting_ = true;
}

void PinglunDialog::showText(const std::string& value) {
    text->setText(value);
    text->setColor(TEXT_COLOR);
    prompting_ = false;
}

void PinglunDialog::putBackUnsent() {
    if (unsent_.empty()) return;
    // What the user typed since the send stays; an empty or prompting box gets the text back.
    if (prompting_ || text->text().empty()) showText(unsent_);
    // Cleared even when not shown, so an old text can't come back later.
    unsent_.clear();
}

void PinglunDialog::onFocus(rt::FocusEvent&) {
    if (prompting_) showText("");
}

void PinglunDialog::onSend(rt::MouseEvent&) {
    if (closed_) return;
    if (prompting_) {
        Account::I().toast(EMPTY_TEXT);
        return;
    }
    std::string typed = text->text();
    showText("");
    // An empty box sends nothing and says nothing; the toast is for the prompt.
    if (typed.empty()) return;
    // Runs after the box is emptied and before unsent_ is set: if "A" is still unanswered when "B"
    // is sent, "A" returns to the box and "B" becomes the unsent text. Were unsent_ set earlier,
    // "B" would be put back and "A" lost.
    takeLoader(Pending::Text);
    unsent_ = typed;
    sendVars_ = rt::URLVariables();
    sendVars_.set("drawingId", std::to_string(drawId));
    sendVars_.set("type", "1");
    sendVars_.set("content", typed);
    // Focus clears the reply prompt but not the target, so what is typed next still answers
    // currReplay.
    if (huifuTarget == 2) sendVars_.set("replyId", std::to_string(currReplay));
    std::weak_ptr<void> life = lifeToken();
    Tavrin_Load::I().load(util::GlobalConstants::SUBMIT_ADDRESS, nullptr, &sendVars_, [this, life](const rt::Value& answer) {
        if (!life.expired()) onSent(answer);
    });
}

void PinglunDialog::onSent(const rt::Value& answer) {
    if (closed_ || pending_ != Pending::Text) return;
    pending_ = Pending::None;
    auto record = decoded(answer);
    toastMessage(record);
    if (isOk(record)) {
        unsent_.clear();
        huifuTarget = 1;
        reload();
        announce();
        return;
    }
    // huifuTarget is left alone, so a retry goes to the same place.
    putBackUnsent();
    if (listOwed_) loadList();
}

void PinglunDialog::announce() {
    // Carries drawId, so listeners can tell whose comments changed.
    event::MyEvent e(CHANGE_MESSAGE_N, drawId);
    event::MyEventDispatcher::I()->dispatchEvent(e);
}

// ---- replies ----------------------------------------------------------------------------------

void PinglunDialog::onWhichItem(rt::Event& event) {
    auto* entry = dynamic_cast<MsgCard*>(event.targetPtr());
    if (!entry || closed_) return;
    // The panel gets its target when the button is pressed, so one left open would still hold the
    // old target.
    if (emoji_) emoji_->setVisible(false);
    currReplay = entry->id();
    huifuTarget = 2;
    currReplayNickName = REPLY_PREFIX + entry->nickName->text() + ":";
    showPrompt(currReplayNickName);
}

// ---- the emoji panel --------------------------------------------------------------------------

void PinglunDialog::onEmojiButton(rt::MouseEvent&) {
    if (closed_) return;
    if (!emoji_) {
        emoji_ = std::make_shared<EmojiDialog>(drawId);
        emoji_->setX(EMOJI_X);
        emoji_->setY(EMOJI_Y);
        emoji_->setVisible(false);
        addChild(emoji_);
        emoji_->addEventListener(EmojiDialog::SEND_EMOJI_COMPLETE, rt::Listener(this, &PinglunDialog::onEmojiSent));
        std::weak_ptr<void> life = lifeToken();
        emoji_->onSendStart = [this, life] {
            if (!life.expired()) onEmojiSendStart();
        };
    }
    // Copied at each press, because the panel posts with its own fields.
    emoji_->huifuTarget = huifuTarget;
    emoji_->currReplayID = currReplay;
    emoji_->setVisible(!emoji_->visible());
}

void PinglunDialog::onEmojiSendStart() {
    if (closed_) return;
    takeLoader(Pending::Emoji);
    // The panel tells only of a success: the end of the request is watched for the rest.
    if (!emojiWatch_) addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &PinglunDialog::onEmojiFrame));
    emojiWatch_ = true;
}

void PinglunDialog::onEmojiFrame(rt::Event&) {
    // Waits while our emoji request runs. The panel starts its load in the same tap as
    // onSendStart, so the request is already out when the first frame comes.
    if (pending_ == Pending::Emoji && Tavrin_Load::I().isLoading()) return;
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &PinglunDialog::onEmojiFrame));
    emojiWatch_ = false;
    // If pending_ is still Emoji here, the request ended without a success.
    if (pending_ != Pending::Emoji || closed_) return;
    pending_ = Pending::None;
    if (listOwed_) loadList();
}

void PinglunDialog::onEmojiSent(rt::Event&) {
    if (closed_) return;
    if (pending_ == Pending::Emoji) pending_ = Pending::None;
    huifuTarget = 1;
    if (emoji_) emoji_->huifuTarget = 1;
    reload();
    announce();
}

// ---- closing ----------------------------------------------------------------------------------

void PinglunDialog::onCover(rt::MouseEvent&) { close(CLOSE); }

void PinglunDialog::onClose() {
    if (closed_) return;
    // Set before the teardown, so anything the steps below set off returns at once.
    closed_ = true;
    setCloseHandler({});
    mengceng->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &PinglunDialog::onCover));
    sendBtn->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &PinglunDialog::onSend));
    emojiBtn->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &PinglunDialog::onEmojiButton));
    text->textField()->removeEventListener(rt::FocusEvent::FOCUS_IN, rt::Listener(this, &PinglunDialog::onFocus));
    if (emojiWatch_) removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &PinglunDialog::onEmojiFrame));
    emojiWatch_ = false;
    if (pending_ == Pending::List) manager::AniEffectManager::I()->stopLoading();
    // The loader is shared, so it is stopped only when the request is ours.
    if (pending_ != Pending::None) Tavrin_Load::I().tryToCloseLoad();
    pending_ = Pending::None;
    if (emoji_) {
        emoji_->removeEventListener(EmojiDialog::SEND_EMOJI_COMPLETE, rt::Listener(this, &PinglunDialog::onEmojiSent));
        emoji_->onSendStart = {};
        emoji_->close("cleanEmojiDialog");
    }
    dropList();
}

} // namespace com::display::ui::dialog
