/*
 * Shows the comments on one drawing as a scrolling list and posts new comments, emoji and replies.
 * initFun starts queryData; its answer goes to messageResult, which builds rows whose lines report
 * back through lineReady, and jc waits for the last of them before it lays out the rows and starts
 * the avatars. sendHandler posts through a second loader, and a successful answer queries the list
 * again. _type and currReplyID decide whether a post is a reply. reset stops whatever is running
 * and is shared by closing and destory.
 */
#include "com/display/ui/box/comment/BoxComment.h"

#include <algorithm>
#include <optional>

#include "com/display/ui/Account.h"
#include "com/display/ui/box/comment/BiaoqingManager.h"
#include "com/display/ui/base/CSprite.h"
#include "com/display/ui/dialog/EmojiAddress.h"
#include "com/event/MyEvent.h"
#include "com/util/GlobalConstants.h"
#include "com/util/LangUtil.h"
#include "com/vo/GameVO.h"
#include "core/Json.h"
#include "display/MouseEvent.h"
#include "jorvTools/debug/DebugText.h"
#include "jorvTools/display_obj_gray.h"
#include "net/Events.h"
#include "net/URLRequest.h"
#include "net/URLVariables.h"
#include "talb/myTools/util/UIUtil.h"
#include "ui/Skins.h"

namespace com::display::ui::box::comment {

RT_DEFINE_CLASS(BoxComment, "com.display.ui.box.comment::BoxComment", box::BoxSubLevel)
COM_DEFINE_SKINNED(BoxComment)

using talb::myTools::util::UIUtil;
using util::GlobalConstants;

namespace {

constexpr double LIST_W = 1052, LIST_H = 600, LIST_Y = 115.75;

std::string textOf(const rt::Value& v) { return v.isNullish() ? std::string() : v.toString(); }

// The answer as a record; nothing when it does not decode to one.
std::optional<rt::Value> decoded(const std::string& text) {
    // Valid JSON that is a bare number or an array is turned away as well, so callers can look
    // fields up by name.
    auto parsed = rt::json::parse(text);
    if (!parsed.ok || !parsed.value.isRecord()) return std::nullopt;
    return parsed.value;
}

// True only for the number 1; the string "1", a missing ok or an answer that did not decode gives
// false.
bool okIsOne(const std::optional<rt::Value>& answer) {
    if (!answer) return false;
    rt::Value ok = (*answer)["ok"];
    return ok.isNumber() && ok.asNumber() == 1;
}

// Switching off clears the object's whole filter list, including filters set elsewhere.
void grey(const std::shared_ptr<rt::DisplayObject>& object, bool on) {
    if (!object) return;
    if (on)
        jorvTools::display_obj_gray().applyGray(object);
    else
        object->setFilters({});
}

} // namespace

BoxComment::BoxComment(const rt::ui::Skin& skin) : BoxSubLevel(skin) {
    bind({{"_X", _X}, {"_wb", _wb}, {"_wb_di", _wb_di}, {"_refresh", _refresh}, {"biaoqing", biaoqing},
          {"send", send}, {"biaoqingku", biaoqingku}});
    // tap and targets are matched by index, and destory repeats both arrays to take the listeners
    // off. A new button has to be added at the same position in all four, with the loop bounds
    // raised.
    const rt::Listener tap[] = {rt::Listener(this, &BoxComment::X_Handler), rt::Listener(this, &BoxComment::onSend),
                                rt::Listener(this, &BoxComment::onBiaoqing), rt::Listener(this, &BoxComment::onRefresh)};
    const std::shared_ptr<rt::DisplayObject> targets[] = {_X, send, biaoqing, _refresh};
    for (int i = 0; i < 4; ++i)
        if (targets[i]) targets[i]->addEventListener(rt::MouseEvent::CLICK, tap[i]);
    if (_wb) {
        _wb->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxComment::onInputTap));
        _wb->setText("");
        _wb->setType(rt::TextFieldType::INPUT);
    }
    if (_wb_di) {
        _wb_di->setText("@");
        _wb_di->setMouseEnabled(false);
        _wb_di->setVisible(false);
    }
    if (_refresh) _refresh->gotoAndStop(1);
    if (biaoqingku) biaoqingku->setVisible(false);

    list_ = std::make_shared<util::ContentScroll>(LIST_W, LIST_H);
    list_->setY(LIST_Y);
    list_->initMain(20, 0);
    // Under the refresh control and the emoji panel, which lie over the list.
    auto content = contentAs<rt::DisplayObjectContainer>();
    // Stays -1 when there is no content, no refresh control, or the control is not a direct child
    // of the content; the list is then simply added last. With the control at index 3, the list
    // takes 3 and the control moves up to 4.
    const int under = content && _refresh && _refresh->parentPtr() == content.get() ? content->getChildIndex(_refresh) : -1;
    if (under >= 0)
        content->addChildAt(list_, under);
    else
        addChild(list_);
    // Rows go into a sprite of their own, so clearRows can empty it without touching anything else
    // in the scroll container.
    rows_ = std::make_shared<rt::Sprite>();
    list_->draggableContainer()->addChild(rows_);
    loading_ = rt::ui::Skins::create(LOADING_CLIP);

    // Both loaders are made once and used again for each request, so their listeners are added
    // here and not per request.
    query_ = std::make_shared<rt::URLLoader>();
    query_->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &BoxComment::onQueryAnswer));
    query_->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &BoxComment::onQueryFailed));
    query_->addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR, rt::Listener(this, &BoxComment::onQueryFailed));
    submit_ = std::make_shared<rt::URLLoader>();
    submit_->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &BoxComment::onSubmitAnswer));
    submit_->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &BoxComment::onSubmitFailed));
    submit_->addEventListener(rt::SecurityErrorEvent::SECURITY_ERROR, rt::Listener(this, &BoxComment::onSubmitFailed));

    // Registered before loadID starts the pass, so that its completion cannot be missed.
    BiaoqingManager::I().addEventListener(event::MyEvent::EMOJI_COMPLETE, rt::Listener(this, &BoxComment::onEmojiReady));
    BiaoqingManager::I().loadID(GlobalConstants::FACE_ADDRESS_ZIP);
}

