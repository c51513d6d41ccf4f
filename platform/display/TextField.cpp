/*
 * Keeps a text field's string as UTF-16 with format runs alongside, and turns them into a
 * laid-out, scrolled, painted box. Setters alter the state and then call changed(), which marks
 * the cached layouts dirty, clamps caret and scroll, refits the box and asks for a repaint;
 * layout() rebuilds on the next read. Typed text, keys and deletions go through userInsert and
 * userDelete, which also send CHANGE. IME text stays apart in composition_ and is merged just into
 * shownLayout(), which painting and caret scrolling use. Indices are UTF-16 units throughout.
 */
#include "display/TextField.h"

#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "core/Utf.h"
#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "display/TextEvent.h"
#include "display/TextFieldHtml.h"
#include "render/Painter.h"

namespace rt {

RT_DEFINE_CLASS(TextField, "flash.text::TextField", InteractiveObject)

namespace {

// Space between the box edge and the text on each side, so the room for text is the width or
// height less 2 * GUTTER.
constexpr double GUTTER = 2;
constexpr uint32_t SELECTION_COLOR = 0xA8CEFF;

// One clipboard shared by every field in the process. The string is allocated once and not
// destroyed, so code running during static destruction can still use it.
std::u16string& clipboardStore() {
    static std::u16string* s = new std::u16string();
    return *s;
}

[[noreturn]] void outOfBounds() { throw RangeError("Error #2006: The supplied index is out of bounds.", 2006); }

// "\r\n" and "\n" become "\r", the one line break the runtime keeps.
std::u16string normalizeBreaks(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Skips the '\r' of a "\r\n" pair and lets the '\n' after it become the single break:
        // "a\r\nb\nc" gives "a\rb\rc". A lone '\r' passes unchanged.
        if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') continue;
        out += s[i] == u'\n' ? u'\r' : s[i];
    }
    return out;
}

// The two halves of a UTF-16 surrogate pair. Caret steps and the maxChars cut use these tests to
// keep a pair whole.
bool isHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

text::Align toAlign(const std::optional<std::string>& a) {
    if (a == TextFormatAlign::CENTER) return text::Align::Center;
    if (a == TextFormatAlign::RIGHT || a == TextFormatAlign::END) return text::Align::Right;
    if (a == TextFormatAlign::JUSTIFY) return text::Align::Justify;
    return text::Align::Left;
}

// Fills the optional parts of a format with concrete values, since the layout needs a value for
// each one. The block indent has no layout counterpart here and is added to the left margin:
// margin 10 and block indent 5 give 15.
text::TextFormat toLayout(const TextFormat& f) {
    text::TextFormat t;
    t.font = f.font.value_or("Times New Roman");
    t.size = f.size.value_or(12);
    t.color = f.color.value_or(0) & 0xFFFFFF;
    t.bold = f.bold.value_or(false);
    t.italic = f.italic.value_or(false);
    t.underline = f.underline.value_or(false);
    t.align = toAlign(f.align);
    t.leading = f.leading.value_or(0);
    t.letterSpacing = f.letterSpacing.value_or(0);
    t.indent = f.indent.value_or(0);
    t.leftMargin = f.leftMargin.value_or(0) + f.blockIndent.value_or(0);
    t.rightMargin = f.rightMargin.value_or(0);
    return t;
}

std::vector<text::FormatRun> toLayoutRuns(const TextFieldRuns& runs) {
    std::vector<text::FormatRun> out;
    out.reserve(runs.runs().size());
    for (const auto& r : runs.runs()) out.push_back({r.begin, r.end, toLayout(r.format)});
    return out;
}

// Ink height of a line (without the leading under it).
double inkHeight(const text::LineMetrics& m) { return m.ascent + m.descent; }

} // namespace

// The field listens to its own mouse events. The stage listeners for a selection drag are added in
// onMouseDown, for the length of one drag.
TextField::TextField() : defaultFormat_(TextFormat::fieldDefault()) {
    addEventListener(MouseEvent::MOUSE_DOWN, Listener(this, &TextField::onMouseDown));
    addEventListener(MouseEvent::MOUSE_WHEEL, Listener(this, &TextField::onMouseWheel));
}

// The stage may outlive the field, and its drag listeners hold a plain pointer to this object, so
// they have to go before the field does.
TextField::~TextField() { endPointerDrag(); }

bool TextField::isInput() const { return type_ == TextFieldType::INPUT; }

// --- Layout -----------------------------------------------------------------------------------------

std::u16string TextField::maskedText() const {
    // One star per UTF-16 unit, not per visible character, keeps the masked string as long as
    // text_. Caret, selection and run indices therefore fit both strings.
    if (!password_) return text_;
    return std::u16string(text_.size(), u'*');
}

