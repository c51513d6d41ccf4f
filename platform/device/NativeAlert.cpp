/*
 * Queues alerts, draws the front one over a dark cover and turns touches, the back key or scripted
 * answers into the index its callback gets. show appends to the queue, open starts the front alert
 * with clean press state, and relayout computes its rectangles and texts, which drawing and hit
 * testing both use. Taps, dismissals, touches and keys all end in close, which pops the front
 * alert and opens the next before it runs the callback. Visible changes set a dirty flag that
 * collectDirty turns into a full repaint.
 */
#include "device/NativeAlert.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

#include "core/Log.h"
#include "host/Host.h"

namespace rt {

namespace {

AlertLayer*& installed() {
    static AlertLayer* layer = nullptr;
    return layer;
}

constexpr std::uint32_t TEXT_COLOUR = 0x1A1A1A;
constexpr std::uint32_t BUTTON_COLOUR = 0x1467D8;
constexpr std::uint32_t PANEL_COLOUR = 0xFAFAFA;
constexpr std::uint32_t PRESSED_COLOUR = 0xDCDCDC;
constexpr std::uint32_t LINE_COLOUR = 0xC8C8C8;
constexpr double COVER_ALPHA = 0.4;

void setRgb(cairo_t* cr, std::uint32_t rgb, double alpha = 1) {
    // Takes the channels from 0xRRGGBB: 0x1467D8 splits into 20, 103 and 216, which cairo gets as
    // about 0.08, 0.40 and 0.85.
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
}

void roundedRect(cairo_t* cr, const render::IRect& r, double radius) {
    double x = r.x, y = r.y, w = r.w, h = r.h;
    // Capped at half the shorter side, so neighbouring corners cannot overlap. The arcs run
    // clockwise from the top right, and cairo joins each to the next with a straight edge.
    radius = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

text::TextLayout makeText(const std::string& s, double size, bool bold, std::uint32_t colour, double width,
                          bool wrap) {
    text::TextLayout t;
    text::TextFormat f;
    f.size = size;
    f.bold = bold;
    f.color = colour;
    f.align = text::Align::Center;
    f.leading = std::round(size * 0.2);
    t.setDefaultFormat(f);
    t.setWidth(width);
    t.setWordWrap(wrap);
    t.setText(s);
    return t;
}

} // namespace

// ---- AlertScript ----------------------------------------------------------------------------------

std::optional<int> AlertScript::take() {
    // Queued answers go first; the standing one is not used up. After answerNext(1) and
    // answerAll(0) the calls give 1, then 0 each time.
    if (!next_.empty()) {
        int v = next_.front();
        next_.pop_front();
        return v;
    }
    return all_;
}

// ---- AlertLayer -----------------------------------------------------------------------------------

AlertLayer::AlertLayer(Runtime& runtime) : runtime_(runtime) {
    // The hook captures this, so the destructor has to remove it, and the runtime has to outlive
    // the layer.
    hook_ = runtime_.addHook(Runtime::Step::Input, [this] { runScript(); });
}

AlertLayer::~AlertLayer() {
    runtime_.removeHook(hook_);
    if (installed() == this) installed() = nullptr;
}

void AlertLayer::show(std::string title, std::string message, std::vector<std::string> buttons, Callback callback) {
    // relayout divides the panel width by the number of buttons, so a record must have at least
    // one.
    if (buttons.empty()) buttons.push_back("OK");
    auto record = std::make_shared<AlertRecord>();
    record->title = std::move(title);
    record->message = std::move(message);
    record->buttons = std::move(buttons);
    history_.push_back(record);
    // History and queue share the record, so the answer close writes shows up in both, and
    // clearHistory leaves a waiting alert intact.
    pending_.push_back(Pending{record, std::move(callback)});
    if (pending_.size() == 1) open();
}

const AlertRecord* AlertLayer::current() const { return pending_.empty() ? nullptr : pending_.front().record.get(); }

std::vector<AlertRecord> AlertLayer::shown() const {
    std::vector<AlertRecord> out;
    out.reserve(history_.size());
    for (auto& r : history_) out.push_back(*r);
    return out;
}

void AlertLayer::clearHistory() { history_.clear(); }

std::optional<AlertLayout> AlertLayer::layout() const {
    if (!isOpen()) return std::nullopt;
    return layout_;
}

bool AlertLayer::tap(int index) {
    if (!isOpen() || index < 0 || index >= static_cast<int>(current()->buttons.size())) return false;
    close(index);
    return true;
}

bool AlertLayer::dismiss() {
    if (!isOpen()) return false;
    close(-1);
    return true;
}

void AlertLayer::open() {
    // A finger or back key already down when the alert appears is forgotten here: its release then
    // matches no press and is ignored. This also covers an alert that follows another in the
    // queue.
    pressId_ = pressButton_ = hoverButton_ = -1;
    backDown_ = false;
    openedFrame_ = runtime_.frameCount();
    relayout();
    dirty_ = true;
}

void AlertLayer::close(int answer) {
    // Moved out and popped first, because the callback may call show: with the queue empty, that
    // opens the new alert at once; otherwise it waits behind those already queued.
    Pending done = std::move(pending_.front());
    pending_.pop_front();
    done.record->answer = answer;
    dirty_ = true;
    if (!pending_.empty()) open();
    // Told after the alert is gone, so the callback may show another one.
    if (answer >= 0 && done.callback) {
        // An exception derived from std::exception stops here instead of unwinding into the touch,
        // key or input-step code that closed the alert.
        try {
            done.callback(answer);
        } catch (const std::exception& ex) {
            log::error(std::string("alert: uncaught error in a callback: ") + ex.what());
        }
    }
}

void AlertLayer::runScript() {
    // Never in the frame the alert came up in, as a person could not tap that fast either.
    if (!isOpen() || script_.empty() || runtime_.frameCount() <= openedFrame_) return;
    // The check above proves that there is an answer, so take cannot come back empty here. An
    // index with no matching button is used up all the same, and the alert waits for the next
    // scripted answer or a person.
    int answer = *script_.take();
    if (answer < 0) {
        dismiss();
    } else if (!tap(answer)) {
        log::warn("alert: the script answered " + std::to_string(answer) + " to an alert with " +
                  std::to_string(current()->buttons.size()) + " button(s); it stays open");
    }
}

double AlertLayer::unit() const {
    // 1 on a 1024 x 768 screen, 2 on the 2048 x 1536 design stage.
    double u = std::min(width_, height_) / 768.0;
    // A 480 x 320 screen gives about 0.42 and is raised to 0.5, so sizes never shrink below half.
    return std::clamp(u, 0.5, 4.0);
}

void AlertLayer::resize(int width, int height) {
    width_ = width;
    height_ = height;
    if (isOpen()) relayout();
    dirty_ = true;
}

void AlertLayer::relayout() {
    // Cleared before the early return, so without an alert or a stage size there are no buttons to
    // hit.
    layout_ = {};
    texts_ = {};
    const AlertRecord* a = current();
    if (!a || width_ <= 0 || height_ <= 0) return;
    const double u = unit();
    const double pad = std::round(20 * u);
    // At 1024 x 768 the unit is 1: padding 20, panel 340 wide, text 300, buttons 48 high. On a
    // narrow stage the panel gives way to keep one padding free at each side.
    const int panelW = static_cast<int>(std::min(std::round(340 * u), width_ - 2 * pad));
    const double textW = std::max(1.0, panelW - 2 * pad);
    const int buttonH = static_cast<int>(std::round(48 * u));
    const int n = static_cast<int>(a->buttons.size());

    texts_.title = makeText(a->title, std::round(19 * u), true, TEXT_COLOUR, textW, true);
    texts_.message = makeText(a->message, std::round(15 * u), false, TEXT_COLOUR, textW, true);
    const int buttonW = panelW / n;
    for (int i = 0; i < n; ++i)
        texts_.buttons.push_back(makeText(a->buttons[i], std::round(17 * u), false, BUTTON_COLOUR, buttonW, false));

    double titleH = a->title.empty() ? 0 : texts_.title.textHeight();
    double messageH = a->message.empty() ? 0 : texts_.message.textHeight();
    double gap = titleH > 0 && messageH > 0 ? std::round(8 * u) : 0;
    double body = pad + titleH + gap + messageH + pad;
    // A very long message is cut off rather than pushing the buttons off the screen.
    double maxBody = std::max(2 * pad, height_ * 0.9 - buttonH);
    // Only the message shrinks. On a 768 high stage with unit 1 the limit is 768 * 0.9 - 48 =
    // 643.2, so a body of 700 takes 56.8 off the message and the panel becomes 644 + 48 = 692
    // high.
    if (body > maxBody) {
        messageH = std::max(0.0, messageH - (body - maxBody));
        body = maxBody;
    }
    const int panelH = static_cast<int>(std::ceil(body)) + buttonH;
    const int px = (width_ - panelW) / 2;
    const int py = (height_ - panelH) / 2;
    layout_.panel = {px, py, panelW, panelH};
    if (titleH > 0) layout_.title = {px + pad, py + pad, textW, titleH};
    if (messageH > 0) layout_.message = {px + pad, py + pad + titleH + gap, textW, messageH};
    const int by = py + panelH - buttonH;
    for (int i = 0; i < n; ++i) {
        int bx = px + i * buttonW;
        // The last button takes the pixels lost to integer division: three in 340 are 113, 113 and
        // 114 wide.
        int bw = i == n - 1 ? px + panelW - bx : buttonW;
        layout_.buttons.push_back({bx, by, bw, buttonH});
    }
}

int AlertLayer::buttonAt(double x, double y) const {
    for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
        const auto& b = layout_.buttons[i];
        if (x >= b.x && x < b.right() && y >= b.y && y < b.bottom()) return static_cast<int>(i);
    }
    return -1;
}

void AlertLayer::collectDirty(render::DirtyRegion& region) {
    // The cover spans the whole stage, so any change repaints all of it.
    if (dirty_) region.addAll();
    dirty_ = false;
}

void AlertLayer::render(render::Surface& target, const render::DirtyRegion& region) {
    if (!isOpen() || region.empty()) return;
    auto ctx = target.context();
    cairo_t* cr = ctx.get();
    if (!cr) return;
    region.clip(cr);
    setRgb(cr, 0x000000, COVER_ALPHA);
    cairo_paint(cr);

    const double u = unit();
    const auto& p = layout_.panel;
    roundedRect(cr, p, 12 * u);
    setRgb(cr, PANEL_COLOUR);
    // Keeps the path for the clip below, which trims the square button highlights to the rounded
    // corners of the panel.
    cairo_fill_preserve(cr);
    cairo_clip(cr);

    if (!layout_.title.empty()) texts_.title.draw(cr, layout_.title.x, layout_.title.y);
    if (!layout_.message.empty()) {
        cairo_save(cr);
        cairo_rectangle(cr, layout_.message.x, layout_.message.y, layout_.message.w, layout_.message.h);
        cairo_clip(cr);
        texts_.message.draw(cr, layout_.message.x, layout_.message.y);
        cairo_restore(cr);
    }

    const double line = std::max(1.0, std::round(u));
    for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
        const auto& b = layout_.buttons[i];
        // Highlighted only while the finger is over the button it first pressed; sliding off
        // removes the highlight, sliding back restores it.
        if (static_cast<int>(i) == pressButton_ && pressButton_ == hoverButton_) {
            cairo_rectangle(cr, b.x, b.y, b.w, b.h);
            setRgb(cr, PRESSED_COLOUR);
            cairo_fill(cr);
        }
        const auto& t = texts_.buttons[i];
        t.draw(cr, b.x, b.y + (b.h - t.textHeight()) / 2);
        setRgb(cr, LINE_COLOUR);
        if (i > 0) {
            cairo_rectangle(cr, b.x, b.y, line, b.h);
            cairo_fill(cr);
        }
    }
    if (!layout_.buttons.empty()) {
        const auto& b = layout_.buttons.front();
        setRgb(cr, LINE_COLOUR);
        cairo_rectangle(cr, p.x, b.y, p.w, line);
        cairo_fill(cr);
    }
}

