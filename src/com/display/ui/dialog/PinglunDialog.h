#pragma once
// The comment dialog of one drawing, on pinglunDialogUI: at most 30 comments as MsgCards in a
// kinetically scrolled list, a text box that sends a comment or a reply to one entry, and the
// emoji panel. The caller adds it to a container; it loads at once.
//
// Events received: WHICH_ITEM from each entry; SEND_EMOJI_COMPLETE from the emoji panel.
// Event sent: CHANGE_MESSAGE_N on the bus, with the drawing id, after each successful send.
// Requests: comment_get (MESSAGE_ADDRESS) and comment_submit (SUBMIT_ADDRESS) through Tavrin_Load.
//
// Typed text is kept until the server says ok 1: a refused, unanswered or cancelled send puts it
// back. A send that cut the list's load short loads the list after its answer, whatever it says.
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/dialog/EmojiDialog.h"
#include "com/display/ui/dialog/MsgCard.h"
#include "display/FocusEvent.h"
#include "display/MouseEvent.h"
#include "display/Rectangle.h"
#include "display/Sprite.h"
#include "game/ui/test/dialog/pinglunDialogUI.h"
#include "jorvTools/RectangleSprite.h"
#include "net/URLVariables.h"
#include "scroller/ScrollController.h"

namespace com::display::ui::dialog {

class PinglunDialog : public game::ui::test::dialog::pinglunDialogUI {
    RT_CLASS(PinglunDialog)
public:
    static constexpr const char* WHICH_ITEM = MsgCard::WHICH_ITEM;
    static constexpr const char* CHANGE_MESSAGE_N = "CHANGE_MESSAGE_N";
    static constexpr const char* EMPTY_TEXT = "发送的内容不能为空";
    static constexpr const char* REPLY_PREFIX = "回复";
    static constexpr std::uint32_t PROMPT_COLOR = 0x666666;
    static constexpr std::uint32_t TEXT_COLOR = 0x000000;
    static constexpr int MAX_CHARS = 70;
    static constexpr double LOADING_X = 924;
    static constexpr double LOADING_Y = 668;
    static constexpr double EMOJI_X = 496;
    static constexpr double EMOJI_Y = 1143;

    explicit PinglunDialog(int drawingId);
    ~PinglunDialog() override;

    const int drawId;
    int huifuTarget = 1;
    int currReplay = -1;
    std::string currReplayNickName;
    int qiegeMsg = 30;

    // ---- State, for hosts and tests -------------------------------------------------------------
    const rt::Rectangle& listArea() const { return listArea_; }
    const std::shared_ptr<rt::Sprite>& listLayer() const { return listLayer_; }
    const std::shared_ptr<jorvTools::RectangleSprite>& listContainer() const { return listContainer_; }
    const std::vector<std::shared_ptr<MsgCard>>& entries() const { return entries_; }
    const std::shared_ptr<scroller::ScrollController>& scrollController() const { return scroll_; }
    const std::shared_ptr<EmojiDialog>& emojiDialog() const { return emoji_; }
    // The box shows a prompt in grey, not the user's text.
    bool prompting() const { return prompting_; }
    bool listLoading() const { return pending_ == Pending::List; }
    bool sending() const { return pending_ == Pending::Text || pending_ == Pending::Emoji; }
    bool closed() const { return closed_; }
    // The list request's completion (the answer text, or null), public so a host can feed one.
    void onList(const rt::Value& answer);

private:
    enum class Pending { None, List, Text, Emoji };

    void buildList();
    void dropList();
    void loadList();
    void layout();
    void reload();

    void onSend(rt::MouseEvent& event);
    void onSent(const rt::Value& answer);
    void onFocus(rt::FocusEvent& event);
    void onWhichItem(rt::Event& event);
    void onEmojiButton(rt::MouseEvent& event);
    void onEmojiSendStart();
    void onEmojiSent(rt::Event& event);
    void onEmojiFrame(rt::Event& event);
    void onCover(rt::MouseEvent& event);
    void onClose();

    // A new request replaces ours on the shared loader: what it cut short is mended here.
    void takeLoader(Pending next);
    void showPrompt(const std::string& prompt);
    void showText(const std::string& text);
    void putBackUnsent();
    void announce();

    rt::Rectangle listArea_;
    int listIndex_ = 0;
    std::shared_ptr<rt::Sprite> listLayer_;
    std::shared_ptr<jorvTools::RectangleSprite> listContainer_;
    std::vector<std::shared_ptr<MsgCard>> entries_;
    std::shared_ptr<scroller::ScrollController> scroll_;
    std::shared_ptr<EmojiDialog> emoji_;

    Pending pending_ = Pending::None;
    // The list's load was cut short by a send: it loads after that send's answer.
    bool listOwed_ = false;
    bool prompting_ = false;
    bool closed_ = false;
    bool emojiWatch_ = false;
    // The text of the send under way, until its answer says ok 1.
    std::string unsent_;
    // The loader keeps pointers to the fields it posts: they live here.
    rt::URLVariables listVars_;
    rt::URLVariables sendVars_;
};

} // namespace com::display::ui::dialog
