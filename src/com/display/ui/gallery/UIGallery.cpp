#include "com/display/ui/gallery/UIGallery.h"

#include <cmath>

#include "com/display/ui/theme/UICurrTheme.h"
#include "com/event/MyEvent.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/util/GlobalConstants.h"
#include "com/vo/DrawingRecord.h"
#include "core/Log.h"
#include "display/Stage.h"
#include "tavrin/framework/manager/Tavrin_Load.h"

namespace com::display::ui::gallery {

RT_DEFINE_CLASS(UIGallery, "com.display.ui.gallery::UIGallery", base::UISubLevel)
COM_DEFINE_SKINNED(UIGallery)

using cards::GalleryCard;
using vo::DrawingRecord;

UIGallery::UIGallery(const rt::ui::Skin& skin) : UISubLevel(skin) { bind({{"backBtn", backBtn}}); }

UIGallery::~UIGallery() {
    listenRelease(false);
    if (queue_) queue_->dispose();
}

void UIGallery::initFun() {
    if (ui) return;
    if (backBtn) backBtn->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIGallery::onBack));
    const int generation = ++generation_;
    std::weak_ptr<UIGallery> self = sharedAs<UIGallery>();
    tavrin::framework::manager::Tavrin_Load::I().load(util::GlobalConstants::past_topsics(), nullptr, nullptr,
                                                     [self, generation](const rt::Value& answer) {
                                                         if (auto screen = self.lock()) screen->themesAnswer(answer, generation);
                                                     });
    // `ui` waits for a built answer: a failed or dropped request is asked again at the next showing.
}

void UIGallery::themesAnswer(const rt::Value& answer, int generation) {
    if (generation != generation_ || ui || destoryed()) return;
    const rt::Value decoded = DrawingRecord::decode(answer);
    const rt::Value themes = DrawingRecord::okRecords(decoded);
    if (!themes.isArray()) {
        if (decoded.isRecord()) rt::log::debug("UIGallery: " + decoded["message"].toString());
        return;
    }
    build(themes.asArray());
    ui = true;
}

std::shared_ptr<rt::TextField> UIGallery::titleLine(const rt::Value& theme) {
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = 36;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setText(theme["Theme_Title"].isNullish() ? "" : theme["Theme_Title"].toString());
    field->setWidth(field->textWidth() + 10);
    field->setHeight(field->textHeight());
    return field;
}

void UIGallery::build(const rt::Array& themes) {
    records_ = themes.copy();
    scroll_ = std::make_shared<util::ContentScroll>(SCROLL_W, SCROLL_H);
    scroll_->initMain(0, 0);
    scroll_->setX(0);
    scroll_->setY(SCROLL_Y);
    addChild(scroll_);
    auto content = scroll_->draggableContainer();
    queue_ = std::make_shared<rt::LoaderQueue>(CONNECTIONS);

    double rowY = FIRST_ROW_Y;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const rt::Value theme = records_.get(i);
        const rt::Value drawings = theme["Theme_Drawings"];
        auto row = std::make_shared<rt::Sprite>();
        std::vector<std::shared_ptr<GalleryCard>> cards;
        double rowH = 0;
        if (drawings.isArray()) {
            const auto& list = drawings.asArray();
            for (std::size_t j = 0; j < list.size(); ++j) {
                auto card = rt::ui::build<GalleryCard>(rt::ui::Skin(GalleryCard::SKIN));
                card->key = list.get(j);
                card->sign = int(i);
                card->ID = int(j);
                card->setX(double(j) * card->width() + 1);
                card->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &UIGallery::onPress));
                row->addChild(card);
                rowH = std::max(rowH, card->height());
                cards.push_back(card);
            }
        }
        auto scroller = std::make_shared<util::PSContentScroll>(SCROLL_W - 30, rowH);
        scroller->draggableContainer()->addChild(row);
        scroller->draggableContainer()->refreshView(false);
        // Each row follows the one above it; with rows of one height this is 200 + i x (h + 150).
        scroller->setY(rowY);
        auto title = titleLine(theme);
        title->setX(10);
        title->setY(rowY - title->textHeight() - 10);
        content->addChild(title);
        content->addChild(scroller);
        titles_.push_back(title);
        rowScrollers_.push_back(scroller);
        rows_.push_back(std::move(cards));
        rowY += rowH + ROW_GAP;
    }
    content->refreshView(false);

    // Row by row, each card's thumbnail and then its avatar.
    for (const auto& cards : rows_)
        for (const auto& card : cards) {
            if (card->_sub)
                queue_->append(card->key["ThumbImage"].toString(), card->_sub, card->_sub->width(), card->_sub->height());
            if (card->_head && DrawingRecord::hasAvatar(card->key))
                queue_->append(card->key["Avatar"].toString(), card->_head, card->_head->width(), card->_head->height());
        }
    queue_->start();
}

void UIGallery::onBack(rt::Event&) { dispatch(event::MyEvent::PREV_UI); }

void UIGallery::onPress(rt::MouseEvent& e) {
    auto card = e.currentTargetAs<GalleryCard>();
    if (!card) return;
    pressedRow_ = card->sign;
    pressedCol_ = card->ID;
    pressAt_ = globalToLocal({e.stageX, e.stageY});
    listenRelease(true);
}

void UIGallery::listenRelease(bool on) {
    if (auto old = releaseStage_.lock())
        old->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &UIGallery::onRelease));
    releaseStage_.reset();
    if (!on) return;
    if (auto s = stage()) {
        s->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &UIGallery::onRelease));
        releaseStage_ = s;
    }
}

void UIGallery::onRelease(rt::MouseEvent& e) {
    listenRelease(false);
    const rt::Point at = globalToLocal({e.stageX, e.stageY});
    if (std::abs(at.x - pressAt_.x) > TAP_SLOP || std::abs(at.y - pressAt_.y) > TAP_SLOP) return;
    if (pressedRow_ < 0 || std::size_t(pressedRow_) >= records_.size()) return;
    const rt::Value theme = records_.get(std::size_t(pressedRow_));
    rt::Record data{{"Id", theme["Theme_Id"]}, {"currUIID", PAST_MODE}, {"Title", theme["Theme_Title"]}};
    dispatch(event::MyEvent::NEXT_UI,
             rt::Value(std::make_shared<event::vo::ShowUIEventVO>(theme::UICurrTheme::staticClass(), data, 1)));
}

void UIGallery::destory() {
    if (destoryed()) return;
    ui = false;
    ++generation_;
    if (queue_) {
        queue_->pause();
        queue_->unload();
        queue_->dispose();
        queue_.reset();
    }
    records_ = rt::Array();
    if (backBtn) backBtn->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &UIGallery::onBack));
    listenRelease(false);
    for (auto& cards : rows_)
        for (auto& card : cards) {
            card->destroy();
            card->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &UIGallery::onPress));
        }
    rows_.clear();
    titles_.clear();
    rowScrollers_.clear();
    if (scroll_) {
        if (auto p = scroll_->parent()) p->removeChild(scroll_);
        scroll_->destory();
        scroll_.reset();
    }
    UISubLevel::destory();
}

} // namespace com::display::ui::gallery