// A later box at the same address would otherwise count as this listener, already there.
BoxComment::~BoxComment() {
    BiaoqingManager::I().removeEventListener(event::MyEvent::EMOJI_COMPLETE, rt::Listener(this, &BoxComment::onEmojiReady));
}

void BoxComment::initFun() {
    // The flag makes repeated calls harmless while the box is open; reset clears it, so the next
    // opening queries again.
    if (ui) return;
    ui = true;
    withReplies_.clear();
    showPanel(false);
    if (_refresh) _refresh->gotoAndStop(1);
    queryData();
}

void BoxComment::destory() {
    if (destoryed()) return;
    const rt::Listener tap[] = {rt::Listener(this, &BoxComment::X_Handler), rt::Listener(this, &BoxComment::onSend),
                                rt::Listener(this, &BoxComment::onBiaoqing), rt::Listener(this, &BoxComment::onRefresh)};
    const std::shared_ptr<rt::DisplayObject> targets[] = {_X, send, biaoqing, _refresh};
    for (int i = 0; i < 4; ++i)
        if (targets[i]) targets[i]->removeEventListener(rt::MouseEvent::CLICK, tap[i]);
    // Run before the base teardown, while the rows, loaders and text fields it works on are still
    // there.
    reset();
    BiaoqingManager::I().removeEventListener(event::MyEvent::EMOJI_COMPLETE, rt::Listener(this, &BoxComment::onEmojiReady));
    BoxSubLevel::destory();
}

// ---- the query --------------------------------------------------------------------------------

void BoxComment::queryData() {
    // Both answer handlers call the matching UIUtil::open.
    UIUtil::close(sharedAs<BoxComment>());
    // Hidden until jc has laid the new rows out, so half-built rows are not seen.
    list_->setVisible(false);
    // A clip that is still showing from an earlier query is left where it is. For a box 1000 wide
    // and a clip 100 wide, x becomes 500 - 50 = 450.
    if (loading_ && !loading_->parentPtr()) {
        loading_->setX(width() / 2 - loading_->width() / 2);
        loading_->setY(height() / 2 - 200);
        addChild(loading_);
    }
    rt::URLRequest request(GlobalConstants::MESSAGE_ADDRESS + std::to_string(data()["Id"].toInt()));
    request.method = rt::URLRequestMethod::POST;
    query_->load(request);
}

