/*
 * Builds a text box and a menu inside a host container and turns clicks on the menu entries into
 * switches. root_ doubles as the mark that the overlay exists: print, press and destroy return at
 * once while it is null. A click flips the entry's flag, repaints the entry from that flag and
 * then acts on its index. A drag runs from a press on root_ to a release on the stage, and endDrag
 * closes it for both the release and destroy.
 */
#include "jorvTools/debug/DebugText.h"

#include "display/MouseEvent.h"
#include "display/Stage.h"

namespace jorvTools::debug {

const std::array<std::string, DebugText::entryCount> DebugText::titleList = {
    "选择文本", "显示信息框", "拖动", "显示重绘区域", "显示FPS",
};

namespace {

constexpr int kEntryWidth = 80;
constexpr int kEntryHeight = 20;
constexpr int kTitleHeight = 20;
// Entries are 20 high and start 23 apart, which leaves gaps of 3: their y runs 20, 43, 66, 89,
// 112.
constexpr int kEntryStep = 23;

void fill(rt::Graphics& g, std::uint32_t color, double w, double h) {
    // Clearing first lets paintEntry recolour an entry again and again without piling up shapes.
    g.clear();
    g.beginFill(color, 1);
    g.drawRect(0, 0, w, h);
    g.endFill();
}

} // namespace

DebugText& DebugText::I() {
    static DebugText instance;
    return instance;
}

std::shared_ptr<rt::Sprite> DebugText::entry(int index) const {
    return index >= 0 && index < entryCount ? entries_[std::size_t(index)] : nullptr;
}

bool DebugText::selected(int index) const {
    return index >= 0 && index < entryCount && selectedList_[std::size_t(index)];
}

std::uint32_t DebugText::entryColor(int index) const { return selected(index) ? SELECTED_COLOR : UNSELECTED_COLOR; }

void DebugText::create(const std::shared_ptr<rt::DisplayObjectContainer>& root, const rt::Value& initObj) {
    if (!root) return;
    // The old overlay has to go first, because its listener and children hang on the old root.
    if (root_) destroy();
    root_ = root;
    // Set before the entries are made, since makeEntry picks each colour from these flags.
    selectedList_ = {true, true, true, false, false};
    canDrag_ = true;

    textBox_ = std::make_shared<rt::TextField>();
    textBox_->setWidth(showWidth);
    textBox_->setHeight(showHeight);
    textBox_->setSelectable(true);
    textBox_->setWordWrap(false);
    background_ = std::make_shared<rt::Sprite>();
    fill(background_->graphics(), 0xFFFFFF, showWidth, showHeight);

    menu_ = std::make_shared<rt::Sprite>();
    menu_->setX(showWidth);
    menuBackground_ = std::make_shared<rt::Sprite>();
    fill(menuBackground_->graphics(), 0x000000, 80, 100);
    menu_->addChild(menuBackground_);
    auto title = std::make_shared<rt::TextField>();
    title->setHeight(kTitleHeight);
    title->setSelectable(false);
    title->setTextColor(0xFF6600);
    title->setText("菜单");
    menu_->addChild(title);
    for (int i = 0; i < entryCount; ++i) {
        entries_[std::size_t(i)] = makeEntry(i);
        menu_->addChild(entries_[std::size_t(i)]);
    }
    root_->addChild(menu_);
    // The background covers the title and every entry, with room to spare below.
    menuBackground_->setWidth(menu_->width());
    // Measured only after the loop has added the entries, so that the last one, ending at 132, is
    // counted.
    menuBackground_->setHeight(menu_->height() + 20);

    // Added before the text box so that it lies behind the text.
    root_->addChild(background_);
    root_->addChild(textBox_);

    // Any other value, null included, gives the default position.
    const bool placed = initObj.isRecord() || initObj.isObjectRef();
    root_->setX(placed ? initObj["x"].toNumber() : -380);
    root_->setY(placed ? initObj["y"].toNumber() : -110);
    root_->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &DebugText::onRootDown));
}

