#pragma once
// The older comment box of one drawing. Skin: ui_comment; rows on ui_messageItem.
//
// Skin parts: _X (close), _wb (the input), _wb_di (the reply prefix over it), _refresh (frame 2
// after an answer without comments: a tap queries again), biaoqing (the emoji panel's toggle,
// grey while the panel shows), send, biaoqingku (the emoji panel).
// Bus: sends HIDE_BOX when closed; listens on BiaoqingManager for EMOJI_COMPLETE.
// Requests, its own, without the common fields: comment_get (MESSAGE_ADDRESS + Id) and
// comment_submit (SUBMIT_ADDRESS).
//
// The rows of one answer are laid out once every line has reported ready; a pending counter of
// each build counts them. After a send the rows are built again from the fresh answer, so every
// comment keeps its own author.
#include <memory>
#include <string>
#include <vector>

#include "com/display/ui/box/BoxSubLevel.h"
#include "com/display/ui/box/comment/ItemMsg.h"
#include "com/display/ui/box/comment/MessageRow.h"
#include "com/util/ContentScroll.h"
#include "display/MovieClip.h"
#include "display/TextField.h"
#include "net/Loader.h"
#include "net/URLLoader.h"
#include "talb/myTools/ui/TouchScreenButton.h"

namespace com::display::ui::box::comment {

class BoxComment : public box::BoxSubLevel {
    RT_CLASS(BoxComment)
public:
    static constexpr const char* SKIN = "ui_comment";
    static constexpr const char* EMPTY_TEXT = "内容是空的";
    static constexpr const char* SEND_FAILED = "评论失败!";
    static constexpr const char* AVATAR_FAILED = "加载错误，停止后续加载";
    static constexpr const char* LOADING_CLIP = "jiazaizhong";
    static constexpr const char* ROOT = "root";
    static constexpr const char* SON = "son";
    static constexpr int MAX_ROWS = 20;
    static constexpr double ROW_GAP = 10;

    explicit BoxComment(const rt::ui::Skin& skin = SKIN);
    ~BoxComment() override;

    using Button = talb::myTools::ui::TouchScreenButton;
    std::shared_ptr<Button> _X;
    std::shared_ptr<rt::TextField> _wb;
    std::shared_ptr<rt::TextField> _wb_di;
    std::shared_ptr<rt::MovieClip> _refresh;
    std::shared_ptr<Button> biaoqing;
    std::shared_ptr<Button> send;
    std::shared_ptr<rt::MovieClip> biaoqingku;

    // Lines of the current build still to report ready.
    int count = 0;
    std::vector<std::shared_ptr<MessageRow>> messageList;
    std::string _type = ROOT;
    int currReplyID = -1;

    void initFun() override;
    void destory() override;

    // ---- State, for hosts and tests -------------------------------------------------------------
    const std::shared_ptr<util::ContentScroll>& list() const { return list_; }
    const std::shared_ptr<rt::Sprite>& rows() const { return rows_; }
    const std::shared_ptr<rt::DisplayObject>& loadingClip() const { return loading_; }
    const std::shared_ptr<util::ContentScroll>& emojiScroll() const { return emojiScroll_; }
    const rt::Array& comments() const { return comments_; }
    std::shared_ptr<MessageRow> repliedRow() const { return replied_; }
    bool emojiMode() const { return emojiMode_; }
    bool checking() const { return checking_; }
    bool querying() const { return query_ && query_->loading(); }
    bool submitting() const { return submit_ && submit_->loading(); }
    bool loadingAvatars() const { return avatar_ && avatar_->loading(); }
    bool panelShown() const { return biaoqingku && biaoqingku->visible(); }
    // Builds the rows of an answer's comments; public so a host can feed an answer.
    void messageResult(const rt::Array& data);

private:
    void queryData();
    void onQueryAnswer(rt::Event& event);
    void onQueryFailed(rt::Event& event);
    void clearRows();
    void lineReady(int build);
    void startCheck();
    void jc(rt::Event& event);
    void jiaozhengXY();
    void hideLoading();

    void loadAllHead();
    void loadNextHead();
    void onHead(rt::Event& event);
    void onHeadFailed(rt::Event& event);
    void stopHeads();

    void onRowTap(rt::Event& event);
    void onInputTap(rt::Event& event);
    void onBiaoqing(rt::Event& event);
    void showPanel(bool show);
    void onEmojiReady(rt::Event& event);
    void onEmojiTap(rt::Event& event);

    void onSend(rt::Event& event);
    void sendHandler();
    void onSubmitAnswer(rt::Event& event);
    void onSubmitFailed(rt::Event& event);
    void submitFailed();

    void onRefresh(rt::Event& event);
    void X_Handler(rt::Event& event);
    void reset();

    std::shared_ptr<util::ContentScroll> list_;
    std::shared_ptr<rt::Sprite> rows_;
    std::shared_ptr<rt::DisplayObject> loading_;
    std::shared_ptr<util::ContentScroll> emojiScroll_;
    std::vector<std::shared_ptr<rt::DisplayObject>> emojiCells_;

    rt::Array comments_;
    // Each comment with replies and the index of its row.
    std::vector<std::pair<rt::Value, int>> withReplies_;
    std::shared_ptr<MessageRow> replied_;
    bool emojiMode_ = false;
    int emojiId_ = 0;
    // The text of the send under way, put back unless the server says ok 1.
    std::string unsent_;
    // Counts builds: a line of an earlier build reports to nobody.
    int build_ = 0;
    bool checking_ = false;
    bool requery_ = false;

    std::shared_ptr<rt::URLLoader> query_;
    std::shared_ptr<rt::URLLoader> submit_;
    // The avatar pass: rows still to load, the running download.
    std::vector<std::shared_ptr<MessageRow>> headQueue_;
    std::shared_ptr<MessageRow> headRow_;
    std::shared_ptr<rt::Loader> avatar_;
    std::shared_ptr<rt::Loader> spentAvatar_;
};

} // namespace com::display::ui::box::comment