// Layout of the committed text, rebuilt when something marked it dirty. The returned reference is
// to the cached member, so a later rebuild changes what a caller is holding.
const text::TextLayout& TextField::layout() const {
    if (layoutDirty_) {
        layout_.setDefaultFormat(toLayout(defaultFormat_));
        layout_.setRuns(toLayoutRuns(runs_));
        layout_.setText(utf::toUtf8(maskedText()));
        layout_.setWidth(std::max(0.0, w_ - 2 * GUTTER));
        layout_.setWordWrap(wordWrap_);
        layoutDirty_ = false;
        // shownLayout_ starts as a copy of this layout, so a rebuild here makes that copy stale
        // too.
        shownDirty_ = true;
    }
    return layout_;
}

// The layout as the user sees it: the plain one, or during IME composition a second one in which
// the composition stands in place of the selection. With "abcd", selection 1 to 3 and composition
// "xyz" it shows "axyzd", while text_ stays "abcd". Indices into this layout differ from text_
// indices after the composition; caretInShown() converts the caret.
const text::TextLayout& TextField::shownLayout() const {
    const text::TextLayout& plain = layout();
    if (composition_.empty()) return plain;
    if (shownDirty_) {
        const int b = selectionBeginIndex(), e = selectionEndIndex();
        std::u16string shown = maskedText();
        shown.replace(size_t(b), size_t(e - b), composition_);
        TextFieldRuns runs = runs_;
        TextFormat f = defaultFormat_;
        f.underline = true;
        // The runs get the same replacement as the string, so that they still cover it exactly.
        // The underline marks the text as uncommitted.
        runs.replace(b, e, int(composition_.size()), f);
        shownLayout_ = plain;
        shownLayout_.setRuns(toLayoutRuns(runs));
        shownLayout_.setText(utf::toUtf8(shown));
        shownDirty_ = false;
    }
    return shownLayout_;
}

// The common last step of an edit. The dirty flags come first, because the fit and the scroll
// limits read the layout; the fit comes before the scroll clamps, because they depend on the box
// size. Pass keepCaretVisible for edits at the caret, and fit = false where the box must not be
// resized.
void TextField::changed(bool keepCaretVisible, bool fit) {
    layoutDirty_ = shownDirty_ = true;
    const int len = length();
    anchor_ = std::clamp(anchor_, 0, len);
    caret_ = std::clamp(caret_, 0, len);
    if (fit) applyAutoSize();
    scrollV_ = std::clamp(scrollV_, 1, maxScrollV());
    scrollH_ = std::clamp(scrollH_, 0, maxScrollH());
    if (keepCaretVisible) scrollToCaret();
    invalidateContent();
}

// Fits the box to the text. With word wrap the height alone follows, since the width is what the
// lines are wrapped to.
void TextField::applyAutoSize() {
    if (autoSize_ == TextFieldAutoSize::NONE) return;
    const text::TextLayout& L = layout();
    double th = L.textHeight();
    // An empty field keeps one line's height, so that the caret and taps still have room.
    if (text_.empty()) th = inkHeight(L.lineMetrics(0));
    h_ = th + 2 * GUTTER;
    if (wordWrap_) return;
    const double newW = L.textWidth() + 2 * GUTTER;
    if (newW == w_) return;
    // Positive when the box shrinks. From 100 to 60 wide dx is 40: a centred field moves 20 along
    // its axis and a right-aligned one 40, which keeps the centre or the right edge in place.
    const double dx = w_ - newW;
    const double shift = autoSize_ == TextFieldAutoSize::CENTER ? dx / 2
                         : autoSize_ == TextFieldAutoSize::RIGHT ? dx
                                                                 : 0;
    w_ = newW;
    // The layout just measured was built for the old width, and alignment depends on that width.
    layoutDirty_ = true;
    if (shift != 0) {
        // Along the field's own x axis, so a scaled or rotated field keeps the right point too.
        const Matrix& m = matrix();
        // Both coordinates are worked out before either is set, so the second does not read a
        // position already moved.
        const double nx = x() + m.a * shift, ny = y() + m.b * shift;
        setX(nx);
        if (m.b != 0) setY(ny);
    }
}

// Where layout x = 0 falls in field coordinates. It reads scrollH_ unclamped, because
// scrollToCaret may scroll further than maxScrollH() allows while a long composition is shown.
double TextField::originX() const { return GUTTER - scrollH_; }

double TextField::originY() const {
    // scrollV_ counts lines from 1, the layout from 0. With scrollV_ 3 and that line at layout y
    // 28, the origin is 2 - 28 = -26, which puts the line at the top gutter.
    const int top = std::clamp(scrollV_, 1, layout().numLines()) - 1;
    return GUTTER - layout().lineMetrics(top).y;
}

// --- Text -------------------------------------------------------------------------------------------

std::string TextField::text() const { return utf::toUtf8(text_); }

void TextField::setText(const std::string& utf8) {
    text_ = normalizeBreaks(utf::toUtf16(utf8));
    // The runs are reset after text_ is assigned, because they must span the new length. Earlier
    // formatting is dropped in favour of the default format.
    runs_.reset(length(), defaultFormat_);
    composition_.clear();
    changed();
}

std::string TextField::htmlText() const { return textFieldHtml(text_, runs_, defaultFormat_); }

