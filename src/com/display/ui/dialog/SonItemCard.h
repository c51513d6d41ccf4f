#pragma once
// One reply line under a comment: small avatar, the nickname followed by "// : ", then the text or
// the emoji picture. Built completely from the reply object.
#include <memory>

#include "com/display/ui/dialog/MsgHead.h"
#include "core/Value.h"
#include "game/ui/test/kapian/sonMsgItemUI.h"
#include "ui/Image.h"

namespace com::display::ui::dialog {

class SonItemCard : public game::ui::test::kapian::sonMsgItemUI {
    RT_CLASS(SonItemCard)
public:
    static constexpr const char* NICK_SUFFIX = "// : ";
    static constexpr int FALLBACK_EMOJI = 2;

    explicit SonItemCard(const rt::Value& reply);
    ~SonItemCard() override;

    void clean() override;

    const rt::Value& reply() const { return reply_; }
    // The emoji picture of an emoji reply, or null.
    const std::shared_ptr<rt::ui::Image>& emoji() const { return emoji_; }
    const MsgHead& avatar() const { return avatar_; }

private:
    rt::Value reply_;
    std::shared_ptr<rt::ui::Image> emoji_;
    MsgHead avatar_;
};

} // namespace com::display::ui::dialog
