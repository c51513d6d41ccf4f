/*
 * Lays out formatted UTF-8 text with pango and answers metric, hit-test and drawing requests from
 * the result. Setters only drop the held result; the next query goes through built(), which looks
 * in a process-wide cache keyed by the whole input and runs build() on a miss. Callers speak
 * UTF-16 indices and pixels while pango speaks byte offsets and its own units, so queries convert
 * on the way in and out. Left margin and unwrapped alignment live outside pango, so x positions
 * taken from pango need a per-line correction.
 */
#include "text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "text/Fonts.h"

namespace rt::text {

namespace {

// Pango counts in 1/1024 pixel, so 12.5 px is 12800 units. Being a double, it keeps fractions when
// dividing: 1536 units give 1.5 px.
constexpr double PS = PANGO_SCALE;
inline double fromPango(int v) { return v / PS; }
inline int toPango(double v) { return int(std::lround(v * PS)); }

long g_layoutsBuilt = 0;

// One glyph run ready to draw: its origin, colour and underline.
struct DrawRun {
    // Borrowed from the layout's line, so it is valid only while Built::layout lives.
    PangoGlyphItem* item;
    double x, baseline, width;
    uint32_t color;
    bool underline;
    // Offset is measured downwards from the baseline; both stay 0 for a run without underline.
    double underlineOffset, underlineThickness;
};

} // namespace

// Result of one build, constant afterwards and shared by the cache and every TextLayout with the
// same input. It owns the layout that the items in runs point into.
struct TextLayout::Built {
    PangoLayout* layout = nullptr;
    std::string text; // as given to pango (valid UTF-8)
    // Both tables carry an extra entry for the end of the text, so an index equal to the length
    // converts too.
    std::vector<int> u16ToByte; // size u16 length + 1
    std::vector<int> byteToU16; // size byte length + 1
    std::vector<LineMetrics> lines;
    std::vector<double> lineOriginX; // line origin in our coordinates
    std::vector<DrawRun> runs;
    double textWidth = 0, textHeight = 0;
    double offsetX = 0; // left margin and manual alignment are added per line, not in pango

    ~Built() {
        if (layout) g_object_unref(layout);
    }

    int toByte(int u16) const {
        u16 = std::clamp(u16, 0, int(u16ToByte.size()) - 1);
        return u16ToByte[size_t(u16)];
    }
    int toU16(int byte) const {
        byte = std::clamp(byte, 0, int(byteToU16.size()) - 1);
        return byteToU16[size_t(byte)];
    }
};

namespace {

// Process-wide cache of built layouts by their whole input, least recently used dropped first.
class LayoutCache {
public:
    // Splicing moves the list node to the front without invalidating the iterator kept in the map,
    // so the map entry needs no update.
    std::shared_ptr<const TextLayout::Built> find(const std::string& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second.second);
        return it->second.first;
    }
    // The key must not be present yet, so that each list node matches one map entry; built() calls
    // this only after find() failed.
    void put(const std::string& key, std::shared_ptr<const TextLayout::Built> b) {
        order_.push_front(key);
        map_[key] = {std::move(b), order_.begin()};
        while (map_.size() > CAPACITY) {
            // The map entry goes first because its key is read from the list node that pop_back
            // destroys.
            map_.erase(order_.back());
            order_.pop_back();
        }
    }
    void clear() {
        map_.clear();
        order_.clear();
    }

private:
    static constexpr size_t CAPACITY = 512;
    std::list<std::string> order_;
    std::unordered_map<std::string, std::pair<std::shared_ptr<const TextLayout::Built>, std::list<std::string>::iterator>>
        map_;
};

// Never deleted, so no destructor runs for it at exit and the layouts it holds are not released
// during static teardown.
LayoutCache& cache() {
    static LayoutCache* c = new LayoutCache();
    return *c;
}

// Seventeen significant digits tell any two different doubles apart, so formats that differ only
// slightly get different keys. The control characters end the font name and the format, keeping
// neighbouring fields from running together.
void appendFormat(std::string& key, const TextFormat& f) {
    key += f.font;
    key += '\x1f';
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.17g|%u|%d%d%d|%d|%.17g|%.17g|%.17g|%.17g|%.17g\x1e", f.size, f.color, f.bold,
                  f.italic, f.underline, int(f.align), f.leading, f.letterSpacing, f.indent, f.leftMargin,
                  f.rightMargin);
    key += buf;
}