void TextField::setHtmlText(const std::string& html) {
    TextFieldHtmlText parsed = parseTextFieldHtml(html, defaultFormat_, condenseWhite_);
    text_ = std::move(parsed.text);
    runs_ = std::move(parsed.runs);
    // Runs that do not span the parsed text would break later range edits, so a mismatch falls
    // back to one default format for the whole text.
    if (runs_.length() != length()) runs_.reset(length(), defaultFormat_);
    composition_.clear();
    changed();
}

// Edits string and runs together and carries the selection along. It neither relayouts nor
// repaints, so callers must follow it with changed(), and they pass text whose breaks are already
// '\r'. Out-of-range indices are clamped, and an end before begin makes it a plain insertion at
// begin.
void TextField::replaceRange(int begin, int end, const std::u16string& text) {
    const int len = length();
    begin = std::clamp(begin, 0, len);
    end = std::clamp(end, begin, len);
    text_.replace(size_t(begin), size_t(end - begin), text);
    runs_.replace(begin, end, int(text.size()), defaultFormat_);
    const int added = int(text.size());
    // Positions up to begin stay, those from end on shift by the change in length, and those
    // inside move to the end of the new text. Replacing 2 to 5 with one character sends 7 to 5 and
    // 4 to 3. An insertion exactly at the caret leaves the caret before it, so callers that want
    // it after set it themselves.
    auto map = [&](int p) { return p <= begin ? p : p >= end ? p - (end - begin) + added : begin + added; };
    anchor_ = map(anchor_);
    caret_ = map(caret_);
}

void TextField::appendText(const std::string& utf8) {
    replaceRange(length(), length(), normalizeBreaks(utf::toUtf16(utf8)));
    changed();
}

void TextField::replaceText(int beginIndex, int endIndex, const std::string& utf8) {
    replaceRange(beginIndex, endIndex, normalizeBreaks(utf::toUtf16(utf8)));
    changed();
}

void TextField::replaceSelectedText(const std::string& utf8) {
    const std::u16string t = normalizeBreaks(utf::toUtf16(utf8));
    // Read before the replacement, which remaps anchor and caret and so changes what the selection
    // begins at.
    const int b = selectionBeginIndex();
    replaceRange(b, selectionEndIndex(), t);
    anchor_ = caret_ = b + int(t.size());
    changed(true);
}

// --- Formats ------------------------------------------------------------------------------------------

void TextField::setDefaultTextFormat(const TextFormat& format) {
    // Merges into the default without touching the existing runs, so text already in the field
    // keeps its formats. Text set later starts from the new default.
    defaultFormat_.merge(format);
    changed();
}

void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
    const int len = length();
    // A begin of -1 means the whole text; an end of -1 means the one character at begin. Asking
    // for one character at the very end gives an end of length + 1 and throws.
    if (beginIndex == -1) {
        beginIndex = 0;
        endIndex = len;
    } else if (endIndex == -1) {
        endIndex = beginIndex + 1;
    }
    if (beginIndex < 0 || beginIndex > len || endIndex < beginIndex || endIndex > len) outOfBounds();
    if (beginIndex == endIndex) return;
    if (format.hasCharacterPart()) runs_.apply(format.characterPart(), beginIndex, endIndex);
    if (format.hasParagraphPart()) {
        // Paragraph properties cover whole paragraphs, so the range grows back to just after the
        // previous '\r' and forward through the next one. In "ab\rcd\ref" the range 4 to 5 becomes
        // 3 to 6. The last paragraph may have no '\r', hence the limit to len.
        int pb = beginIndex, pe = endIndex - 1;
        while (pb > 0 && text_[size_t(pb - 1)] != u'\r') --pb;
        while (pe < len && text_[size_t(pe)] != u'\r') ++pe;
        runs_.apply(format.paragraphPart(), pb, std::min(pe + 1, len));
    }
    changed();
}

TextFormat TextField::getTextFormat(int beginIndex, int endIndex) const {
    const int len = length();
    if (beginIndex == -1) {
        beginIndex = 0;
        endIndex = len;
    } else if (endIndex == -1) {
        endIndex = beginIndex + 1;
    }
    // One past the length is allowed here, unlike in setTextFormat, so that the format at a caret
    // standing after the last character can be read.
    if (beginIndex < 0 || beginIndex > len || endIndex < beginIndex || endIndex > len + 1) outOfBounds();
    if (len == 0) return defaultFormat_;
    if (beginIndex >= endIndex || beginIndex == len) return runs_.at(beginIndex, defaultFormat_);
    return runs_.common(beginIndex, std::min(endIndex, len));
}

uint32_t TextField::textColor() const { return runs_.at(0, defaultFormat_).color.value_or(0); }

void TextField::setTextColor(uint32_t rgb) {
    defaultFormat_.color = rgb & 0xFFFFFF;
    runs_.setColor(rgb & 0xFFFFFF);
    // Colour does not change the size of the text, so the automatic fit is skipped.
    changed(false, false);
}

// --- Kind and behaviour ------------------------------------------------------------------------------

