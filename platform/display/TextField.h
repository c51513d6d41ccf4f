#pragma once
// TextField: dynamic and input text of the classic display list.
//
// The text is UTF-8 at this API; every index (selection, caret, formats, lines, characters) counts
// UTF-16 units, as the runtime's do. Line breaks are kept and read back as "\r" ("\n" and "\r\n"
// become "\r"), as the runtime keeps them.
//
// The field is a box (default 100 x 100) with a 2-pixel gutter around the text. autoSize fits the
// box to the text (width = textWidth + 4 unless wordWrap, height = textHeight + 4) and keeps its
// left edge, centre or right edge. Text set by code takes defaultTextFormat; so does what the
// user types. maxChars and restrict only limit what the user enters.
//
// Input fields take the focus on a press (which also places the caret under the pointer), keys
// (arrows, Home, End, Backspace, Delete, Enter when multiline, Ctrl+A/C/X/V with a clipboard shared
// by every field of the process), typed text and IME composition (drawn underlined at the caret
// until it is committed). Each user edit sends Event.CHANGE (bubbling); setting the text by code
// does not. TEXT_INPUT is sent by the stage before the text is taken; preventing its default
// keeps it out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/InteractiveObject.h"
#include "display/TextFieldAutoSize.h"
#include "display/TextFieldRestrict.h"
#include "display/TextFieldRuns.h"
#include "display/TextFieldType.h"
#include "display/TextFormat.h"
#include "text/TextLayout.h"

namespace rt {

class MouseEvent;
class Stage;

struct AntiAliasType {
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* ADVANCED = "advanced";
};

// One line's metrics, in the field's coordinates (x includes the gutter).
struct TextLineMetrics {
    double x = 0, width = 0, height = 0, ascent = 0, descent = 0, leading = 0;
};

class TextField : public InteractiveObject {
    RT_CLASS(TextField)
public:
    TextField();
    ~TextField() override;

    // --- Text ---------------------------------------------------------------------------------------
    std::string text() const;
    // Replaces the text; every character takes defaultTextFormat.
    void setText(const std::string& utf8);
    std::string htmlText() const;
    void setHtmlText(const std::string& html);
    void appendText(const std::string& utf8);
    // Indices are clamped into the text.
    void replaceText(int beginIndex, int endIndex, const std::string& utf8);
    void replaceSelectedText(const std::string& utf8);
    int length() const { return int(text_.size()); }

    // --- Formats ------------------------------------------------------------------------------------
    // Setting merges the set fields into the current default (the text already there keeps its look).
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& format);
    // begin -1: the whole text; end -1: the one character at begin. Paragraph fields (align,
    // margins, indents, leading) go to the whole paragraphs the range touches. RangeError (#2006)
    // for indices outside the text.
    void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);
    // What the characters of the range share (other fields unset); the default format when empty.
    TextFormat getTextFormat(int beginIndex = -1, int endIndex = -1) const;
    uint32_t textColor() const;
    // Colours the whole text and the default format.
    void setTextColor(uint32_t rgb);

    // --- Kind and behaviour ---------------------------------------------------------------------------
    const std::string& type() const { return type_; }
    // TextFieldType::DYNAMIC or INPUT; anything else throws ArgumentError (#2008).
    void setType(const std::string& type);
    const std::string& autoSize() const { return autoSize_; }
    // A TextFieldAutoSize value; anything else throws ArgumentError (#2008).
    void setAutoSize(const std::string& mode);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v);
    // 0: no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int v) { maxChars_ = v < 0 ? 0 : v; }
    const std::optional<std::string>& restrict() const { return restrict_; }
    void setRestrict(const std::optional<std::string>& pattern);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool v);
    bool condenseWhite() const { return condenseWhite_; }
    void setCondenseWhite(bool v) { condenseWhite_ = v; }
    bool mouseWheelEnabled() const { return mouseWheelEnabled_; }
    void setMouseWheelEnabled(bool v) { mouseWheelEnabled_ = v; }
    bool alwaysShowSelection() const { return alwaysShowSelection_; }
    void setAlwaysShowSelection(bool v);
    // Kept for callers; rendering always uses the shipped font with greyscale antialiasing.
    const std::string& antiAliasType() const { return antiAliasType_; }
    void setAntiAliasType(const std::string& v) { antiAliasType_ = v; }
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) { embedFonts_ = v; }

    // --- Box --------------------------------------------------------------------------------------------
    bool background() const { return background_; }
    void setBackground(bool v);
    uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(uint32_t rgb);
    bool border() const { return border_; }
    void setBorder(bool v);
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t rgb);
    // Setting resizes the box (the text re-wraps) instead of scaling the field.
    void setWidth(double v) override;
    void setHeight(double v) override;
    // The box in the field's own units.
    double boxWidth() const { return w_; }
    double boxHeight() const { return h_; }

    // --- Metrics and lines ---------------------------------------------------------------------------
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // Line queries throw RangeError (#2006) for a line outside 0..numLines-1.
    std::string getLineText(int lineIndex) const;
    int getLineLength(int lineIndex) const;
    int getLineOffset(int lineIndex) const;
    TextLineMetrics getLineMetrics(int lineIndex) const;
    // -1 for an index outside the text.
    int getLineIndexOfChar(int charIndex) const;
    // Field coordinates; -1 when no line / character is there.
    int getLineIndexAtPoint(double x, double y) const;
    int getCharIndexAtPoint(double x, double y) const;
    // The character's box in field coordinates (as drawn, scrolling included); none outside the text.
    std::optional<Rectangle> getCharBoundaries(int charIndex) const;

    // --- Scrolling ------------------------------------------------------------------------------------
    // Lines from 1; scrollH in pixels.
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;
    int bottomScrollV() const;
    int scrollH() const;
    void setScrollH(int pixels);
    int maxScrollH() const;

    // --- Selection ------------------------------------------------------------------------------------
    int selectionBeginIndex() const { return std::min(anchor_, caret_); }
    int selectionEndIndex() const { return std::max(anchor_, caret_); }
    int caretIndex() const { return caret_; }
    // Clamped into the text; the caret goes to endIndex.
    void setSelection(int beginIndex, int endIndex);

    // --- Text entry state (for hosts and tests) -------------------------------------------------------
    // The IME's uncommitted text (UTF-8), empty when none.
    std::string compositionText() const;
    // The text as drawn: "*" for each unit in a password field, the composition at the caret.
    std::string shownText() const;
    bool hasFocus() const { return focused_; }

    // The clipboard of Ctrl+C / X / V, shared by every field of the process.
    static std::string clipboard();
    static void setClipboard(const std::string& utf8);

    // --- Display hooks --------------------------------------------------------------------------------
    render::RectF contentBounds(bool withStroke = true) const override;
    bool hitTestContent(double x, double y, bool shapeFlag) const override;
    void paintContent(render::Painter& painter, const PaintContext& context) const override;

    bool isFocusable() const override;
    bool acceptsTextInput() const override;
    std::optional<Rectangle> textInputArea() const override;
    void onKeyDown(KeyboardEvent& event) override;
    void onTextInput(TextEvent& event) override;
    void onComposition(const std::string& utf8, int cursor) override;
    void onFocusIn() override;
    void onFocusOut() override;

