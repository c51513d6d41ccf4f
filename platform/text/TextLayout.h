#pragma once
// TextLayout: text with format runs laid out by pango, giving the metrics a text field reports
// (textWidth, textHeight, lines), hit testing for caret and selection, and drawing.
//
// Indices (runs, caret, character lookups) count UTF-16 code units, as the runtime's text
// indices do; the text itself is UTF-8. Coordinates are relative to the text origin, i.e. inside
// the 2-px gutter that a text field adds around its text: the field draws at (2, 2) and passes
// its width minus 4 as the wrap width.
//
// Paragraph settings (align, leading, indent, margins) come from the format of the first
// character and apply to the whole text. There is no multiline switch here: line breaks in the
// text always show, and whether Enter may insert one is the input field's business.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace rt::text {

enum class Align { Left, Center, Right, Justify };

// A resolved text format (every field has a value; merging of unset fields is the caller's).
struct TextFormat {
    std::string font = "_sans";
    double size = 12; // pixels
    uint32_t color = 0; // RGB
    bool bold = false, italic = false, underline = false;
    Align align = Align::Left;
    double leading = 0;       // extra pixels between lines
    double letterSpacing = 0; // extra pixels between characters
    double indent = 0;        // first line of each paragraph
    double leftMargin = 0, rightMargin = 0;
    bool operator==(const TextFormat&) const = default;
};

// A format applied to [begin, end) (UTF-16 indices) over the default format.
struct FormatRun {
    int begin = 0, end = 0;
    TextFormat format;
    bool operator==(const FormatRun&) const = default;
};

struct LineMetrics {
    double x = 0;       // left of the line's first glyph
    double y = 0;       // top of the line box
    double width = 0;   // advance width of the line
    double ascent = 0, descent = 0, leading = 0;
    double height = 0;  // ascent + descent + leading
    int beginIndex = 0; // UTF-16 index of the first character
    int length = 0;     // UTF-16 units, including the line's break
};

class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&);
    TextLayout& operator=(const TextLayout&);
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    // Setters that do not change anything keep the current layout (no re-layout).
    void setText(const std::string& utf8);
    const std::string& text() const { return text_; }
    void setDefaultFormat(const TextFormat& format);
    const TextFormat& defaultFormat() const { return defaultFormat_; }
    // Runs in order of application; later runs win where they overlap.
    void setRuns(std::vector<FormatRun> runs);
    const std::vector<FormatRun>& runs() const { return runs_; }
    // Wrap width in pixels (used when wordWrap is on, and for alignment).
    void setWidth(double width);
    double width() const { return width_; }
    // Chinese wraps at any character, Latin at word boundaries (a word longer than the width
    // breaks inside).
    void setWordWrap(bool wrap);
    bool wordWrap() const { return wordWrap_; }

    // Widest line's advance width and the sum of line heights; both 0 for empty text.
    double textWidth() const;
    double textHeight() const;
    // At least 1 (an empty text has one empty line).
    int numLines() const;
    LineMetrics lineMetrics(int line) const;
    int lineIndexOfChar(int index) const;
    int lineIndexAtPoint(double x, double y) const; // -1 outside the text

    // Character under the point, or -1 when the point is not over one.
    int charIndexAtPoint(double x, double y) const;
    // Nearest caret position (0..length) for a point, for placing the caret by a tap.
    int caretIndexAtPoint(double x, double y) const;
    // Box of one character (empty for an index outside the text).
    render::RectF charBoundaries(int index) const;
    // Caret line at an insertion index (x, top, height in the RectF; width 0).
    render::RectF caretRect(int index) const;
    // UTF-16 length of the text.
    int length() const;

    // Draws with the text origin at (x, y) in the context's user space, with extra opacity.
    void draw(cairo_t* cr, double x, double y, double alpha = 1.0) const;

    // Underlying pango layout (built on demand), for callers that need more.
    PangoLayout* pangoLayout() const;

    // Number of pango layouts built by the whole process (for cache tests and statistics).
    static long layoutsBuilt();
    // Empties the process-wide cache of built layouts.
    static void clearCache();

    struct Built;

private:
    const Built& built() const;
    void invalidate();

    std::string text_;
    TextFormat defaultFormat_;
    std::vector<FormatRun> runs_;
    double width_ = 100;
    bool wordWrap_ = false;
    mutable std::shared_ptr<const Built> built_;
};

} // namespace rt::text