void AlertLayer::touch(int id, host::TouchPhase phase, double x, double y, bool) {
    if (!isOpen()) return;
    switch (phase) {
    case host::TouchPhase::Down:
        if (pressId_ >= 0) return; // one press at a time
        pressId_ = id;
        // A press beside the buttons gives -1 but still takes pressId_, so other fingers are
        // ignored until it lifts.
        pressButton_ = hoverButton_ = buttonAt(x, y);
        if (pressButton_ >= 0) dirty_ = true;
        break;
    case host::TouchPhase::Move: {
        if (id != pressId_) return;
        int over = buttonAt(x, y);
        if (over != hoverButton_) {
            hoverButton_ = over;
            dirty_ = true;
        }
        break;
    }
    case host::TouchPhase::Up: {
        if (id != pressId_) return;
        int pressed = pressButton_;
        bool onIt = pressed >= 0 && buttonAt(x, y) == pressed;
        pressId_ = pressButton_ = hoverButton_ = -1;
        if (pressed >= 0) dirty_ = true;
        if (onIt) close(pressed);
        break;
    }
    }
}

void AlertLayer::key(bool down, unsigned keyCode, unsigned) {
    if (!isOpen() || keyCode != host::KEY_BACK) return;
    if (down) {
        backDown_ = true;
        return;
    }
    if (!backDown_) return;
    backDown_ = false;
    if (current()->buttons.size() == 1) close(0);
    else close(-1);
}

// ---- NativeAlert ----------------------------------------------------------------------------------

void NativeAlert::install(AlertLayer* layer) { installed() = layer; }

AlertLayer* NativeAlert::layer() { return installed(); }

void NativeAlert::show(std::string title, std::string message, std::vector<std::string> buttons,
                       AlertLayer::Callback callback) {
    if (AlertLayer* l = installed()) {
        l->show(std::move(title), std::move(message), std::move(buttons), std::move(callback));
        return;
    }
    log::info("alert (no alert layer, not shown): " + title + " / " + message);
}

} // namespace rt