void TextField::setType(const std::string& type) {
    // Checked before any state changes, so a rejected value leaves the field as it was.
    if (type != TextFieldType::DYNAMIC && type != TextFieldType::INPUT)
        throw ArgumentError("Error #2008: Parameter type must be one of the accepted values.", 2008);
    if (type == type_) return;
    type_ = type;
    composition_.clear();
    changed(false, false);
}

void TextField::setAutoSize(const std::string& mode) {
    if (mode != TextFieldAutoSize::NONE && mode != TextFieldAutoSize::LEFT && mode != TextFieldAutoSize::CENTER &&
        mode != TextFieldAutoSize::RIGHT)
        throw ArgumentError("Error #2008: Parameter autoSize must be one of the accepted values.", 2008);
    if (mode == autoSize_) return;
    autoSize_ = mode;
    changed();
}

void TextField::setWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    changed();
}

void TextField::setSelectable(bool v) {
    if (v == selectable_) return;
    selectable_ = v;
    // A selection drag in progress would otherwise go on moving the caret through its stage
    // listeners.
    if (!v) endPointerDrag();
    invalidateContent();
}

void TextField::setRestrict(const std::optional<std::string>& pattern) {
    restrict_ = pattern;
    // The parsed filter is applied in userInsert, so it limits what the user types or pastes. Text
    // set by the program does not pass through it.
    restrictFilter_ = TextFieldRestrict(pattern ? std::optional<std::string_view>(*pattern) : std::nullopt);
}

void TextField::setDisplayAsPassword(bool v) {
    if (v == password_) return;
    password_ = v;
    changed();
}

void TextField::setAlwaysShowSelection(bool v) {
    if (v == alwaysShowSelection_) return;
    alwaysShowSelection_ = v;
    invalidateContent();
}

// --- Box ----------------------------------------------------------------------------------------------

void TextField::setBackground(bool v) {
    if (v == background_) return;
    background_ = v;
    invalidateContent();
}

void TextField::setBackgroundColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (rgb == backgroundColor_) return;
    backgroundColor_ = rgb;
    // A hidden background has nothing to repaint; the colour is kept for when it is turned on.
    if (background_) invalidateContent();
}

void TextField::setBorder(bool v) {
    if (v == border_) return;
    border_ = v;
    invalidateContent();
}

void TextField::setBorderColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (rgb == borderColor_) return;
    borderColor_ = rgb;
    if (border_) invalidateContent();
}

void TextField::setWidth(double v) {
    const Matrix& m = matrix();
    // The width is read in the parent's space; an unrotated scaled field divides by its scale.
    if (m.b == 0 && m.c == 0 && m.a != 0) v /= std::fabs(m.a);
    // Written as a negated comparison so that NaN becomes 0 as well as negative values.
    if (!(v >= 0)) v = 0;
    if (v == w_) return;
    w_ = v;
    // No fit here: with auto size on, it would replace the width just asked for.
    changed(false, false);
}

void TextField::setHeight(double v) {
    const Matrix& m = matrix();
    if (m.b == 0 && m.c == 0 && m.d != 0) v /= std::fabs(m.d);
    if (!(v >= 0)) v = 0;
    if (v == h_) return;
    h_ = v;
    changed(false, false);
}

// --- Metrics and lines -----------------------------------------------------------------------------------

double TextField::textWidth() const { return layout().textWidth(); }
double TextField::textHeight() const { return layout().textHeight(); }
int TextField::numLines() const { return layout().numLines(); }

std::string TextField::getLineText(int lineIndex) const {
    if (lineIndex < 0 || lineIndex >= numLines()) outOfBounds();
    const text::LineMetrics m = layout().lineMetrics(lineIndex);
    // The layout's line range is clamped to the string before substr, which throws when its start
    // lies past the end.
    const int b = std::clamp(m.beginIndex, 0, length());
    const int n = std::clamp(m.length, 0, length() - b);
    return utf::toUtf8(std::u16string_view(text_).substr(size_t(b), size_t(n)));
}

int TextField::getLineLength(int lineIndex) const {
    if (lineIndex < 0 || lineIndex >= numLines()) outOfBounds();
    return layout().lineMetrics(lineIndex).length;
}

int TextField::getLineOffset(int lineIndex) const {
    if (lineIndex < 0 || lineIndex >= numLines()) outOfBounds();
    return layout().lineMetrics(lineIndex).beginIndex;
}

// The x includes the gutter but not the horizontal scroll, so it describes the unscrolled field.
TextLineMetrics TextField::getLineMetrics(int lineIndex) const {
    if (lineIndex < 0 || lineIndex >= numLines()) outOfBounds();
    const text::LineMetrics m = layout().lineMetrics(lineIndex);
    return {m.x + GUTTER, m.width, m.height, m.ascent, m.descent, m.leading};
}

int TextField::getLineIndexOfChar(int charIndex) const {
    if (charIndex < 0 || charIndex >= length()) return -1;
    return layout().lineIndexOfChar(charIndex);
}