// Index tables between UTF-8 bytes and UTF-16 units.
void buildIndexMaps(const std::string& s, std::vector<int>& u16ToByte, std::vector<int>& byteToU16) {
    byteToU16.assign(s.size() + 1, 0);
    u16ToByte.clear();
    int u16 = 0;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        n = std::min(n, s.size() - i);
        // Four-byte sequences encode code points above U+FFFF, which take two UTF-16 units.
        const int units = n == 4 ? 2 : 1;
        for (size_t k = 0; k < n; ++k) byteToU16[i + k] = u16;
        for (int k = 0; k < units; ++k) u16ToByte.push_back(int(i));
        u16 += units;
        i += n;
    }
    byteToU16[s.size()] = u16;
    u16ToByte.push_back(int(s.size()));
}

// The caller frees the result. The absolute size makes f.size pixels rather than points, so the
// context's resolution does not scale it; sizes below 1 are raised to 1.
PangoFontDescription* describe(const TextFormat& f) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, FontLibrary::instance().resolveFamily(f.font).c_str());
    pango_font_description_set_absolute_size(d, std::max(1.0, f.size) * PS);
    pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// The list takes ownership of the attribute. Start and end are byte offsets, end exclusive.
void addAttr(PangoAttrList* list, PangoAttribute* a, int start, int end) {
    a->start_index = guint(start);
    a->end_index = guint(end);
    pango_attr_list_insert(list, a);
}

// The format in force at a UTF-16 index: the last run covering it, else the default.
const TextFormat& formatAt(int index, const TextFormat& def, const std::vector<FormatRun>& runs) {
    // Searching from the back makes later runs win: with [0,5) and then [3,8), index 4 takes the
    // second. The reference returned points into the arguments and lives no longer than they do.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if (index >= it->begin && index < it->end) return it->format;
    return def;
}

