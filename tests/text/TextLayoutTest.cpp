// Fonts and text layout: aliases, wrapping, metrics, hit testing, caching and drawing.
#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "render/Surface.h"
#include "text/Fonts.h"
#include "text/TextLayout.h"

using namespace rt::text;
using rt::render::Surface;

namespace {

// Measures and draws text with the shipped font and checks the results against ranges or against
// each other. A test puts format, width and wrapping into a TextLayout and then asks it for lines,
// boxes, carets or pixels. Finished layouts sit in a cache that separate TextLayout objects share,
// so a test that wants a fresh measurement has to clear it first. Positions in the text count
// UTF-16 units throughout.
const std::string CHINESE = "春天来了，小朋友们在公园里画画，每个人都把自己看到的风景画在纸上，然后交给下一个人接着画。";

TextLayout make(const std::string& text, double size, double width, bool wrap) {
    TextLayout t;
    TextFormat f;
    f.size = size;
    t.setDefaultFormat(f);
    t.setWidth(width);
    t.setWordWrap(wrap);
    t.setText(text);
    return t;
}

// The text of each line, by UTF-16 ranges (ASCII tests only).
std::vector<std::string> lineTexts(const TextLayout& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.numLines(); ++i) {
        LineMetrics m = t.lineMetrics(i);
        // The metrics count UTF-16 units but substr counts bytes; the two agree for ASCII text
        // alone.
        out.push_back(t.text().substr(size_t(m.beginIndex), size_t(m.length)));
    }
    return out;
}

} // namespace

TEST(Fonts, EveryNameReachesTheShippedFont) {
    FontLibrary& lib = FontLibrary::instance();
    ASSERT_TRUE(lib.ready()) << lib.error();
    std::vector<std::string> names = FontLibrary::knownAliases();
    // The list mixes Chinese and Latin font names, generic names, an empty name and names that do
    // not exist. All of them must end at the same family.
    for (const char* extra : {"微软雅黑", "雅黑", "Microsoft YaHei", "宋体", "黑体", "Arial", "_sans", "_serif", "",
                              "Times New Roman", "No Such Font 123", "Comic Sans MS"})
        names.push_back(extra);
    for (const auto& name : names) {
        EXPECT_EQ(lib.resolveFamily(name), SHIPPED_FAMILY) << name;
        EXPECT_EQ(lib.loadedFamily(name), SHIPPED_FAMILY) << name;
    }
    // Even a name that skips the alias table can only reach the one font of the private setup.
    PangoFontDescription* d = pango_font_description_from_string("DejaVu Serif 12");
    PangoFont* font = pango_font_map_load_font(lib.fontMap(), lib.context(), d);
    ASSERT_NE(font, nullptr);
    // Describing the loaded font tells what Pango really picked, not what was asked for. The
    // family string belongs to this description, so it is compared before the description is
    // freed.
    PangoFontDescription* got = pango_font_describe(font);
    EXPECT_STREQ(pango_font_description_get_family(got), SHIPPED_FAMILY);
    pango_font_description_free(got);
    pango_font_description_free(d);
    g_object_unref(font);
}

TEST(TextLayout, ChineseWrapsAtAnyCharacterInto200Pixels) {
    TextLayout t = make(CHINESE, 16, 200, true);
    EXPECT_GE(t.numLines(), 3);
    // Each line has to begin where the one before ended, so no character is lost or counted twice,
    // and the sum has to reach the full length.
    int covered = 0;
    for (int i = 0; i < t.numLines(); ++i) {
        LineMetrics m = t.lineMetrics(i);
        EXPECT_LE(m.width, 200.5) << "line " << i;
        EXPECT_EQ(m.beginIndex, covered);
        covered += m.length;
    }
    EXPECT_EQ(covered, t.length());
    EXPECT_LE(t.textWidth(), 200.5);
    EXPECT_GT(t.textWidth(), 150); // lines are filled, not broken early
    // Without wrapping it is one long line.
    TextLayout one = make(CHINESE, 16, 200, false);
    EXPECT_EQ(one.numLines(), 1);
    // The text has 45 characters of about 16 pixels each, roughly 720 in one line. At a width of
    // 200, twelve fit on a line, which is why at least three lines are expected above.
    EXPECT_GT(one.textWidth(), 600);
}

TEST(TextLayout, LatinWrapsAtWordsAndBreaksOnlyOverlongWords) {
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // The space or line feed at a break stays at the end of the earlier line. "tap here "
    // therefore has nine units and the next line begins at index 9.
    const Case cases[] = {
        {"tap here to draw", 65, {"tap here ", "to draw"}},
        {"hello wonderful", 70, {"hello ", "wonderful"}},
        {"ok", 70, {"ok"}},
        {"first\nsecond", 500, {"first\n", "second"}},
    };
    for (const auto& c : cases) {
        TextLayout t = make(c.text, 14, c.width, true);
        EXPECT_EQ(lineTexts(t), c.lines) << c.text;
    }
    // A word longer than the width has to break inside.
    TextLayout longWord = make("abcdefghijklmnopqrstuvwxyz", 14, 60, true);
    EXPECT_GE(longWord.numLines(), 3);
    for (int i = 0; i < longWord.numLines(); ++i) EXPECT_LE(longWord.lineMetrics(i).width, 60.5);
}