int TextField::getLineIndexAtPoint(double x, double y) const {
    // Subtracting the origin turns field coordinates into layout coordinates and takes in gutter
    // and scroll at once. getCharBoundaries adds it to go the other way.
    return layout().lineIndexAtPoint(x - originX(), y - originY());
}

int TextField::getCharIndexAtPoint(double x, double y) const {
    return layout().charIndexAtPoint(x - originX(), y - originY());
}

std::optional<Rectangle> TextField::getCharBoundaries(int charIndex) const {
    if (charIndex < 0 || charIndex >= length()) return std::nullopt;
    const render::RectF r = layout().charBoundaries(charIndex);
    return Rectangle(r.x + originX(), r.y + originY(), r.w, r.h);
}

// --- Scrolling ------------------------------------------------------------------------------------------

int TextField::maxScrollV() const {
    const text::TextLayout& L = layout();
    const int n = L.numLines();
    const double visible = h_ - 2 * GUTTER;
    const text::LineMetrics last = L.lineMetrics(n - 1);
    const double bottom = last.y + inkHeight(last);
    int first = n - 1;
    while (first > 0 && bottom - L.lineMetrics(first - 1).y <= visible + 1e-6) --first;
    return first + 1;
}

int TextField::scrollV() const { return std::clamp(scrollV_, 1, maxScrollV()); }

void TextField::setScrollV(int line) {
    line = std::clamp(line, 1, maxScrollV());
    if (line == scrollV_) return;
    scrollV_ = line;
    invalidateContent();
}

// The last line, counted from 1, that fits wholly below the top one. The top line counts even when
// it is taller than the box, so the result is at least scrollV().
int TextField::bottomScrollV() const {
    const text::TextLayout& L = layout();
    const int n = L.numLines();
    const int top = scrollV() - 1;
    const double visible = h_ - 2 * GUTTER, topY = L.lineMetrics(top).y;
    int bottom = top;
    while (bottom + 1 < n) {
        const text::LineMetrics m = L.lineMetrics(bottom + 1);
        if (m.y + inkHeight(m) - topY > visible + 1e-6) break;
        ++bottom;
    }
    return bottom + 1;
}

int TextField::maxScrollH() const {
    const double over = layout().textWidth() - (w_ - 2 * GUTTER);
    // Rounded up to whole pixels, so that scrolling to the limit uncovers the last fraction of the
    // text.
    return over > 0 ? int(std::ceil(over)) : 0;
}

int TextField::scrollH() const { return std::clamp(scrollH_, 0, maxScrollH()); }

void TextField::setScrollH(int pixels) {
    pixels = std::clamp(pixels, 0, maxScrollH());
    if (pixels == scrollH_) return;
    scrollH_ = pixels;
    invalidateContent();
}

// Scrolls by the least amount that brings the caret into view. It measures the shown layout, so
// the caret inside a composition counts too. It changes the scroll fields directly, leaving the
// repaint to the caller.
void TextField::scrollToCaret() {
    const text::TextLayout& L = shownLayout();
    const int index = caretInShown();
    const int line = std::clamp(L.lineIndexOfChar(index), 0, L.numLines() - 1);
    if (line + 1 < scrollV_) {
        scrollV_ = line + 1;
    } else {
        while (scrollV_ < line + 1 && bottomScrollV() < line + 1) ++scrollV_;
    }
    if (!wordWrap_) {
        const double cx = L.caretRect(index).x, visible = std::max(1.0, w_ - 2 * GUTTER);
        // The extra 1 leaves room for the one-pixel caret after the last character. The limit is
        // taken from the shown layout, as a composition can be wider than the committed text.
        const int maxH = std::max(0, int(std::ceil(L.textWidth() - visible + 1)));
        if (cx - scrollH_ < 0) scrollH_ = int(std::floor(cx));
        else if (cx - scrollH_ > visible - 1) scrollH_ = int(std::ceil(cx - visible + 1));
        scrollH_ = std::clamp(scrollH_, 0, maxH);
    }
}

// --- Selection -------------------------------------------------------------------------------------------

void TextField::setSelection(int beginIndex, int endIndex) {
    const int len = length();
    beginIndex = std::clamp(beginIndex, 0, len);
    endIndex = std::clamp(endIndex, 0, len);
    // Ordered so that the caret ends up at the higher index: a call with 5 and 2 gives anchor 2
    // and caret 5.
    if (beginIndex > endIndex) std::swap(beginIndex, endIndex);
    if (beginIndex == anchor_ && endIndex == caret_) return;
    anchor_ = beginIndex;
    caret_ = endIndex;
    // The composition replaces the selected range, so a moved selection changes the shown layout
    // even though the text is the same.
    shownDirty_ = true;
    if (focused_) scrollToCaret();
    invalidateContent();
}

// Moves the caret, dragging the selection along when extend is true and collapsing it otherwise.
void TextField::moveCaret(int index, bool extend) {
    index = std::clamp(index, 0, length());
    // A plain move to the caret's own position still has work to do when a range is selected: it
    // must collapse it.
    if (index == caret_ && (extend || anchor_ == caret_)) return;
    caret_ = index;
    if (!extend) anchor_ = index;
    shownDirty_ = true;
    scrollToCaret();
    invalidateContent();
}

