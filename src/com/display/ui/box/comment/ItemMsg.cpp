/*
 * Builds one line as either wrapped text or a downloaded picture, depending on whether the content
 * is a known emoji address. Both paths end in report, which runs the owner's callback at most
 * once. The text path gets there inside the constructor and the picture path from a loader event,
 * so an owner that counts lines must set its counter before creating them.
 */
#include "com/display/ui/box/comment/ItemMsg.h"

#include "com/display/ui/dialog/EmojiAddress.h"
#include "jorvTools/debug/DebugText.h"
#include "net/Events.h"
#include "net/URLRequest.h"
#include "ui/Skins.h"

namespace com::display::ui::box::comment {

RT_DEFINE_CLASS(ItemMsg, "com.display.ui.box.comment::ItemMsg", rt::Sprite)

bool ItemMsg::isEmojiPicture(const std::string& content) {
    return dialog::EmojiAddress::idOfAddress(content).has_value();
}

ItemMsg::ItemMsg(const std::string& text, bool reply, Ready ready)
    : isBo(reply), content(text), holder_(std::make_shared<rt::Sprite>()), onReady_(std::move(ready)) {
    addChild(holder_);
    if (isBo) {
        marker_ = rt::ui::Skins::create(MARKER);
        if (marker_) holder_->addChild(marker_);
    }
    if (isEmojiPicture(content))
        loadEmoji();
    else
        loadTXT();
}

ItemMsg::~ItemMsg() { detach(); }

// With a marker 40 wide the content starts at 45; a reply whose marker could not be created starts
// at 0, like a plain line.
double ItemMsg::contentX() const { return isBo && marker_ ? marker_->width() + MARKER_GAP : 0; }

void ItemMsg::loadTXT() {
    text_ = std::make_shared<rt::TextField>();
    text_->setWidth(TEXT_WIDTH);
    text_->setSelectable(false);
    text_->setMultiline(true);
    text_->setWordWrap(true);
    rt::TextFormat format;
    format.color = TEXT_COLOR;
    format.size = TEXT_SIZE;
    text_->setDefaultTextFormat(format);
    text_->setText(content);
    text_->setX(contentX());
    holder_->addChild(text_);
    report();
}

void ItemMsg::loadEmoji() {
    loader_ = std::make_shared<rt::Loader>();
    const auto& info = loader_->contentLoaderInfo();
    info->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &ItemMsg::onLoaded));
    info->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &ItemMsg::onFailed));
    loader_->load(rt::URLRequest(content));
}

void ItemMsg::detach() {
    // A text has no loader, so there is nothing to undo. Otherwise the listeners come off before
    // the close, and a stopped load cannot call back into this line.
    if (!loader_) return;
    const auto& info = loader_->contentLoaderInfo();
    info->removeEventListener(rt::Event::COMPLETE, rt::Listener(this, &ItemMsg::onLoaded));
    info->removeEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &ItemMsg::onFailed));
    if (loader_->loading()) loader_->close();
}

void ItemMsg::cancel() {
    detach();
    onReady_ = {};
}

void ItemMsg::onLoaded(rt::Event&) {
    auto bitmap = loader_->bitmap();
    detach();
    // A load without a bitmap still falls through to report, or the owner's count would never run
    // down.
    if (bitmap && bitmap->bitmapData()) {
        picture_ = std::make_shared<rt::Bitmap>(bitmap->bitmapData());
        picture_->setX(contentX());
        holder_->addChild(picture_);
    }
    report();
}

void ItemMsg::onFailed(rt::Event&) {
    detach();
    jorvTools::debug::DebugText::I().print(EMOJI_ERROR);
    // Reported all the same, so that the box lays out without the picture.
    report();
}

void ItemMsg::report() {
    if (ready_) return;
    ready_ = true;
    // Moved to a local first, so the callback stays alive while it runs even if it cancels this
    // line.
    if (auto ready = std::move(onReady_)) ready();
}

} // namespace com::display::ui::box::comment