TEST(TextLayout, MetricsAreStableAcrossRuns) {
    struct Case {
        const char* text;
        double size;
        double minWidth, maxWidth, minHeight, maxHeight;
    };
    // The bounds follow from the glyph size: three Chinese characters at size 12 are 36 wide, so
    // 35 to 37 is accepted.
    const Case cases[] = {
        {"Hello", 12, 25, 40, 12, 20},
        {"画画", 20, 39, 41, 20, 32}, // CJK glyphs are one em wide
        {"一二三\n四五六", 12, 35, 37, 24, 40},
    };
    for (const auto& c : cases) {
        TextLayout::clearCache();
        TextLayout a = make(c.text, c.size, 500, false);
        const double w = a.textWidth(), h = a.textHeight();
        EXPECT_GE(w, c.minWidth) << c.text;
        EXPECT_LE(w, c.maxWidth) << c.text;
        EXPECT_GE(h, c.minHeight) << c.text;
        EXPECT_LE(h, c.maxHeight) << c.text;
        // Without this the second layout would come from the cache and the comparison would prove
        // nothing.
        TextLayout::clearCache();
        TextLayout b = make(c.text, c.size, 500, false);
        EXPECT_EQ(b.textWidth(), w) << c.text;
        EXPECT_EQ(b.textHeight(), h) << c.text;
    }
    // textHeight sums the line heights; leading goes between lines.
    TextLayout two = make("一\n二", 12, 500, false);
    EXPECT_DOUBLE_EQ(two.textHeight(), two.lineMetrics(0).height + two.lineMetrics(1).height);
    TextFormat spaced;
    spaced.size = 12;
    spaced.leading = 5;
    // The copy gets its own format, so two keeps its old measurements for the comparison. Two
    // lines have one gap between them, so a leading of 5 adds 5 to the height and not 10.
    TextLayout lead = two;
    lead.setDefaultFormat(spaced);
    EXPECT_NEAR(lead.textHeight(), two.textHeight() + 5, 0.01);
    EXPECT_NEAR(lead.lineMetrics(1).y, two.lineMetrics(1).y + 5, 0.01);
    TextLayout empty = make("", 12, 100, false);
    EXPECT_EQ(empty.textWidth(), 0);
    EXPECT_EQ(empty.textHeight(), 0);
    // Empty text is the exception to the sum of line heights: it has one line with a height, yet
    // its textHeight is 0.
    EXPECT_EQ(empty.numLines(), 1);
    EXPECT_GT(empty.lineMetrics(0).height, 0); // the caret still has a height
}

TEST(TextLayout, UnchangedTextIsNotLaidOutAgain) {
    TextLayout::clearCache();
    TextLayout t = make("缓存测试 cache", 12, 100, true);
    t.textWidth();
    // The counter covers all TextLayout objects, so it is read after the first measurement and
    // later compared with this value.
    const long built = TextLayout::layoutsBuilt();
    // Setting the same text and width again must not count as a change.
    t.setText("缓存测试 cache");
    t.setWidth(100);
    t.textWidth();
    t.numLines();
    EXPECT_EQ(TextLayout::layoutsBuilt(), built);
    TextLayout twin = make("缓存测试 cache", 12, 100, true); // same input elsewhere
    twin.textHeight();
    EXPECT_EQ(TextLayout::layoutsBuilt(), built);
    t.setText("changed");
    t.textWidth();
    EXPECT_EQ(TextLayout::layoutsBuilt(), built + 1);
}

TEST(TextLayout, IndicesCountUtf16AndHitTestingRoundTrips) {
    TextLayout t = make("a😀b画", 20, 500, false);
    EXPECT_EQ(t.length(), 5); // the emoji is two units
    // The units are a at 0, the emoji at 1 and 2, b at 3 and 画 at 4. Index 2 is left out because
    // it is the second half of the emoji and not a character of its own.
    for (int i : {0, 1, 3, 4}) {
        rt::render::RectF box = t.charBoundaries(i);
        ASSERT_GT(box.w, 0) << i;
        EXPECT_EQ(t.charIndexAtPoint(box.x + box.w / 2, box.y + box.h / 2), i) << i;
    }
    EXPECT_LT(t.charBoundaries(0).x, t.charBoundaries(3).x);
    // Outside the text charIndexAtPoint answers -1, while caretIndexAtPoint moves to the nearest
    // end, 0 on the left and 5 on the right.
    EXPECT_EQ(t.charIndexAtPoint(-5, 5), -1);
    EXPECT_EQ(t.charIndexAtPoint(5, 500), -1);
    EXPECT_EQ(t.charIndexAtPoint(t.textWidth() + 10, 5), -1);
    EXPECT_EQ(t.caretIndexAtPoint(t.textWidth() + 10, 5), 5);
    EXPECT_EQ(t.caretIndexAtPoint(-10, 5), 0);
    // A caret index may equal the length, which places the caret behind the last character.
    EXPECT_NEAR(t.caretRect(5).x, t.textWidth(), 0.01);
    EXPECT_GT(t.caretRect(0).h, 15);

    // The line feed has index 3, so the second line starts at 4. A point far to the right of the
    // first line gives caret 3, which keeps the caret on that line.
    TextLayout lines = make("one\ntwo", 14, 500, false);
    EXPECT_EQ(lines.lineIndexOfChar(5), 1);
    const LineMetrics second = lines.lineMetrics(1);
    EXPECT_EQ(lines.charIndexAtPoint(1, second.y + 2), 4);
    EXPECT_EQ(lines.caretIndexAtPoint(200, lines.lineMetrics(0).y + 2), 3); // before the break
}

