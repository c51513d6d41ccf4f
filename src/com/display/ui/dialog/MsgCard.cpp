/*
 * Builds one list entry from a comment record in its constructor and lays it out from top to
 * bottom. The content comes first, then the replies frame, then hengxian, because each is placed
 * from the measured height of what stands above it. The avatar picture is asked for last and
 * arrives later by itself. clean() takes out the parts added in code and cancels the avatar.
 */
#include "com/display/ui/dialog/MsgCard.h"

#include "com/display/ui/dialog/EmojiAddress.h"
#include "com/util/GlobalConstants.h"
#include "com/util/TimeUtil.h"

namespace com::display::ui::dialog {

RT_DEFINE_CLASS(MsgCard, "com.display.ui.dialog::MsgCard", game::ui::test::kapian::msgItemUI)

std::string MsgCard::textOf(const rt::Value& field) { return field.isNullish() ? std::string() : field.toString(); }

bool MsgCard::isEmoji(const rt::Value& comment) { return comment["Type"].toNumber() == 2; }

std::string MsgCard::emojiSkin(const std::string& content, int fallbackId) {
    const std::string folder = util::GlobalConstants::SERVER_ROOT + EmojiAddress::FOLDER;
    if (content.rfind(folder, 0) != 0) return EmojiAddress::skinOf(fallbackId);
    auto id = EmojiAddress::idOfAddress(content);
    return id ? EmojiAddress::skinOf(*id) : std::string();
}

MsgCard::MsgCard(const rt::Value& comment) : comment_(comment), id_(comment["Id"].toInt()) {
    content_txt->setSelectable(false);
    content_txt->setMouseEnabled(false);
    content_txt->setMultiline(true);
    nickName->setText(textOf(comment_["NickName"]));
    date_txt->setText(util::TimeUtil::unix2ASDate(comment_["AddTime"].toNumber()));

    if (isEmoji(comment_)) {
        content_txt->setVisible(false);
        emoji_ = std::make_shared<rt::ui::Image>(emojiSkin(textOf(comment_["Content"]), FALLBACK_EMOJI));
        addElement(emoji_, content_txt->x(), content_txt->y());
    } else {
        content_txt->setText(textOf(comment_["Content"]));
    }

    if (!comment_["Reply"].isNullish()) {
        kuang_ = std::make_shared<SonCardKuang>(comment_);
        // Under a text comment the frame hangs from the avatar: with head at y 10 and 80 high it
        // starts at 10 + 80 + 20 = 110.
        const double above = emoji_ ? emoji_->y() + emoji_->height() : head->y() + head->height();
        addElement(kuang_, FRAME_X, above + FRAME_GAP);
    }

    // The entry grows with its frame or emoji, never with its text.
    if (kuang_) {
        hengxian->setY(kuang_->y() + kuang_->height() + GAP);
        setHeight(hengxian->y() + hengxian->height());
    } else if (emoji_) {
        // An emoji at y 60 and 80 high puts hengxian at 166; a text comment without replies keeps
        // the skin's height.
        hengxian->setY(emoji_->y() + emoji_->height() + GAP);
        setHeight(hengxian->y() + hengxian->height());
    }

    huifu_btn->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &MsgCard::onReply));
    avatar_.load(textOf(comment_["Avatar"]), head, head->width(), head->height());
}

MsgCard::~MsgCard() = default;

void MsgCard::onReply(rt::MouseEvent&) {
    rt::Event e(WHICH_ITEM);
    dispatchEvent(e);
}

void MsgCard::clean() {
    huifu_btn->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &MsgCard::onReply));
    if (kuang_) {
        // A copy of the list, so removing lines can't disturb the loop.
        const auto lines = kuang_->lines();
        for (const auto& line : lines)
            if (line->parentPtr() == kuang_.get()) kuang_->removeChild(line);
        removeChild(kuang_);
    }
    kuang_.reset();
    // id_ is kept apart from the record, so id() still answers after clean().
    comment_ = rt::Value();
    if (emoji_) removeChild(emoji_);
    emoji_.reset();
    avatar_.clean();
}

} // namespace com::display::ui::dialog