void BoxComment::onQueryAnswer(rt::Event&) {
    UIUtil::open(sharedAs<BoxComment>());
    // Taken and cleared at once, so the mark set by a successful post counts for this one answer,
    // also when the answer turns out unusable.
    const bool afterSend = requery_;
    requery_ = false;
    // The next post is a top-level comment again; currReplyID may keep its old value, as
    // sendHandler looks at it only with SON.
    _type = ROOT;
    auto answer = decoded(query_->text());
    rt::Value data = answer ? (*answer)["data"] : rt::Value();
    if (!okIsOne(answer) || !data.isArray()) {
        // An answer that does not decode is one without comments: the refresh control asks again.
        hideLoading();
        // Frame 2 is the state in which onRefresh accepts a click. The list stays hidden.
        if (_refresh) _refresh->gotoAndStop(2);
        return;
    }
    if (afterSend) replied_.reset();
    messageResult(data.asArray());
}

// A failed query closes the box through X_Handler. The shared tiping flag keeps the toast from
// being shown again while it is set.
void BoxComment::onQueryFailed(rt::Event& event) {
    requery_ = false;
    UIUtil::open(sharedAs<BoxComment>());
    auto game = vo::GameVO::I();
    if (!game->tiping) {
        game->tiping = true;
        Account::I().toast(util::LangUtil::I()->TIPS_NOT_CONNECT);
    }
    X_Handler(event);
}

// ---- building and laying out the rows ---------------------------------------------------------

void BoxComment::clearRows() {
    // Goes first, because the avatar queue holds rows that are about to be dropped.
    stopHeads();
    for (auto& row : messageList) {
        row->cancelLines();
        row->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxComment::onRowTap));
    }
    messageList.clear();
    rows_->removeChildren();
    comments_ = rt::Array();
    withReplies_.clear();
    if (checking_) removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &BoxComment::jc));
    checking_ = false;
    count = 0;
    // Lines of the old rows may still report ready later. They carry the old number, and lineReady
    // ignores them, so they cannot lower the count of the new rows.
    ++build_;
}

// Replaces the rows with those of a new answer, at most MAX_ROWS of them, and leaves layout to jc.
// An empty array gives a count of 0, so jc shows an empty list on its next run.
void BoxComment::messageResult(const rt::Array& data) {
    clearRows();
    comments_ = data.slice(0, MAX_ROWS);
    const int build = build_;
    // The total is complete before the first line is made, because a line may report ready at
    // once. Three comments, one of them with two replies, give 3 + 2 = 5.
    for (const rt::Value& comment : comments_) {
        rt::Value replies = comment["Reply"];
        count += 1 + (replies.isArray() ? int(replies.asArray().size()) : 0);
    }
    for (const rt::Value& comment : comments_) {
        auto row = rt::ui::build<MessageRow>();
        row->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxComment::onRowTap));
        row->fill(comment);
        messageList.push_back(row);
        rows_->addChild(row);
    }
    // Holds only a weak reference to the box, so a line that becomes ready after the box is gone
    // does nothing and does not keep it alive.
    auto ready = [this, build, life = std::weak_ptr<void>(lifeToken())] {
        if (!life.expired()) lineReady(build);
    };
    // The comments' own texts come before any reply, so the first line of each row is the comment
    // itself.
    for (std::size_t i = 0; i < messageList.size(); ++i)
        messageList[i]->addLine(std::make_shared<ItemMsg>(textOf(comments_.get(i)["Content"]), false, ready));
    for (std::size_t i = 0; i < messageList.size(); ++i) {
        rt::Value replies = comments_.get(i)["Reply"];
        if (!replies.isArray()) continue;
        // Keeps the row index beside the comment, as rows without a reply array are left out of
        // this list.
        withReplies_.emplace_back(comments_.get(i), int(i));
        for (const rt::Value& reply : replies.asArray())
            messageList[i]->addLine(std::make_shared<ItemMsg>(textOf(reply["Content"]), true, ready));
    }
    startCheck();
}