TEST(TextLayout, AlignmentMarginsAndRuns) {
    TextFormat f;
    f.size = 14;
    TextLayout left = make("center me", 14, 300, false);
    for (Align a : {Align::Center, Align::Right}) {
        for (bool wrap : {false, true}) {
            TextLayout t = left;
            f.align = a;
            t.setDefaultFormat(f);
            t.setWordWrap(wrap);
            // Both alignments share out the space that the text leaves in the set width, with or
            // without wrapping. A text 60 wide would leave 240 and start at 120 when centred or at
            // 240 when right-aligned.
            const double free = 300 - t.textWidth();
            EXPECT_NEAR(t.lineMetrics(0).x, a == Align::Center ? free / 2 : free, 0.6) << int(a) << wrap;
            EXPECT_NEAR(t.charBoundaries(0).x, t.lineMetrics(0).x, 0.6);
        }
    }
    TextFormat margins;
    margins.size = 14;
    margins.leftMargin = 10;
    TextLayout m = left;
    m.setDefaultFormat(margins);
    EXPECT_NEAR(m.lineMetrics(0).x, 10, 0.01);

    TextLayout runs = make("plain bold", 14, 300, false);
    const double plain = runs.textWidth();
    TextFormat bold = f;
    // The loop above left f aligned to the right, so the alignment has to be set back here.
    bold.align = Align::Left;
    bold.bold = true;
    bold.size = 28;
    // The end of a run is exclusive: 6 to 10 covers the four letters of bold.
    runs.setRuns({FormatRun{6, 10, bold}});
    EXPECT_GT(runs.textWidth(), plain + 20);
    EXPECT_GT(runs.textHeight(), runs.lineMetrics(0).height - 0.01);
    // The line takes its ascent from the larger run, not from the default size of 14.
    EXPECT_GT(runs.lineMetrics(0).ascent, 20);
}

TEST(TextLayout, DrawsInItsColoursWithAlpha) {
    TextLayout t = make("画画 AB", 24, 500, false);
    TextFormat red;
    red.size = 24;
    red.color = 0xFF0000;
    TextFormat blue = red;
    blue.color = 0x0000FF;
    blue.underline = true;
    // The two Chinese characters are units 0 and 1, and A and B are 3 and 4. The space at 2 lies
    // in neither run and keeps the default format.
    t.setRuns({FormatRun{0, 2, red}, FormatRun{3, 5, blue}});
    auto render = [&](double alpha) {
        Surface s = Surface::create(200, 40);
        rt::render::CairoPtr cr = s.context();
        t.draw(cr.get(), 2, 2, alpha);
        cr.reset();
        return s;
    };
    Surface full = render(1), half = render(0.5);
    // Boxes are relative to the layout, so the drawing offset of 2 is added to get a column on the
    // surface.
    const double split = t.charBoundaries(3).x + 2;
    uint32_t maxA = 0, maxHalf = 0;
    bool redLeft = false, blueRight = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            uint32_t p = full.getPixel32(x, y);
            maxA = std::max(maxA, p >> 24);
            maxHalf = std::max(maxHalf, half.getPixel32(x, y) >> 24);
            // The top byte of a pixel is its alpha. Colours are compared on fully opaque pixels,
            // because the smoothed edges of the glyphs are partly transparent.
            if ((p >> 24) == 255 && x < split) redLeft |= (p & 0xFFFFFF) == 0xFF0000;
            if ((p >> 24) == 255 && x > split) blueRight |= (p & 0xFFFFFF) == 0x0000FF;
        }
    EXPECT_EQ(maxA, 255u);
    // Half of 255 is 127.5, so 127 to 129 is accepted.
    EXPECT_NEAR(double(maxHalf), 128, 1);
    EXPECT_TRUE(redLeft);
    EXPECT_TRUE(blueRight);
    // The underline runs below the baseline under the blue run.
    const LineMetrics m = t.lineMetrics(0);
    bool underline = false;
    // The rows run from the baseline to the bottom of the line, in a column 5 pixels into the blue
    // run. A and B do not reach below the baseline, so opaque blue there can only be the
    // underline.
    for (int y = int(2 + m.ascent); y < int(2 + m.ascent + m.descent); ++y)
        underline |= full.getPixel32(int(split + 5), y) == 0xFF0000FF;
    EXPECT_TRUE(underline);
}
