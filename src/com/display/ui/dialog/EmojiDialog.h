#pragma once
// The emoji panel of the comment dialog, on emojiDialogUI: the 27 built-in emoji in a scrolled
// grid; one tap sends the emoji as a comment on the drawing, or as an answer to currReplayID.
// Sends SEND_EMOJI_COMPLETE on itself after a send answered with ok 1.
// Request: comment_submit (SUBMIT_ADDRESS) through Tavrin_Load.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/MouseEvent.h"
#include "display/Rectangle.h"
#include "display/Sprite.h"
#include "game/ui/test/dialog/emojiDialogUI.h"
#include "jorvTools/RectangleSprite.h"
#include "net/URLVariables.h"
#include "scroller/ScrollController.h"
#include "ui/Image.h"

namespace com::display::ui::dialog {

class EmojiDialog : public game::ui::test::dialog::emojiDialogUI {
    RT_CLASS(EmojiDialog)
public:
    static constexpr const char* SEND_EMOJI_COMPLETE = "SEND_EMOJI_COMPLETE";
    static constexpr int EMOJI_COUNT = 27;
    static constexpr double SPACING = 5;

    explicit EmojiDialog(int drawingId);
    ~EmojiDialog() override;

    int huifuTarget = 1;
    int currReplayID = -1;
    // Runs when a send starts (the shared loader drops whatever the host was loading).
    std::function<void()> onSendStart;

    // ---- State, for hosts and tests -------------------------------------------------------------
    int drawingId() const { return drawingId_; }
    const rt::Rectangle& gridArea() const { return gridArea_; }
    const std::shared_ptr<rt::Sprite>& gridLayer() const { return gridLayer_; }
    const std::shared_ptr<jorvTools::RectangleSprite>& gridContainer() const { return gridContainer_; }
    const std::shared_ptr<scroller::ScrollController>& scrollController() const { return scroll_; }
    const std::vector<std::shared_ptr<rt::ui::Image>>& pictures() const { return pictures_; }

private:
    void buildGrid();
    void onTap(rt::MouseEvent& event);
    void send(int emojiId);
    void onAnswer(const rt::Value& answer);
    void clean();

    int drawingId_;
    rt::Rectangle gridArea_{8, 25, 726, 301};
    std::shared_ptr<rt::Sprite> gridLayer_;
    std::shared_ptr<jorvTools::RectangleSprite> gridContainer_;
    std::shared_ptr<scroller::ScrollController> scroll_;
    std::vector<std::shared_ptr<rt::ui::Image>> pictures_;
    // The loader keeps a pointer to the fields it posts: they live here.
    rt::URLVariables submitVars_;
};

} // namespace com::display::ui::dialog
