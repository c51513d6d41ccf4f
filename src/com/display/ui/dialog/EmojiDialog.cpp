/*
 * Fills a scrolled area with emoji pictures and turns a tap on one into a comment posted through
 * the shared loader. The grid is built once in the constructor, and a tap finds its emoji again
 * from the picture's skin name, not from its place in the grid. The host sets huifuTarget and
 * currReplayID before the tap, hears of the send through onSendStart and of a success through an
 * event. Closing runs clean(), which takes down the grid and the click listener.
 */
#include "com/display/ui/dialog/EmojiDialog.h"

#include "com/display/ui/Account.h"
#include "com/display/ui/dialog/EmojiAddress.h"
#include "com/util/GlobalConstants.h"
#include "core/Json.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace com::display::ui::dialog {

RT_DEFINE_CLASS(EmojiDialog, "com.display.ui.dialog::EmojiDialog", game::ui::test::dialog::emojiDialogUI)

using tavrin::framework::manager::Tavrin_Load;

EmojiDialog::EmojiDialog(int drawingId) : drawingId_(drawingId) {
    buildGrid();
    addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &EmojiDialog::onTap));
    // The dialog owns its handler, so it runs only while the panel is alive.
    setCloseHandler([this](const std::string&) { clean(); });
}

EmojiDialog::~EmojiDialog() = default;

void EmojiDialog::buildGrid() {
    // di marks where the grid goes, so its bounds are read before it is removed.
    gridArea_ = rt::Rectangle(di->x(), di->y(), di->width(), di->height());
    removeChild(di);
    di.reset();

    scroll_ = std::make_shared<scroller::ScrollController>();
    scroll_->horizontalScrollingEnabled = false;
    scroll_->verticalScrollingEnabled = true;
    gridContainer_ = std::make_shared<jorvTools::RectangleSprite>(0x440000, int(gridArea_.x), int(gridArea_.y),
                                                                  int(gridArea_.width), int(gridArea_.height), 0);
    addChild(gridContainer_);
    gridLayer_ = std::make_shared<rt::Sprite>();
    gridContainer_->addChild(gridLayer_);
    scroll_->addScrollControll(gridLayer_, gridContainer_, rt::Rectangle(0, 0, gridArea_.width, gridArea_.height),
                               rt::Rectangle(0, 0, gridLayer_->width(), gridLayer_->height()), 1);

    double x = 0, y = 0, bottom = 0;
    int row = 0;
    for (int id = 1; id <= EMOJI_COUNT; ++id) {
        auto picture = std::make_shared<rt::ui::Image>(EmojiAddress::skinOf(id));
        double w = picture->width(), h = picture->height();
        // Wraps by width: in an area 726 wide, pictures 100 wide start at 0, 105 and so on up to
        // 525; the next would end at 730, so it opens a new row.
        if (x + w > gridArea_.width) {
            x = 0;
            ++row;
        }
        y = row * (h + SPACING);
        picture->setX(x);
        picture->setY(y);
        gridLayer_->addChild(picture);
        pictures_.push_back(picture);
        x += w + SPACING;
        bottom = y + h;
    }
    // The layer was still empty when addScrollControll got its size, so the real extent is set
    // here.
    scroll_->setContentRect(rt::Rectangle(0, 0, gridLayer_->width(), bottom));
}

void EmojiDialog::onTap(rt::MouseEvent& event) {
    // The nearest picture above the tap's target; the frame and the gaps hold none of the grid's.
    for (auto* o = dynamic_cast<rt::DisplayObject*>(event.targetPtr()); o && o != this; o = o->parentPtr()) {
        auto* image = dynamic_cast<rt::ui::Image*>(o);
        if (!image) continue;
        // Another kind of image ends the walk and sends nothing.
        if (image->skin().find(EmojiAddress::SKIN_PREFIX) == std::string::npos) return;
        if (auto id = EmojiAddress::idOfSkin(image->skin())) send(*id);
        return;
    }
}

void EmojiDialog::send(int emojiId) {
    setVisible(false);
    // Must run before load(): the host uses it to write off its own request, which load() drops.
    if (onSendStart) onSendStart();
    submitVars_ = rt::URLVariables();
    submitVars_.set("drawingId", std::to_string(drawingId_));
    submitVars_.set("type", "2");
    submitVars_.set("emoji_id", std::to_string(emojiId));
    // 1 means a new comment on the drawing; with any other value the emoji answers currReplayID.
    if (huifuTarget != 1) submitVars_.set("replyId", std::to_string(currReplayID));
    // A weak pointer lets an answer that comes after the panel's end do nothing.
    std::weak_ptr<EmojiDialog> weak = sharedAs<EmojiDialog>();
    Tavrin_Load::I().load(util::GlobalConstants::SUBMIT_ADDRESS, nullptr, &submitVars_, [weak](const rt::Value& answer) {
        if (auto self = weak.lock()) self->onAnswer(answer);
    });
}

void EmojiDialog::onAnswer(const rt::Value& answer) {
    if (!answer.isString()) return; // time-out or I/O error: the loader has said so
    auto parsed = rt::json::parse(answer.asString());
    if (!parsed.ok || !parsed.value.isRecord()) return;
    rt::Value message = parsed.value["message"];
    Account::I().toast(message.isNullish() ? std::string() : message.toString());
    rt::Value ok = parsed.value["ok"];
    if (ok.isNumber() && ok.asNumber() == 1) {
        // Reset before the event, so listeners find the panel aimed at the drawing again. A
        // refused send keeps the target.
        huifuTarget = 1;
        rt::Event e(SEND_EMOJI_COMPLETE);
        dispatchEvent(e);
    }
}

void EmojiDialog::clean() {
    removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &EmojiDialog::onTap));
    setCloseHandler({});
    if (scroll_) scroll_->removeScrollControll();
    scroll_.reset();
    for (auto& picture : pictures_)
        if (picture->parentPtr()) picture->parentPtr()->removeChild(picture);
    pictures_.clear();
    if (gridContainer_) removeChild(gridContainer_);
    gridContainer_.reset();
    gridLayer_.reset();
}

} // namespace com::display::ui::dialog