void BoxComment::lineReady(int build) {
    if (build == build_) --count;
}

void BoxComment::startCheck() {
    // The flag prevents a second registration when rows are rebuilt while a check is still
    // running.
    if (!checking_) addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &BoxComment::jc));
    checking_ = true;
}

// Runs on each frame until no line is outstanding, then takes itself off. Positions depend on the
// final row heights, so the layout waits for this point and comes before the list is made visible.
void BoxComment::jc(rt::Event&) {
    if (count > 0) return;
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &BoxComment::jc));
    checking_ = false;
    jiaozhengXY();
    hideLoading();
    list_->setVisible(true);
    loadAllHead();
}

// Stacks the rows from the top. With heights of 100 and 60, the second row sits at 100 + ROW_GAP
// and a third at 160 + 2 * ROW_GAP.
void BoxComment::jiaozhengXY() {
    double y = 0;
    for (auto& row : messageList) {
        row->stackLines();
        row->setX(0);
        row->setY(y);
        y += row->height() + ROW_GAP;
    }
    list_->draggableContainer()->refreshView(false);
}

void BoxComment::hideLoading() {
    if (loading_ && loading_->parentPtr() == this) removeChild(loading_);
    list_->draggableContainer()->refreshView(true);
}

// ---- avatars, one at a time -------------------------------------------------------------------

void BoxComment::loadAllHead() {
    stopHeads();
    headQueue_ = messageList;
    // Reversed because loadNextHead takes from the back: the topmost comment gets its avatar
    // first.
    std::reverse(headQueue_.begin(), headQueue_.end());
    loadNextHead();
}

void BoxComment::loadNextHead() {
    if (headQueue_.empty()) return;
    headRow_ = headQueue_.back();
    headQueue_.pop_back();
    // The last loader may still be on the stack of its own answer: it goes with the next one.
    spentAvatar_ = std::move(avatar_);
    avatar_ = std::make_shared<rt::Loader>();
    avatar_->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &BoxComment::onHead));
    avatar_->contentLoaderInfo()->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Listener(this, &BoxComment::onHeadFailed));
    avatar_->load(rt::URLRequest(headRow_->avatar));
}

// Listeners come off before the close, so nothing the old loader still sends can reach onHead.
// avatar_ itself is kept, since onHeadFailed calls this from within that loader's own event.
void BoxComment::stopHeads() {
    headQueue_.clear();
    headRow_.reset();
    if (!avatar_) return;
    avatar_->contentLoaderInfo()->removeEventListener(rt::Event::COMPLETE, rt::Listener(this, &BoxComment::onHead));
    avatar_->contentLoaderInfo()->removeEventListener(rt::IOErrorEvent::IO_ERROR,
                                                      rt::Listener(this, &BoxComment::onHeadFailed));
    if (avatar_->loading()) avatar_->close();
}

void BoxComment::onHead(rt::Event&) {
    auto row = headRow_;
    auto bitmap = avatar_->bitmap();
    if (row && row->_head && bitmap && bitmap->bitmapData()) {
        auto data = bitmap->bitmapData();
        // Measured before the picture is added, which could change the size of _head.
        const double w = row->_head->width(), h = row->_head->height();
        auto picture = std::make_shared<rt::Bitmap>(data);
        picture->setSmoothing(true);
        // Guards the division. Width and height scale separately: a 200 x 100 picture in a 50 x 50
        // head gets 0.25 and 0.5, so it fills the area without keeping its proportions.
        if (data->width() > 0 && data->height() > 0) {
            picture->setScaleX(w / data->width());
            picture->setScaleY(h / data->height());
        }
        row->_head->addChild(picture);
        vo::GameVO::I()->saveImageDictionary(row->avatar, picture);
    }
    // Goes on even when this answer held no usable bitmap.
    loadNextHead();
}

void BoxComment::onHeadFailed(rt::Event&) {
    jorvTools::debug::DebugText::I().print(AVATAR_FAILED);
    // One failure ends the queue, so the rows below keep their heads as they are.
    stopHeads();
}