int TextField::prevCharIndex(int i) const {
    if (i <= 0) return 0;
    --i;
    // Steps over a surrogate pair as one character. With a pair at 1 and 2, going back from 3
    // gives 1, and nextCharIndex goes from 1 to 3.
    if (i > 0 && isLow(text_[size_t(i)]) && isHigh(text_[size_t(i - 1)])) --i;
    return i;
}

int TextField::nextCharIndex(int i) const {
    const int len = length();
    if (i >= len) return len;
    ++i;
    if (i < len && isLow(text_[size_t(i)]) && isHigh(text_[size_t(i - 1)])) ++i;
    return i;
}

// --- Text entry -----------------------------------------------------------------------------------------

std::string TextField::compositionText() const { return utf::toUtf8(composition_); }
std::string TextField::shownText() const { return shownLayout().text(); }

std::string TextField::clipboard() { return utf::toUtf8(clipboardStore()); }
void TextField::setClipboard(const std::string& utf8) { clipboardStore() = utf::toUtf16(utf8); }

// Bubbles and cannot be cancelled. Listeners run inside this call and may change the field or drop
// the last reference to it.
void TextField::sendChange() {
    Event e(Event::CHANGE, true, false);
    dispatchEvent(e);
}

// The path for typed, pasted and IME text: filter, cut to maxChars, replace the selection, send
// CHANGE. Returns false when nothing is left to insert; the selection is then kept and no event is
// sent. The string is taken by value, so a paste works on its own copy of the clipboard.
bool TextField::userInsert(std::u16string in) {
    if (!isInput()) return false;
    std::u16string out;
    for (size_t i = 0; i < in.size();) {
        const size_t at = i;
        // decode moves i past the whole character, so the start is kept in at for the look back at
        // a preceding '\r'.
        char32_t c = utf::decode(std::u16string_view(in), i);
        if (c == U'\r' || c == U'\n') {
            if (c == U'\n' && at > 0 && in[at - 1] == u'\r') continue;
            if (multiline_) out += u'\r';
            continue;
        }
        // The filter may substitute a character as well as reject it, which it signals with 0.
        // Line breaks were handled above and do not reach it.
        c = restrictFilter_.filter(c);
        if (c == 0) continue;
        utf::append(out, c);
    }
    const int b = selectionBeginIndex(), e = selectionEndIndex();
    if (maxChars_ > 0) {
        // The selected text is about to go, so its length counts as free room: a limit of 10 with
        // 9 characters, 3 of them selected, leaves 4. A maxChars of 0 means no limit.
        const int room = maxChars_ - (length() - (e - b));
        if (room <= 0) {
            out.clear();
        } else if (int(out.size()) > room) {
            size_t cut = size_t(room);
            if (isHigh(out[cut - 1])) --cut; // do not split a pair
            out.resize(cut);
        }
    }
    if (out.empty()) return false;
    replaceRange(b, e, out);
    anchor_ = caret_ = b + int(out.size());
    changed(true);
    sendChange();
    return true;
}

bool TextField::userDelete(int begin, int end) {
    // An empty range sends no CHANGE, as with Backspace at the start or Delete at the end of the
    // text.
    if (!isInput() || begin >= end) return false;
    replaceRange(begin, end, u"");
    anchor_ = caret_ = begin;
    changed(true);
    sendChange();
    return true;
}

void TextField::onTextInput(TextEvent& event) {
    if (!isInput()) return;
    // A CHANGE listener may release the last owner of this field; the local reference keeps it
    // alive until the method returns.
    auto keep = weak_from_this().lock();
    const bool wasComposing = !composition_.empty();
    // The composition ends before the committed text goes in, so that the scroll to the caret in
    // userInsert measures the final text and not the old composition.
    composition_.clear();
    compositionCursor_ = -1;
    shownDirty_ = true;
    // When nothing was inserted, no repaint was requested, yet the composition must still vanish
    // from the screen.
    if (!userInsert(utf::toUtf16(event.text)) && wasComposing) invalidateContent();
}

// Holds the IME's text without touching text_ or sending CHANGE; the commit arrives later through
// onTextInput. An empty string ends the composition and brings the selected text back into view.
void TextField::onComposition(const std::string& utf8, int cursor) {
    if (!isInput()) return;
    std::u16string c = utf::toUtf16(utf8);
    std::erase_if(c, [](char16_t u) { return u == u'\r' || u == u'\n'; });
    if (c == composition_ && cursor == compositionCursor_) return;
    composition_ = std::move(c);
    compositionCursor_ = cursor;
    shownDirty_ = true;
    scrollToCaret();
    invalidateContent();
}

