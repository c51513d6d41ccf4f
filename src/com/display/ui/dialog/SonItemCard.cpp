#include "com/display/ui/dialog/SonItemCard.h"

#include <algorithm>

#include "com/display/ui/dialog/MsgCard.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace com::display::ui::dialog {

RT_DEFINE_CLASS(SonItemCard, "com.display.ui.dialog::SonItemCard", game::ui::test::kapian::sonMsgItemUI)

SonItemCard::SonItemCard(const rt::Value& reply) : reply_(reply) {
    content->setVisible(false);
    nickName->setText(MsgCard::textOf(reply_["NickName"]) + NICK_SUFFIX);
    const auto& field = nickName->textField();
    nickName->setSize(field->textWidth() + 10, field->textHeight() + 10);

    if (MsgCard::isEmoji(reply_)) {
        emoji_ = std::make_shared<rt::ui::Image>(MsgCard::emojiSkin(MsgCard::textOf(reply_["Content"]), FALLBACK_EMOJI));
        addElement(emoji_, content->x(), content->y());
        setHeight(emoji_->y() + emoji_->height() + 5);
    } else {
        content->setText(MsgCard::textOf(reply_["Content"]));
        content->setX(nickName->x() + nickName->width() + 5);
        content->setVisible(true);
        setHeight(std::max(content->height(), HEAD_SIZE));
    }

    avatar_.load(MsgCard::textOf(reply_["Avatar"]), head, HEAD_SIZE, HEAD_SIZE, [](const std::string& error) {
        rt::ui::Framework::log()->debug("SonItemCard: avatar: " + error);
    });
}

SonItemCard::~SonItemCard() = default;

void SonItemCard::clean() {
    reply_ = rt::Value();
    if (emoji_) removeChild(emoji_);
    emoji_.reset();
    avatar_.clean();
}

} // namespace com::display::ui::dialog