std::shared_ptr<TextLayout::Built> build(const std::string& rawText, const TextFormat& def,
                                         const std::vector<FormatRun>& runs, double width, bool wrap) {
    auto b = std::make_shared<TextLayout::Built>();
    ++g_layoutsBuilt;
    // Invalid bytes become U+FFFD, so from here on offsets and lengths refer to b->text and not to
    // rawText.
    gchar* valid = g_utf8_make_valid(rawText.data(), gssize(rawText.size()));
    b->text = valid;
    g_free(valid);
    buildIndexMaps(b->text, b->u16ToByte, b->byteToU16);
    const int u16Len = int(b->u16ToByte.size()) - 1;

    FontLibrary& fonts = FontLibrary::instance();
    PangoLayout* layout = pango_layout_new(fonts.context());
    b->layout = layout;
    pango_layout_set_text(layout, b->text.data(), int(b->text.size()));

    // Paragraph settings come from the format of the first character.
    const TextFormat& para = formatAt(0, def, runs);
    PangoFontDescription* desc = describe(def);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);

    PangoAttrList* attrs = pango_attr_list_new();
    if (def.letterSpacing != 0)
        addAttr(attrs, pango_attr_letter_spacing_new(toPango(def.letterSpacing)), 0, int(b->text.size()));
    for (const auto& r : runs) {
        int begin = std::clamp(r.begin, 0, u16Len), end = std::clamp(r.end, 0, u16Len);
        // A run reaching past the end is cut to the text, and one that ends up empty is skipped:
        // over 10 units, [3,50) becomes [3,10) and [12,20) disappears.
        if (end <= begin) continue;
        const int bs = b->toByte(begin), be = b->toByte(end);
        PangoFontDescription* rd = describe(r.format);
        addAttr(attrs, pango_attr_font_desc_new(rd), bs, be);
        pango_font_description_free(rd);
        // Set even when it is 0, so that a run without spacing overrides a default that has some.
        addAttr(attrs, pango_attr_letter_spacing_new(toPango(r.format.letterSpacing)), bs, be);
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);

    // Kept at 1 or more because pango reads a negative width as no wrapping: width 100 with
    // margins 60 and 50 would give -10.
    const double avail = std::max(1.0, width - para.leftMargin - para.rightMargin);
    pango_layout_set_spacing(layout, toPango(para.leading));
    pango_layout_set_indent(layout, toPango(para.indent));
    if (wrap) {
        pango_layout_set_width(layout, toPango(avail));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        PangoAlignment al = para.align == Align::Center ? PANGO_ALIGN_CENTER
                            : para.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                         : PANGO_ALIGN_LEFT;
        pango_layout_set_alignment(layout, al);
        pango_layout_set_justify(layout, para.align == Align::Justify);
    } else {
        // Without a width pango has no box to align in, so lines stay at the left here and the
        // line loop shifts them itself, using avail.
        pango_layout_set_width(layout, -1);
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    }
    b->offsetX = para.leftMargin;

    // Lines.
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    const int nLines = pango_layout_get_line_count(layout);
    double widest = 0;
    for (int i = 0; i < nLines; ++i) {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical, lineLogical;
        // These extents are relative to the layout and the next ones to the line's own origin;
        // their difference in x is where pango put the line, its alignment included.
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        pango_layout_line_get_extents(line, nullptr, &lineLogical);
        LineMetrics m;
        m.width = fromPango(lineLogical.width);
        double originX = fromPango(logical.x - lineLogical.x) + b->offsetX;
        if (!wrap && para.align != Align::Left && para.align != Align::Justify) {
            const double free = avail - m.width;
            originX += para.align == Align::Center ? free / 2 : free;
        }
        m.x = originX + fromPango(lineLogical.x);
        m.y = fromPango(logical.y);
        const double baseline = fromPango(pango_layout_iter_get_baseline(it));
        m.ascent = baseline - m.y;
        m.descent = fromPango(logical.height) - m.ascent;
        m.leading = para.leading;
        // Leading counts as part of the line above it, so a point in the gap between two lines
        // still hits a line.
        m.height = m.ascent + m.descent + m.leading;
        m.beginIndex = b->toU16(line->start_index);
        b->lines.push_back(m);
        b->lineOriginX.push_back(originX);
        widest = std::max(widest, m.width);

        // Glyph runs of this line, placed the way pango's own renderer places them.
        double runX = originX;
        for (GSList* l = line->runs; l; l = l->next) {
            PangoGlyphItem* run = static_cast<PangoGlyphItem*>(l->data);
            const double runWidth = fromPango(pango_glyph_string_get_width(run->glyphs));
            // Colour and underline are not passed to pango as attributes; each glyph run takes
            // them from the format at its first byte.
            const TextFormat& f = formatAt(b->toU16(run->item->offset), def, runs);
            DrawRun d{run, runX, baseline, runWidth, f.color & 0xFFFFFF, f.underline, 0, 0};
            if (f.underline) {
                PangoFontMetrics* fm = pango_font_get_metrics(run->item->analysis.font, nullptr);
                // Pango gives the position as height above the baseline, usually negative, while y
                // grows downwards here: -1536 units become 1.5 px below.
                d.underlineOffset = -fromPango(pango_font_metrics_get_underline_position(fm));
                d.underlineThickness = std::max(1.0, fromPango(pango_font_metrics_get_underline_thickness(fm)));
                pango_font_metrics_unref(fm);
            }
            b->runs.push_back(d);
            runX += runWidth;
        }
        pango_layout_iter_next_line(it);
    }
    pango_layout_iter_free(it);
    // A length needs the next line's start, hence a second pass. "ab\ncd" has lines starting at 0
    // and 3, giving lengths 3 (break included) and 2.
    for (size_t i = 0; i < b->lines.size(); ++i) {
        const int next = i + 1 < b->lines.size() ? b->lines[i + 1].beginIndex : u16Len;
        b->lines[i].length = next - b->lines[i].beginIndex;
    }
    // Pango gives empty text one line with a height; that line stays in lines, but the text size
    // remains 0.
    if (!b->text.empty()) {
        b->textWidth = widest;
        PangoRectangle total;
        pango_layout_get_extents(layout, nullptr, &total);
        b->textHeight = fromPango(total.height);
    }
    return b;
}

// What turns pango's x on a line into ours: pango's x includes its own alignment; ours adds the
// margin and the manual alignment.
double lineShift(const TextLayout::Built& b, int line) {
    // The line must exist in lineOriginX. With margin 5, a wrapped line that pango centred at 20
    // has origin 25 and shift 5; an unwrapped right-aligned line with 40 px free has origin and
    // shift 45. Reaching the line means stepping through those before it.
    PangoLayoutIter* it = pango_layout_get_iter(b.layout);
    for (int i = 0; i < line; ++i) pango_layout_iter_next_line(it);
    PangoRectangle logical, lineLogical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    pango_layout_line_get_extents(pango_layout_iter_get_line_readonly(it), nullptr, &lineLogical);
    pango_layout_iter_free(it);
    return b.lineOriginX[size_t(line)] - fromPango(logical.x - lineLogical.x);
}

} // namespace

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;
// Copies share one Built; a setter on either drops only that object's pointer.
TextLayout::TextLayout(const TextLayout&) = default;
TextLayout& TextLayout::operator=(const TextLayout&) = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