void TextField::onKeyDown(KeyboardEvent& event) {
    if (!composition_.empty()) return; // the IME owns the keys while it composes
    // A selectable field that is not an input still gets caret movement and copying; userInsert
    // and userDelete refuse to edit it.
    if (!isInput() && !selectable_) return;
    auto keep = weak_from_this().lock();
    const unsigned key = event.keyCode;
    const bool shift = event.shiftKey;
    const int len = length(), b = selectionBeginIndex(), e = selectionEndIndex();
    if (event.ctrlKey) {
        switch (key) {
        case Keyboard::A:
            setSelection(0, len);
            return;
        case Keyboard::C:
            if (!password_ && b < e) clipboardStore() = text_.substr(size_t(b), size_t(e - b));
            return;
        case Keyboard::X:
            if (isInput() && !password_ && b < e) {
                clipboardStore() = text_.substr(size_t(b), size_t(e - b));
                userDelete(b, e);
            }
            return;
        case Keyboard::V:
            userInsert(clipboardStore());
            return;
        case Keyboard::HOME:
            moveCaret(0, shift);
            return;
        case Keyboard::END:
            moveCaret(len, shift);
            return;
        // Other keys held with Ctrl go on to the plain handling below, so Ctrl+Left moves like
        // Left.
        default:
            break;
        }
    }
    const text::TextLayout& L = layout();
    switch (key) {
    case Keyboard::LEFT:
        // Without Shift, an arrow key on a selection collapses it to the edge on that side instead
        // of stepping a character.
        moveCaret(!shift && b != e ? b : prevCharIndex(caret_), shift);
        break;
    case Keyboard::RIGHT:
        moveCaret(!shift && b != e ? e : nextCharIndex(caret_), shift);
        break;
    case Keyboard::HOME:
    case Keyboard::END: {
        const int line = std::clamp(L.lineIndexOfChar(caret_), 0, L.numLines() - 1);
        const text::LineMetrics m = L.lineMetrics(line);
        int end = m.beginIndex + m.length;
        // A line's length can include its closing '\r', and a caret after that would stand on the
        // next line. For "ab\rcd" the first line ends at 3, so End goes to 2.
        if (end > m.beginIndex && end <= len && text_[size_t(end - 1)] == u'\r') --end;
        moveCaret(key == Keyboard::HOME ? m.beginIndex : end, shift);
        break;
    }
    case Keyboard::UP:
    case Keyboard::DOWN: {
        const int line = std::clamp(L.lineIndexOfChar(caret_), 0, L.numLines() - 1);
        const int target = line + (key == Keyboard::UP ? -1 : 1);
        if (target < 0) {
            moveCaret(0, shift);
        } else if (target >= L.numLines()) {
            moveCaret(len, shift);
        } else {
            const text::LineMetrics m = L.lineMetrics(target);
            // Aims at the caret's present x, halfway down the target line. The x is not remembered
            // between presses, so passing through a short line can change the column.
            moveCaret(L.caretIndexAtPoint(L.caretRect(caret_).x, m.y + m.height / 2), shift);
        }
        break;
    }
    case Keyboard::BACKSPACE:
        if (b != e) userDelete(b, e);
        else userDelete(prevCharIndex(caret_), caret_);
        break;
    case Keyboard::DELETE:
        if (b != e) userDelete(b, e);
        else userDelete(caret_, nextCharIndex(caret_));
        break;
    case Keyboard::ENTER:
        if (multiline_) userInsert(u"\r");
        break;
    default:
        break;
    }
}

void TextField::onFocusIn() {
    focused_ = true;
    invalidateContent();
}

void TextField::onFocusOut() {
    focused_ = false;
    // An unfinished composition is dropped, not committed, and the text it was covering shows
    // again.
    composition_.clear();
    compositionCursor_ = -1;
    shownDirty_ = true;
    endPointerDrag();
    invalidateContent();
}

bool TextField::isFocusable() const { return isInput() || selectable_; }
bool TextField::acceptsTextInput() const { return isInput(); }

// The caret's rectangle, mapped through the concatenated matrix. The caret is held inside the box
// first, so that one scrolled out of view still gives a place on the field, at least 1 high before
// the mapping.
std::optional<Rectangle> TextField::textInputArea() const {
    const render::RectF c = shownLayout().caretRect(caretInShown());
    const double x = std::clamp(originX() + c.x, 0.0, w_), y = std::clamp(originY() + c.y, 0.0, h_);
    const render::RectF local{x, y, 1, std::max(1.0, std::min(c.h, h_ - y))};
    return Rectangle::fromRectF(concatenatedMatrix().toAffine().mapRect(local));
}

// --- Pointer --------------------------------------------------------------------------------------------

int TextField::caretAtFieldPoint(double x, double y) const {
    // Uses the plain layout, so the result is an index into text_ even while a composition is
    // shown.
    return layout().caretIndexAtPoint(x - originX(), y - originY());
}

