/*
 * Switches between an overview of three message categories and a detail clip with one category's
 * messages. A click on an area starts a fade and a request side by side: showDetail() swaps the
 * clips when the fade ends, completeHandler() fills the list when the answer comes, and either may
 * be first. onSubBack() and showMC() lead back the same way. Counts, texts and dates are read from
 * the UserVO singleton, and opening a category writes its count back there as 0.
 */
#include "com/display/ui/pcenter/InformationPanel.h"

#include <algorithm>
#include <cmath>

#include "com/util/GlobalConstants.h"
#include "com/util/TimeUtil.h"
#include "com/vo/UserVO.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "tween/Ease.h"
#include "ui/Skins.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(InformationPanel, "com.display.ui.pcenter::InformationPanel", rt::Object)

using util::GlobalConstants;

namespace {

// The search resumes behind the inserted text, so replacing "0" by "10" ends instead of finding
// its own zero again. An empty search text would match at every position, hence the early return.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Cuts the fraction off, so 3.9 gives "3". NaN and infinity have no defined conversion to long
// long and are written as "0".
std::string decimal(double n) {
    if (!std::isfinite(n)) return "0";
    return std::to_string(static_cast<long long>(n));
}

// Null when the created object is not a container; the callers test for that.
std::shared_ptr<rt::DisplayObjectContainer> made(const char* symbol) {
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rt::ui::Skins::create(symbol));
}

} // namespace

// The pointers lead straight into UserVO, so writing through count changes the shared record and
// not a copy. Any k other than 2 and 3 selects the system messages.
InformationPanel::Category InformationPanel::category(int k) {
    auto u = vo::UserVO::I();
    switch (k) {
    case 2: return {"金币消息", &u->transaction_msg_num, &u->latest_transaction_msg, &u->latest_transaction_msg_addtime,
                    &GlobalConstants::GOLD_MESSAGES};
    case 3: return {"喜欢", &u->praised_msg_num, &u->latest_praised_msg, &u->latest_praised_msg_addtime,
                    &GlobalConstants::LIKE_MESSAGES};
    default: return {"系统消息", &u->sys_msg_num, &u->latest_sys_msg, &u->latest_sys_msg_addtime,
                     &GlobalConstants::SYSTEM_MESSAGES};
    }
}

// Gives null for a missing clip, a missing child or a child that is not a text field, so callers
// simply skip what a skin lacks.
std::shared_ptr<rt::TextField> InformationPanel::field(const std::shared_ptr<rt::DisplayObjectContainer>& from,
                                                       const std::string& name) const {
    return from ? std::dynamic_pointer_cast<rt::TextField>(from->getChildByName(name)) : nullptr;
}

InformationPanel::InformationPanel(const std::shared_ptr<rt::DisplayObjectContainer>& overview,
                                   const std::shared_ptr<rt::DisplayObjectContainer>& tab1)
    : mc(overview), tab(tab1) {
    detail = made("msg_di");
    if (mc) {
        mc->setX(X);
        mc->setY(Y);
    }
    if (detail) {
        detail->setX(X);
        detail->setY(Y);
        detail->setVisible(false);
        // The detail becomes a sibling of the overview, so fading or hiding one clip leaves the
        // other alone.
        if (mc && mc->parent()) mc->parent()->addChild(detail);
    }
    if (auto counter = field(tab, "_txt")) counter->setText(decimal(vo::UserVO::I()->msg));
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        const Category c = category(k);
        // Each "0" in the title stands for the count: with 5 unread, a "0" becomes "5".
        // clickHandler() later turns it back.
        if (auto title = field(mc, "title_txt" + n)) title->setText(replaceAll(title->text(), "0", decimal(*c.count)));
        if (auto dot = mc ? mc->getChildByName("redPoint" + n) : nullptr) dot->setVisible(*c.count != 0);
        if (auto date = field(mc, "date_txt" + n)) date->setText(util::TimeUtil::unix2ASDate(*c.time));
        if (auto p = mc ? mc->getChildByName("p" + n) : nullptr) p->setVisible(false);
        if (auto area = mc ? mc->getChildByName("a" + n) : nullptr)
            area->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &InformationPanel::clickHandler));
    }
    writeLatest();
}