// ---- reply target and emoji panel -------------------------------------------------------------

void BoxComment::onRowTap(rt::Event& event) {
    auto row = event.currentTargetAs<MessageRow>();
    if (!row || !row->_btn) return;
    auto* target = dynamic_cast<rt::DisplayObject*>(event.targetPtr());
    bool onButton = false;
    // The listener sits on the whole row. Walking up from the object that was hit finds clicks on
    // _btn or anything inside it; others are ignored.
    for (auto* o = target; o; o = o->parentPtr())
        if (o == row->_btn.get()) onButton = true;
    if (!onButton) return;
    replied_ = row;
    currReplyID = row->Id;
    if (_wb_di) {
        _wb_di->setText("@" + (row->_name ? row->_name->text() : std::string()) + ":");
        _wb_di->setVisible(true);
    }
    if (_wb) _wb->setText("");
    // Together with currReplyID this makes sendHandler add replyId to the next post.
    _type = SON;
}

void BoxComment::onInputTap(rt::Event&) {
    showPanel(false);
    // Only the label is cleared: _type and currReplyID stay, so the text typed next is still sent
    // as a reply.
    if (_wb_di) _wb_di->setText("");
}

void BoxComment::showPanel(bool show) {
    if (biaoqingku) biaoqingku->setVisible(show);
    // The toggle stays in step with the panel, however the panel was hidden.
    if (biaoqing) {
        // Enabled means the panel is closed. onBiaoqing reads this very flag to decide whether to
        // open it.
        biaoqing->setEnabled(!show);
        grey(biaoqing, show);
    }
}

void BoxComment::onBiaoqing(rt::Event&) { showPanel(biaoqing && biaoqing->enabled()); }

// Rebuilds the panel from GameVO.emojiArry each time the manager finishes a pass, after taking
// down the scroll and listeners of the previous one.
void BoxComment::onEmojiReady(rt::Event&) {
    if (!biaoqingku) return;
    if (emojiScroll_) {
        emojiScroll_->destory();
        if (emojiScroll_->parentPtr()) emojiScroll_->parentPtr()->removeChild(emojiScroll_);
    }
    // The cells live on in GameVO, so a listener left on them would outlast this panel.
    for (auto& cell : emojiCells_) cell->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxComment::onEmojiTap));
    emojiCells_.clear();
    const double w = biaoqingku->width(), h = biaoqingku->height();
    // Starts at y 26 and is h - 60 high, which leaves 34 free at the bottom of the panel. Both
    // sizes are read before the scroll is added to it.
    emojiScroll_ = std::make_shared<util::ContentScroll>(w, h - 60);
    emojiScroll_->initMain(0, 0);
    emojiScroll_->setX(0);
    emojiScroll_->setY(26);
    biaoqingku->addChild(emojiScroll_);
    const auto cells = vo::GameVO::I()->emojiArry;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto cell = std::dynamic_pointer_cast<rt::DisplayObject>(cells.get(i).asObjectOrNull());
        // A skipped entry still uses up its index, so its place in the grid stays empty.
        if (!cell) continue;
        const double cw = cell->width(), ch = cell->height();
        if (i < 2) {
            cell->setX(10 + double(i) * (cw + 10));
            cell->setY(10);
        } else {
            // The first two cells have a line of their own; the rest follow in rows of six. For i
            // = 9, k is 7: column 1 and row factor 1 + 1 = 2, so x is 30 + cw + 16 and y is 40 + 2
            // * (ch + 10).
            const std::size_t k = i - 2;
            cell->setX(30 + double(k % 6) * (cw + 16));
            cell->setY(40 + double(1 + k / 6) * (ch + 10));
        }
        cell->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &BoxComment::onEmojiTap));
        emojiScroll_->draggableContainer()->addChild(cell);
        emojiCells_.push_back(cell);
    }
    emojiScroll_->draggableContainer()->refreshView(true);
}

void BoxComment::onEmojiTap(rt::Event& event) {
    auto cell = event.currentTargetAs<base::CSprite>();
    if (!cell) return;
    // Mode and id must be set before sendHandler, which reads both and then clears the mode. A tap
    // posts at once, without the send button.
    emojiMode_ = true;
    emojiId_ = cell->Id;
    sendHandler();
    showPanel(false);
    if (_wb_di) _wb_di->setText("");
}