void TextField::onMouseDown(MouseEvent& e) {
    if (e.targetPtr() != this || (!isInput() && !selectable_)) return;
    const int index = caretAtFieldPoint(e.localX, e.localY);
    // An input field that is not selectable still gets its caret placed, but Shift does not extend
    // and no drag begins.
    moveCaret(index, e.shiftKey && selectable_);
    if (!selectable_) return;
    // Clears a drag whose release never arrived, so the old stage does not keep its listeners.
    endPointerDrag();
    if (auto st = stage()) {
        dragStage_ = st;
        // Listening on the stage lets the selection follow the pointer after it leaves the field.
        st->addEventListener(MouseEvent::MOUSE_MOVE, Listener(this, &TextField::onStageMouseMove));
        st->addEventListener(MouseEvent::MOUSE_UP, Listener(this, &TextField::onStageMouseUp));
    }
}

void TextField::onStageMouseMove(MouseEvent& e) {
    const Point p = globalToLocal(Point(e.stageX, e.stageY));
    // Extending keeps the anchor where the press set it.
    moveCaret(caretAtFieldPoint(p.x, p.y), true);
}

void TextField::onStageMouseUp(MouseEvent&) { endPointerDrag(); }

// Harmless to call when no drag is running. The removal builds fresh Listener values, so it
// depends on their comparing equal to those added in onMouseDown.
void TextField::endPointerDrag() {
    auto st = dragStage_.lock();
    dragStage_.reset();
    if (!st) return;
    st->removeEventListener(MouseEvent::MOUSE_MOVE, Listener(this, &TextField::onStageMouseMove));
    st->removeEventListener(MouseEvent::MOUSE_UP, Listener(this, &TextField::onStageMouseUp));
}

void TextField::onMouseWheel(MouseEvent& e) {
    // A positive delta goes towards the start of the text, one line per unit; setScrollV clamps
    // the result.
    if (mouseWheelEnabled_ && e.delta != 0) setScrollV(scrollV() - e.delta);
}

// --- Painting --------------------------------------------------------------------------------------------

bool TextField::selectionShown() const {
    // Hidden while composing, because the composition then occupies the selected range.
    return composition_.empty() && anchor_ != caret_ && (focused_ || alwaysShowSelection_);
}

bool TextField::caretShown() const { return focused_ && isInput() && (anchor_ == caret_ || !composition_.empty()); }

int TextField::caretInShown() const {
    if (composition_.empty()) return caret_;
    const int n = int(composition_.size());
    // A negative cursor means the end of the composition. With the selection starting at 4 and
    // three composed characters, cursor 1 gives 5 and cursor -1 gives 7.
    return selectionBeginIndex() + (compositionCursor_ < 0 ? n : std::min(compositionCursor_, n));
}

render::RectF TextField::contentBounds(bool) const { return {0, 0, w_, h_}; }

// The whole box takes the pointer, not just the glyphs. The right and bottom edges are excluded,
// so touching fields do not both claim a point.
bool TextField::hitTestContent(double x, double y, bool) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }


// Paints from back to front: background, selection, text, caret, border. Text, selection and caret
// are clipped to the box, since scrolled lines extend beyond it.
void TextField::paintContent(render::Painter& painter, const PaintContext&) const {
    if (painter.matrix().determinant() == 0 || !(w_ > 0) || !(h_ > 0)) return;
    const render::RectF box{0, 0, w_, h_};
    if (background_) painter.fillRect(box, backgroundColor_, 1);
    const text::TextLayout& L = shownLayout();
    const double ox = originX(), oy = originY();
    painter.save();
    painter.clipRect(box);
    if (selectionShown()) {
        const int b = selectionBeginIndex(), e = selectionEndIndex();
        for (int i = 0; i < L.numLines(); ++i) {
            const text::LineMetrics m = L.lineMetrics(i);
            const int ls = m.beginIndex, le = m.beginIndex + m.length;
            // The part of the selection on this line. Selection and shown layout share indices
            // here, because selectionShown() is false during a composition.
            const int s = std::max(b, ls), t = std::min(e, le);
            if (s >= t) continue;
            const double x1 = L.caretRect(s).x;
            // When the selection reaches the line's end, caretRect(t) could already lie on the
            // next line, so the line's own right edge is used. The minimum of 3 keeps a selected
            // empty line visible.
            const double x2 = t >= le ? std::max(m.x + m.width, x1 + 3) : L.caretRect(t).x;
            painter.fillRect({ox + std::min(x1, x2), oy + m.y, std::fabs(x2 - x1), m.height}, SELECTION_COLOR, 1);
        }
    }
    L.draw(painter.cairo(), ox, oy, painter.alpha());
    if (caretShown()) {
        const render::RectF c = L.caretRect(caretInShown());
        painter.fillRect({ox + c.x, oy + c.y, 1, c.h}, defaultFormat_.color.value_or(0), 1);
    }
    painter.restore();
    if (border_) {
        render::Path path;
        // Half a pixel in, a stroke 1 wide stays inside the box: for a width of 100 the path runs
        // from 0.5 to 99.5 and the stroke covers 0 to 100.
        path.rect(0.5, 0.5, std::max(0.0, w_ - 1), std::max(0.0, h_ - 1));
        render::StrokeStyle style;
        style.width = 1;
        style.color = borderColor_;
        style.cap = render::LineCap::Square;
        style.join = render::LineJoin::Miter;
        painter.strokePath(path, style);
    }
}

} // namespace rt