// The cache entry stays, so going back to earlier input finds the old layout again.
void TextLayout::invalidate() { built_.reset(); }

void TextLayout::setText(const std::string& utf8) {
    if (utf8 == text_) return;
    text_ = utf8;
    invalidate();
}

void TextLayout::setDefaultFormat(const TextFormat& f) {
    if (f == defaultFormat_) return;
    defaultFormat_ = f;
    invalidate();
}

void TextLayout::setRuns(std::vector<FormatRun> runs) {
    if (runs == runs_) return;
    runs_ = std::move(runs);
    invalidate();
}

void TextLayout::setWidth(double w) {
    // Written as a negation so that NaN becomes 0 as well; a stored NaN would never compare equal
    // and would force a new layout on every call.
    if (!(w >= 0)) w = 0;
    if (w == width_) return;
    width_ = w;
    invalidate();
}

void TextLayout::setWordWrap(bool wrap) {
    if (wrap == wordWrap_) return;
    wordWrap_ = wrap;
    invalidate();
}

// The reference holds until this object is next changed, since built_ keeps the result alive even
// after the cache drops it.
const TextLayout::Built& TextLayout::built() const {
    if (built_) return *built_;
    std::string key = text_;
    key += '\0';
    appendFormat(key, defaultFormat_);
    for (const auto& r : runs_) {
        key += std::to_string(r.begin) + ":" + std::to_string(r.end) + ":";
        appendFormat(key, r.format);
    }
    // Width belongs in the key without wrapping too, because manual alignment depends on it.
    key += std::to_string(width_) + (wordWrap_ ? "w" : "n");
    if (auto hit = cache().find(key)) {
        built_ = hit;
    } else {
        built_ = build(text_, defaultFormat_, runs_, width_, wordWrap_);
        cache().put(key, built_);
    }
    return *built_;
}

// Borrowed and possibly shared with other TextLayouts, so callers must neither modify nor unref
// it. Its x positions lack the left margin and the unwrapped alignment.
PangoLayout* TextLayout::pangoLayout() const { return built().layout; }

double TextLayout::textWidth() const { return built().textWidth; }
double TextLayout::textHeight() const { return built().textHeight; }
int TextLayout::numLines() const { return std::max(1, int(built().lines.size())); }
// Counts the repaired text, so it can differ from the units in text_ when that held invalid bytes.
int TextLayout::length() const { return int(built().u16ToByte.size()) - 1; }

LineMetrics TextLayout::lineMetrics(int line) const {
    const Built& b = built();
    if (line < 0 || line >= int(b.lines.size())) return {};
    return b.lines[size_t(line)];
}

int TextLayout::lineIndexOfChar(int index) const {
    const Built& b = built();
    if (index < 0 || index > length()) return -1;
    int line = 0;
    pango_layout_index_to_line_x(b.layout, b.toByte(index), FALSE, &line, nullptr);
    return line;
}

int TextLayout::lineIndexAtPoint(double x, double y) const {
    const Built& b = built();
    if (b.text.empty() || y < 0) return -1;
    for (size_t i = 0; i < b.lines.size(); ++i) {
        const LineMetrics& m = b.lines[i];
        // Boxes are half-open: a y exactly on the border of two lines belongs to the lower one.
        if (y >= m.y && y < m.y + m.height) return int(i);
    }
    return -1;
}

int TextLayout::charIndexAtPoint(double x, double y) const {
    const Built& b = built();
    const int line = lineIndexAtPoint(x, y);
    if (line < 0) return -1;
    const LineMetrics& m = b.lines[size_t(line)];
    if (x < m.x || x >= m.x + m.width) return -1;
    PangoLayoutLine* pl = pango_layout_get_line_readonly(b.layout, line);
    int index = 0, trailing = 0;
    // Pango expects x from the line's origin. The trailing value is ignored, as either half of a
    // character means that character.
    pango_layout_line_x_to_index(pl, toPango(x - b.lineOriginX[size_t(line)]), &index, &trailing);
    return b.toU16(index);
}