// ---- sending ----------------------------------------------------------------------------------

void BoxComment::onSend(rt::Event&) { sendHandler(); }

// Posts either the chosen emoji (type 2) or the typed text (type 1), as a reply when a row was
// picked. The answer arrives in onSubmitAnswer or onSubmitFailed.
void BoxComment::sendHandler() {
    if (_refresh) _refresh->gotoAndStop(1);
    std::string typed = _wb ? _wb->text() : std::string();
    // Returns before loadingMC is switched on, since without a request no answer would switch it
    // off again.
    if (!emojiMode_ && typed.empty()) {
        Account::I().toast(EMPTY_TEXT);
        return;
    }
    rt::URLVariables form;
    form.set("drawingId", std::to_string(data()["Id"].toInt()));
    if (emojiMode_) {
        form.set("type", "2");
        form.set("emoji_id", std::to_string(emojiId_));
        unsent_.clear();
    } else {
        form.set("type", "1");
        form.set("content", typed);
        // Kept because the input is emptied below without waiting for the answer; submitFailed can
        // then put the text back.
        unsent_ = typed;
    }
    // -1 stands for no target, so an id of 0 is still sent.
    if (_type == SON && currReplyID >= 0) form.set("replyId", std::to_string(currReplyID));
    vo::GameVO::I()->loadingMC(true);
    rt::URLRequest request(GlobalConstants::SUBMIT_ADDRESS);
    request.method = rt::URLRequestMethod::POST;
    request.data = form;
    submit_->load(request);
    emojiMode_ = false;
    if (_wb) _wb->setText("");
}

void BoxComment::onSubmitAnswer(rt::Event&) {
    vo::GameVO::I()->loadingMC(false);
    // Only 1 is a success; anything else, a missing or unreadable ok included, is a failure.
    if (!okIsOne(decoded(submit_->text()))) {
        submitFailed();
        return;
    }
    unsent_.clear();
    // Tells onQueryAnswer that the list is being fetched after a post, so that it lets go of the
    // row replied to.
    requery_ = true;
    queryData();
}

void BoxComment::onSubmitFailed(rt::Event&) {
    vo::GameVO::I()->loadingMC(false);
    submitFailed();
}

void BoxComment::submitFailed() {
    Account::I().toast(SEND_FAILED);
    // Restored only into an empty field, so anything typed while the request ran is not
    // overwritten. After an emoji unsent_ is empty and nothing is put back.
    if (_wb && !unsent_.empty() && _wb->text().empty()) _wb->setText(unsent_);
    unsent_.clear();
}

// ---- refresh and closing ----------------------------------------------------------------------

void BoxComment::onRefresh(rt::Event&) {
    // Frame 2 is set when a query gave no usable list; in any other frame a click does nothing, so
    // a good list is not fetched again.
    if (!_refresh || _refresh->currentFrame() != 2) return;
    queryData();
}

// Returns the box to its state before initFun. Pending requests are closed so that their answers
// do not fill a closed box.
void BoxComment::reset() {
    clearRows();
    if (query_ && query_->loading()) query_->close();
    if (submit_ && submit_->loading()) submit_->close();
    requery_ = false;
    // Needed here because, once submit_ is closed, its handlers can no longer be counted on to
    // switch this off.
    vo::GameVO::I()->loadingMC(false);
    if (_wb) _wb->setText("");
    ui = false;
    replied_.reset();
    _type = ROOT;
    currReplyID = -1;
    emojiId_ = 0;
    emojiMode_ = false;
    unsent_.clear();
    count = 0;
    if (loading_ && loading_->parentPtr() == this) removeChild(loading_);
}

void BoxComment::X_Handler(rt::Event&) {
    // Done before the dispatch, so requests and rows are already gone when listeners react to
    // HIDE_BOX.
    reset();
    dispatch(event::MyEvent::HIDE_BOX, rt::Record{{"type", event::MyEvent::HIDE_BOX}});
}

} // namespace com::display::ui::box::comment
