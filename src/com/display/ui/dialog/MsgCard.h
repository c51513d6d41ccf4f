#pragma once
// One comment in the comment dialog's list: avatar, nickname, date, the text or emoji picture, a
// reply button, and the frame of its replies when it has any. Built completely from the comment;
// its height is what the list stacks it by.
//
// Event sent: WHICH_ITEM on the entry itself (no bubbling, not on the bus) when its reply button
// is tapped; the dialog reads id() and nickName.
#include <memory>
#include <string>

#include "com/display/ui/dialog/MsgHead.h"
#include "com/display/ui/dialog/SonCardKuang.h"
#include "core/Value.h"
#include "display/MouseEvent.h"
#include "game/ui/test/kapian/msgItemUI.h"
#include "ui/Image.h"

namespace com::display::ui::dialog {

class MsgCard : public game::ui::test::kapian::msgItemUI {
    RT_CLASS(MsgCard)
public:
    static constexpr const char* WHICH_ITEM = "WHICH_ITEM";
    static constexpr int FALLBACK_EMOJI = 1;
    static constexpr double GAP = 26;
    static constexpr double FRAME_X = 30;
    static constexpr double FRAME_GAP = 20;

    explicit MsgCard(const rt::Value& comment);
    ~MsgCard() override;

    int id() const { return id_; }
    const rt::Value& comment() const { return comment_; }
    // The replies frame, or null when the comment has no Reply.
    const std::shared_ptr<SonCardKuang>& kuang() const { return kuang_; }
    // The emoji picture of an emoji comment, or null.
    const std::shared_ptr<rt::ui::Image>& emoji() const { return emoji_; }
    const MsgHead& avatar() const { return avatar_; }

    void clean() override;

    // Shared with the reply lines: a stored emoji content to its skin picture. Inside the emoji
    // folder: "png.biaoqing." + id, or "" (an empty picture) when no id follows; elsewhere the
    // fallback emoji.
    static std::string emojiSkin(const std::string& content, int fallbackId);
    static bool isEmoji(const rt::Value& comment);
    // A field as text; "" for a missing one.
    static std::string textOf(const rt::Value& field);

private:
    void onReply(rt::MouseEvent& event);

    rt::Value comment_;
    int id_ = 0;
    std::shared_ptr<SonCardKuang> kuang_;
    std::shared_ptr<rt::ui::Image> emoji_;
    MsgHead avatar_;
};

} // namespace com::display::ui::dialog