InformationPanel::~InformationPanel() { clean(); }

void InformationPanel::writeLatest() {
    for (int k = 1; k <= 3; ++k)
        if (auto text = field(mc, "_txt" + std::to_string(k))) text->setText(*category(k).latest);
}

void InformationPanel::stopFade() {
    if (fade_) fade_->kill();
    fade_.reset();
}

// The clicked area is found by comparing object identity with a1 to a3; k stays 0 when none
// matches, and nothing happens.
void InformationPanel::clickHandler(rt::Event& event) {
    if (cleaned_ || !mc) return;
    auto target = event.currentTarget();
    int k = 0;
    for (int i = 1; i <= 3; ++i)
        if (target && target.get() == mc->getChildByName("a" + std::to_string(i)).get()) k = i;
    if (k == 0) return;
    stopFade();
    fade_ = rt::tween::Tween::to(mc, FADE_SECONDS, {{"alpha", 0}},
                                 {.ease = rt::tween::Circ::easeOut, .onComplete = [this] { showDetail(); }, .owner = rt::tween::Life(this)});
    // The list of the category opened before goes at once, otherwise the detail could show it
    // until the new answer arrives.
    removeList();
    const Category c = category(k);
    auto counter = field(tab, "_txt");
    double left = counter ? rt::Value(counter->text()).toNumber() : 0;
    if (!std::isfinite(left)) left = 0;
    // The total is read back from the tab's counter text. A counter of "7" and a category count of
    // 3 leave 4; a counter of "2" and the same count give -1, which is raised to 0 below and hides
    // the tab's dot.
    left = std::trunc(left) - *c.count;
    if (auto title = field(detail, "_txt")) title->setText(c.title);
    rt::URLVariables form;
    form.set("app_ver", "2");
    form.set("app_lang", "scn");
    form.set("sys_ver", "8.2");
    form.set("sys_type", "ios");
    form.set("app_id", "210");
    request_.post(*c.url, form, [this](const std::string& text) { completeHandler(text); });
    const std::string n = std::to_string(k);
    // This has to run before the count is zeroed, because the old count is the text searched for:
    // with 5 unread, "5" becomes "0" again.
    if (auto title = field(mc, "title_txt" + n)) title->setText(replaceAll(title->text(), decimal(*c.count), "0"));
    if (auto dot = mc->getChildByName("redPoint" + n)) dot->setVisible(false);
    *c.count = 0;
    // Held at 0: a category may count more than the total the profile gave.
    left = std::max(0.0, left);
    if (counter) counter->setText(decimal(left));
    if (auto dot = tab ? tab->getChildByName("redPoint") : nullptr) dot->setVisible(left > 0);
}

void InformationPanel::showDetail() {
    fade_.reset();
    if (cleaned_) return;
    // Opacity is restored before hiding, so that the overview is fully visible when showMC()
    // brings it back.
    mc->setAlpha(1);
    mc->setVisible(false);
    if (!detail) return;
    detail->setVisible(true);
    if (auto back = detail->getChildByName("subBack"))
        back->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &InformationPanel::onSubBack));
}

void InformationPanel::onSubBack(rt::Event&) {
    if (cleaned_ || !detail) return;
    stopFade();
    fade_ = rt::tween::Tween::to(detail, FADE_SECONDS, {{"alpha", 0}},
                                 {.ease = rt::tween::Circ::easeOut, .onComplete = [this] { showMC(); }, .owner = rt::tween::Life(this)});
}

// mc and detail need no test here: this fade starts only from the detail's back button, which
// showDetail() arms after the overview has faded, and the cleaned_ test comes before either is
// used.
void InformationPanel::showMC() {
    fade_.reset();
    if (cleaned_) return;
    mc->setVisible(true);
    detail->setAlpha(1);
    detail->setVisible(false);
    writeLatest();
}