int TextLayout::caretIndexAtPoint(double x, double y) const {
    const Built& b = built();
    if (b.text.empty() || b.lines.empty()) return 0;
    int line = 0;
    if (y >= b.lines.back().y) line = int(b.lines.size()) - 1;
    for (size_t i = 0; i < b.lines.size(); ++i)
        if (y >= b.lines[i].y && y < b.lines[i].y + b.lines[i].height) line = int(i);
    PangoLayoutLine* pl = pango_layout_get_line_readonly(b.layout, line);
    int index = 0, trailing = 0;
    pango_layout_line_x_to_index(pl, toPango(x - b.lineOriginX[size_t(line)]), &index, &trailing);
    // Trailing is how many characters to step when the point is past the middle: on the right half
    // of "a" in "ab", index 0 and trailing 1 give caret 1.
    const char* p = b.text.c_str() + index;
    while (trailing-- > 0 && *p) p = g_utf8_next_char(p);
    int caret = b.toU16(int(p - b.text.c_str()));
    // Not after the line's own break: that position belongs to the next line.
    const LineMetrics& m = b.lines[size_t(line)];
    if (line + 1 < int(b.lines.size()) && caret >= m.beginIndex + m.length) caret = m.beginIndex + m.length - 1;
    return std::clamp(caret, 0, length());
}

render::RectF TextLayout::charBoundaries(int index) const {
    const Built& b = built();
    if (index < 0 || index >= length()) return {};
    PangoRectangle pos;
    const int byte = b.toByte(index);
    pango_layout_index_to_pos(b.layout, byte, &pos);
    int line = 0, xpos = 0;
    pango_layout_index_to_line_x(b.layout, byte, FALSE, &line, &xpos);
    const double shift = lineShift(b, line);
    double x = fromPango(pos.x) + shift, w = fromPango(pos.width);
    // Pango reports right-to-left characters with a negative width; x must move before w is
    // negated. x 30 with w -8 becomes x 22 with w 8.
    if (w < 0) x += w, w = -w;
    return {x, fromPango(pos.y), w, fromPango(pos.height)};
}

render::RectF TextLayout::caretRect(int index) const {
    const Built& b = built();
    // Out-of-range indices go to the nearest end instead of giving an empty box, so a caret can
    // always be shown.
    index = std::clamp(index, 0, length());
    if (b.lines.empty()) return {b.offsetX, 0, 0, 0};
    const int byte = b.toByte(index);
    PangoRectangle strong;
    pango_layout_get_cursor_pos(b.layout, byte, &strong, nullptr);
    int line = 0;
    pango_layout_index_to_line_x(b.layout, byte, FALSE, &line, nullptr);
    line = std::clamp(line, 0, int(b.lines.size()) - 1);
    const double shift = lineShift(b, line);
    return {fromPango(strong.x) + shift, fromPango(strong.y), 0, fromPango(strong.height)};
}

void TextLayout::draw(cairo_t* cr, double x, double y, double alpha) const {
    const Built& b = built();
    alpha = std::clamp(alpha, 0.0, 1.0);
    // The negated test also stops a NaN alpha, which clamp lets through.
    if (!cr || b.text.empty() || !(alpha > 0)) return;
    cairo_save(cr);
    for (const DrawRun& r : b.runs) {
        cairo_set_source_rgba(cr, ((r.color >> 16) & 0xFF) / 255.0, ((r.color >> 8) & 0xFF) / 255.0,
                              (r.color & 0xFF) / 255.0, alpha);
        cairo_move_to(cr, x + r.x, y + r.baseline);
        // The item's offsets are bytes into b.text, so exactly that string must be passed.
        pango_cairo_show_glyph_item(cr, b.text.c_str(), r.item);
        if (r.underline) {
            // Snap the line to device pixels so it stays crisp.
            double ux = x + r.x, uy = y + r.baseline + r.underlineOffset;
            double tx = 0, th = std::max(1.0, std::round(r.underlineThickness));
            cairo_user_to_device(cr, &ux, &uy);
            // At scale 1.5 a y of 10.2 is device 15.3, rounds to 15 and returns as 10.
            uy = std::round(uy);
            cairo_device_to_user(cr, &ux, &uy);
            cairo_user_to_device_distance(cr, &tx, &th);
            // Rounded in device space as well: 1 px at scale 1.5 is 1.5, becomes 2 device pixels
            // and returns as about 1.33.
            th = std::max(1.0, std::round(th));
            cairo_device_to_user_distance(cr, &tx, &th);
            cairo_rectangle(cr, x + r.x, uy, r.width, th);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

long TextLayout::layoutsBuilt() { return g_layoutsBuilt; }

// Objects already holding a result keep using it; only later lookups have to build again.
void TextLayout::clearCache() { cache().clear(); }

} // namespace rt::text