std::shared_ptr<rt::Sprite> DebugText::makeEntry(int index) {
    auto sprite = std::make_shared<rt::Sprite>();
    sprite->setY(kTitleHeight + kEntryStep * index);
    fill(sprite->graphics(), entryColor(index), kEntryWidth, kEntryHeight);
    auto label = std::make_shared<rt::TextField>();
    label->setHeight(kEntryHeight);
    // Keeps the label from taking the click, so that the entry sprite itself is its target.
    label->setMouseEnabled(false);
    label->setText(titleList[std::size_t(index)]);
    sprite->addChild(label);
    sprite->addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, [this, index](rt::Event&) { press(index); }, index));
    return sprite;
}

void DebugText::paintEntry(int index) {
    if (auto e = entry(index)) fill(e->graphics(), entryColor(index), kEntryWidth, kEntryHeight);
}

void DebugText::press(int index) {
    if (!root_) return;
    const std::size_t i = std::size_t(index);
    // Entry 0 starts selected, so its first click stores false and makes the text unselectable.
    selectedList_[i] = !selectedList_[i];
    paintEntry(index);
    const bool on = selectedList_[i];
    switch (index) {
    case 0:
        // Follows the entry, so that a drag (which switches selection back on) cannot invert it.
        textBox_->setSelectable(on);
        break;
    case 1: {
        // Goes by what is on screen and not by the entry's flag, because print shows the box
        // without touching that flag.
        const bool show = !background_->visible();
        background_->setVisible(show);
        textBox_->setVisible(show);
        break;
    }
    case 2: canDrag_ = !canDrag_; break;
    case 3: redrawRegions_ = on; break;
    case 4:
        // Made on the first click and then reused, so programs that never switch it on never build
        // it.
        if (!stats_) stats_ = std::make_shared<StatsOverlay>();
        stats_->init(root_->stage(), root_);
        if (on) {
            stats_->show();
        } else {
            stats_->hide();
        }
        break;
    default: break;
    }
}

void DebugText::print(const std::string& str, bool openTrace) {
    if (!root_) return;
    if (openTrace) rt::traceText(str);
    textBox_->appendText(str + "\n");
    textBox_->setVisible(true);
    background_->setVisible(true);
}

void DebugText::onRootDown(rt::Event&) {
    if (!canDrag_ || !root_) return;
    auto sprite = std::dynamic_pointer_cast<rt::Sprite>(root_);
    auto stage = root_->stage();
    // Only a Sprite has the drag calls used here, and the release is heard through the stage, so a
    // plain container or a root off the stage stays put.
    if (!sprite || !stage) return;
    // Otherwise moving the pointer would also select text; onStageUp switches selection back on.
    textBox_->setSelectable(false);
    // Listening on the stage catches a release outside root_ as well.
    stage->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &DebugText::onStageUp));
    dragStage_ = stage;
    dragging_ = true;
    sprite->startDrag(false);
}

void DebugText::onStageUp(rt::Event&) {
    endDrag();
    if (textBox_) textBox_->setSelectable(true);
}

// Also works with no drag under way: the weak stage pointer is then empty and dragging_ is false,
// so nothing is removed or stopped.
void DebugText::endDrag() {
    if (auto stage = dragStage_.lock())
        stage->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener(this, &DebugText::onStageUp));
    dragStage_.reset();
    if (dragging_) {
        if (auto sprite = std::dynamic_pointer_cast<rt::Sprite>(root_)) sprite->stopDrag();
    }
    dragging_ = false;
}

void DebugText::destroy() {
    if (!root_) return;
    root_->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &DebugText::onRootDown));
    // Must run while root_ is still set, because endDrag stops the drag through it.
    endDrag();
    menu_->removeChildren();
    root_->removeChildren();
    menu_.reset();
    menuBackground_.reset();
    entries_ = {};
    textBox_.reset();
    background_.reset();
    root_.reset();
}

} // namespace jorvTools::debug