// An answer that is not an object, or has no object under data, still produces a list, only an
// empty one. Entries that are not arrays and messages without a text under "Message" are passed
// over.
void InformationPanel::completeHandler(const std::string& text) {
    if (cleaned_ || !detail) return;
    removeList();
    list = std::make_shared<util::ContentScroll>(detail->width(), detail->height() - 120);
    list->initMain(0, 0);
    list->setY(LIST_Y);
    const rt::Value answer = rt::Value::fromJsonText(text);
    const rt::Value data = answer.isRecord() ? answer["data"] : rt::Value();
    if (data.isRecord()) {
        const auto& sections = data.asRecord().entries();
        // Sections are shown in reverse order of the answer: A, B, C appear as C, B, A.
        for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
            if (!it->second.isArray()) continue;
            createTh(it->first);
            for (const auto& message : it->second.asArray()) {
                const rt::Value body = message.isRecord() ? message["Message"] : rt::Value();
                if (body.isString()) createItem(body.asString());
            }
        }
    }
    detail->addChild(list);
}

void InformationPanel::createTh(const std::string& title) {
    auto th = made("msgTH");
    auto text = field(th, "_txt1");
    if (!th || !text) return;
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setText(title);
    // The height is measured only after wrapping and text are set, since both decide the number of
    // lines.
    text->setHeight(text->textHeight());
    // Centres the heading by its text width: in a detail 1500 wide, a text of 200 starts at 750 -
    // 100 = 650.
    text->setX(detail->width() / 2 - text->textWidth() / 2);
    auto container = list->draggableContainer();
    th->setY(container->content()->numChildren() > 0 ? container->content()->height() : 0);
    container->addChild(th);
    container->refreshView(false);
}

void InformationPanel::createItem(const std::string& message) {
    auto row = made("msgText");
    auto text = field(row, "_txt1");
    if (!row || !text) return;
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setText(message);
    // The box drawn below takes its height from this field: a text measuring 40 gives a field of
    // 66 and a box of 76.
    text->setHeight(text->textHeight() + 26);
    if (auto line = row->getChildByName("fg_line")) line->setVisible(false);
    if (auto sprite = std::dynamic_pointer_cast<rt::Sprite>(row)) {
        auto& g = sprite->graphics();
        g.lineStyle(2, BOX_LINE, 1);
        g.beginFill(BOX_FILL, BOX_ALPHA);
        g.drawRoundRect(BOX_X, 0, BOX_W, text->height() + 10, 5, 5);
        g.endFill();
    }
    auto container = list->draggableContainer();
    const double below = container->content()->numChildren() > 0 ? container->content()->height() : 0;
    // Each row starts ITEM_DROP below the content so far: with 300 already filled it sits at 400,
    // and the first row of an empty list at 100.
    row->setY(below + ITEM_DROP);
    container->addChild(row);
    container->refreshView(false);
}

void InformationPanel::removeList() {
    if (!list) return;
    list->destory();
    if (auto p = list->parent()) p->removeChild(list);
    list.reset();
}

// The request and the fade are stopped first, as their callbacks work on the clips released below.
// The overview and the detail leave the screen, while the tab's clip belongs to the host and is
// merely let go.
void InformationPanel::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    request_.cancel();
    stopFade();
    removeList();
    if (mc)
        for (int k = 1; k <= 3; ++k)
            if (auto area = mc->getChildByName("a" + std::to_string(k)))
                area->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &InformationPanel::clickHandler));
    if (detail) {
        if (auto back = detail->getChildByName("subBack"))
            back->removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &InformationPanel::onSubBack));
        if (auto p = detail->parent()) p->removeChild(detail);
    }
    if (mc)
        if (auto p = mc->parent()) p->removeChild(mc);
    mc.reset();
    detail.reset();
    tab.reset();
}

} // namespace com::display::ui::pcenter
