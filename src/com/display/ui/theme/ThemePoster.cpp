/*
 * Draws a theme as a poster with a bordered panel, texts and a loaded picture, and opens the theme
 * on a tap. initVars comes first, because the later steps take their sizes and texts from what it
 * stores; initWork makes the panel that setColor repaints. initImage starts a load that ends in
 * onLoaded or onFailed, and loader_ is non-null only while a load is pending. The touch handlers
 * form a pair: the begin notes the position and arms the end, which decides whether it was a tap.
 */
#include "com/display/ui/theme/ThemePoster.h"

#include <cmath>

#include "com/display/ui/theme/UICurrTheme.h"
#include "com/event/MyEvent.h"
#include "com/event/MyEventDispatcher.h"
#include "com/event/vo/ShowUIEventVO.h"
#include "com/util/LangUtil.h"
#include "com/util/TimeUtil.h"
#include "com/vo/DrawingRecord.h"
#include "com/vo/GameVO.h"
#include "display/TextFieldAutoSize.h"
#include "net/Events.h"
#include "net/URLRequest.h"

namespace com::display::ui::theme {

RT_DEFINE_CLASS(ThemePoster, "com.display.ui.theme::ThemePoster", rt::Sprite)

ThemePoster::ThemePoster() = default;

// The load's listeners point at this object, so they must come off before it is gone.
ThemePoster::~ThemePoster() { closeLoad(); }

void ThemePoster::initVars(double x, double y, double w, double h, const rt::Value& record) {
    x0_ = x;
    y0_ = y;
    w_ = w;
    h_ = h;
    key = record;
}

// Adds to what the shape already holds without clearing it; the fill is opaque, so a later colour
// covers the earlier one.
void ThemePoster::drawPanel(std::uint32_t fill) {
    auto& g = panel_->graphics();
    g.lineStyle(1, LINE_COLOR, LINE_ALPHA);
    g.beginFill(fill, 1);
    g.drawRect(x0_, y0_, w_, h_);
    g.endFill();
}

void ThemePoster::initWork() {
    panel_ = std::make_shared<rt::Shape>();
    drawPanel(0xFFFFFF);
    // Index 0 keeps the panel beneath any child added earlier.
    addChildAt(panel_, 0);
}

// Needs the panel from initWork and does nothing before it. The mask keeps the low 24 bits, so
// 0xFF336699 is painted as 0x336699.
void ThemePoster::setColor() {
    if (!panel_) return;
    // A missing or malformed colour reads as white: the panel stays as it was.
    drawPanel(vo::DrawingRecord::parseColor(key["ThemeColor"]) & 0xFFFFFF);
}

std::string ThemePoster::periodLine(const rt::Value& record) {
    return "期数:共" + record["MaxLength"].toString() + "期\t\t" + "截止日期: " +
           util::TimeUtil::unix2ASDate(record["DueTime"].toNumber());
}

std::string ThemePoster::percentLine(double loaded, double total) {
    // A total of 0 or less counts as 0 percent, which avoids the division; 512 of 2048 gives 25,
    // and 1 of 3 is rounded to 33.
    const double share = total > 0 ? loaded / total * 100 : 0;
    return "已加载： " + std::to_string(static_cast<long long>(std::lround(share))) + "%";
}

// Places the field at the origin of its own holder sprite, and the holder at (x, y). The default
// format is set before the text because it applies to text set afterwards.
std::shared_ptr<rt::TextField> ThemePoster::addText(double x, double y, double width, double size, const char* align,
                                                    const std::string& text, bool grows) {
    auto holder = std::make_shared<rt::Sprite>();
    holder->setX(x);
    holder->setY(y);
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = size;
    format.bold = true;
    format.align = align;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setWidth(width);
    if (grows) field->setAutoSize(rt::TextFieldAutoSize::LEFT);
    field->setText(text);
    // Measured only once text and width are set, as wrapping decides the height; the 4 covers the
    // 2 pixel gutter a text field has above and below its text.
    if (!grows) field->setHeight(field->textHeight() + 4);
    holder->addChild(field);
    addChild(holder);
    return field;
}

void ThemePoster::initShowInfo() {
    // Null or undefined becomes an empty text here, so that its name is not shown as a title.
    const std::string title = key["Title"].isNullish() ? "" : key["Title"].toString();
    const std::string description = key["Description"].isNullish() ? "" : key["Description"].toString();
    title_ = addText(0, 32, w_, 48, rt::TextFormatAlign::CENTER, title, false);
    // Taking 60 off leaves a margin of 30 on both sides, a width of 540 for a w_ of 600. The
    // leading spaces indent the first line.
    description_ = addText(30, 100, w_ - 60, 36, rt::TextFormatAlign::LEFT, "        " + description, true);
    period_ = addText(0, 220, w_, 36, rt::TextFormatAlign::RIGHT, periodLine(key), true);
    addEventListener(rt::TouchEvent::TOUCH_BEGIN, rt::Listener(this, &ThemePoster::onTouchBegin));
}

void ThemePoster::initImage() {
    // A load still pending is dropped first, so its events cannot reach the new percent text.
    closeLoad();
    loader_ = std::make_shared<rt::Loader>();
    auto info = loader_->contentLoaderInfo();
    info->addEventListener(rt::ProgressEvent::PROGRESS, rt::Listener(this, &ThemePoster::onProgress));
    info->addEventListener(rt::Event::COMPLETE, rt::Listener(this, &ThemePoster::onLoaded));
    for (const char* failure : {rt::IOErrorEvent::IO_ERROR, rt::SecurityErrorEvent::SECURITY_ERROR})
        info->addEventListener(failure, rt::Listener(this, &ThemePoster::onFailed));

    percent_ = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = 36;
    format.bold = true;
    format.align = rt::TextFormatAlign::CENTER;
    percent_->setDefaultTextFormat(format);
    percent_->setSelectable(false);
    percent_->setWidth(w_);
    percent_->setX(0);
    // height() is that of the poster's present content, so the position depends on what was added
    // before: a height of 700 puts the text at 400.
    percent_->setY(height() * 4 / 7);
    percent_->setText(percentLine(0, 0));
    percent_->setHeight(percent_->textHeight() + 4);
    addChild(percent_);

    // Switched on before the load starts; onLoaded and onFailed switch it off.
    vo::GameVO::I()->loadingMC(true);
    loader_->load(rt::URLRequest(key["ThemeImage"].isNullish() ? "" : key["ThemeImage"].toString()));
}

void ThemePoster::closeLoad() {
    if (!loader_) return;
    // loader_ is emptied first, so a repeated call returns at once. The listeners come off before
    // close(), so nothing it sends can reach the handlers.
    auto loader = std::move(loader_);
    loader->contentLoaderInfo()->removeAllEventListeners();
    if (loader->loading()) loader->close();
}

void ThemePoster::onProgress(rt::Event& e) {
    auto* p = dynamic_cast<rt::ProgressEvent*>(&e);
    if (p && percent_) percent_->setText(percentLine(p->bytesLoaded(), p->bytesTotal()));
}

void ThemePoster::onLoaded(rt::Event&) {
    // The local pointer keeps the loader alive to the end of the handler, while the empty loader_
    // already marks the load as finished.
    auto loader = std::move(loader_);
    if (!loader) return;
    loader->contentLoaderInfo()->removeAllEventListeners();
    // A load can complete without a bitmap; the poster then stays without a picture, but the
    // percent text and the loading sign still go.
    if (auto bitmap = loader->bitmap(); bitmap && bitmap->bitmapData()) {
        picture_ = std::make_shared<rt::Bitmap>(bitmap->bitmapData(), "auto", true);
        picture_->setX(1);
        picture_->setY(PICTURE_Y);
        // One pixel is left free at the left, right and bottom so the panel's border stays
        // visible: a w_ of 600 gives a picture 598 wide.
        picture_->setWidth(w_ - 2);
        picture_->setHeight(h_ - PICTURE_Y - 1);
        addChild(picture_);
    }
    if (percent_) {
        removeChild(percent_);
        percent_.reset();
    }
    vo::GameVO::I()->loadingMC(false);
}

void ThemePoster::onFailed(rt::Event&) {
    auto loader = std::move(loader_);
    if (!loader) return;
    loader->contentLoaderInfo()->removeAllEventListeners();
    if (percent_) {
        // The percent field stays and carries the error text, so its height is measured again for
        // the new content.
        percent_->setText(util::LangUtil::I()->TIPS_IMAGE_SPEECH_CONNECT_ERROR);
        percent_->setHeight(percent_->textHeight() + 4);
    }
    vo::GameVO::I()->loadingMC(false);
    vo::GameVO::I()->tiping = true;
}

void ThemePoster::onTouchBegin(rt::TouchEvent& e) {
    pressX_ = e.stageX;
    // The end is listened for only after a begin on this poster, so a touch that started elsewhere
    // and ends here opens nothing.
    addEventListener(rt::TouchEvent::TOUCH_END, rt::Listener(this, &ThemePoster::onTouchEnd));
}

void ThemePoster::onTouchEnd(rt::TouchEvent& e) {
    removeEventListener(rt::TouchEvent::TOUCH_END, rt::Listener(this, &ThemePoster::onTouchEnd));
    // Only the horizontal travel counts, in either direction; a travel of exactly TAP_SLOP is
    // still a tap.
    if (std::abs(e.stageX - pressX_) > TAP_SLOP) return;
    event::MyEvent open(event::MyEvent::NEXT_UI,
                        rt::Value(std::make_shared<event::vo::ShowUIEventVO>(UICurrTheme::staticClass(), key, 1)));
    event::MyEventDispatcher::I()->dispatchEvent(open);
}

} // namespace com::display::ui::theme