private:
    bool isInput() const;
    // After a change of text, formats or box: re-lays out, fits an autoSize box, clamps scrolling
    // and asks for a redraw.
    void changed(bool keepCaretVisible = false, bool fit = true);
    const text::TextLayout& layout() const;
    // The drawn layout (the composition inserted); the plain layout when nothing is composed.
    const text::TextLayout& shownLayout() const;
    std::u16string maskedText() const;
    void applyAutoSize();
    void scrollToCaret();
    // Text origin in field coordinates.
    double originX() const;
    double originY() const;
    // Whether the selection / caret are drawn now.
    bool selectionShown() const;
    bool caretShown() const;
    int caretInShown() const;

    // Replaces [begin, end) with text of the default format and moves the selection as the
    // runtime does.
    void replaceRange(int begin, int end, const std::u16string& text);
    // A user edit: the selection replaced by `text` filtered by restrict, multiline and maxChars.
    // Returns whether anything changed (CHANGE was then sent).
    bool userInsert(std::u16string text);
    bool userDelete(int begin, int end);
    void sendChange();
    void moveCaret(int index, bool extend);
    int prevCharIndex(int i) const;
    int nextCharIndex(int i) const;

    void onMouseDown(MouseEvent& e);
    void onStageMouseMove(MouseEvent& e);
    void onStageMouseUp(MouseEvent& e);
    void onMouseWheel(MouseEvent& e);
    void endPointerDrag();
    int caretAtFieldPoint(double x, double y) const;

    std::u16string text_;
    TextFieldRuns runs_;
    TextFormat defaultFormat_;

    std::string type_ = TextFieldType::DYNAMIC;
    std::string autoSize_ = TextFieldAutoSize::NONE;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool selectable_ = true;
    int maxChars_ = 0;
    std::optional<std::string> restrict_;
    TextFieldRestrict restrictFilter_;
    bool password_ = false;
    bool condenseWhite_ = false;
    bool mouseWheelEnabled_ = true;
    bool alwaysShowSelection_ = false;
    std::string antiAliasType_ = AntiAliasType::NORMAL;
    bool embedFonts_ = false;

    bool background_ = false;
    uint32_t backgroundColor_ = 0xFFFFFF;
    bool border_ = false;
    uint32_t borderColor_ = 0x000000;
    double w_ = 100, h_ = 100;

    int scrollV_ = 1;
    int scrollH_ = 0;
    int anchor_ = 0, caret_ = 0;
    bool focused_ = false;
    std::u16string composition_;
    int compositionCursor_ = -1;

    std::weak_ptr<Stage> dragStage_;

    mutable text::TextLayout layout_;
    mutable bool layoutDirty_ = true;
    mutable text::TextLayout shownLayout_;
    mutable bool shownDirty_ = true;
};

} // namespace rt
