// Text fields: sizing to the text, wrapping, metrics, input through the stage (typing, IME, keys,
// limits, passwords, events), the HTML subset, formats, scrolling and drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Utf.h"
#include "display/BitmapData.h"
#include "display/Keyboard.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextEvent.h"
#include "display/TextField.h"
#include "display/TextFieldRestrict.h"
#include "render/Surface.h"
#include "text/TextLayout.h"

using namespace rt;

namespace {

const std::string CHINESE = "春天来了，小朋友们在公园里画画，每个人都把自己看到的风景画在纸上，然后交给下一个人接着画。";

std::shared_ptr<TextField> field(const std::string& text = "", double size = 20) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = size;
    tf->setDefaultTextFormat(f);
    tf->setText(text);
    return tf;
}

// An input field on a stage, focused, counting the CHANGE events it sends.
struct InputFixture {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<TextField> tf = field();
    int changes = 0;

    InputFixture() {
        tf->setType(TextFieldType::INPUT);
        tf->setWidth(300);
        tf->setHeight(40);
        tf->setX(10);
        tf->setY(20);
        stage->addChild(tf);
        stage->setFocus(tf);
        tf->addEventListener(Event::CHANGE, [this](Event&) { ++changes; });
    }
    void key(unsigned code, bool ctrl = false, bool shift = false) {
        stage->injectKey(true, code, 0, ctrl, false, shift);
        stage->injectKey(false, code, 0, ctrl, false, shift);
    }
};

} // namespace

TEST(TextField, AutoSizeFitsTheBoxToTheTextKeepingTheChosenEdge) {
    struct Case {
        const char* mode;
        double anchor; // 0 left edge, 0.5 centre, 1 right edge stays
    };
    for (const Case& c : {Case{TextFieldAutoSize::LEFT, 0}, Case{TextFieldAutoSize::CENTER, 0.5},
                          Case{TextFieldAutoSize::RIGHT, 1}}) {
        SCOPED_TRACE(c.mode);
        auto tf = field("Hi");
        tf->setX(100);
        const double kept = 100 + c.anchor * tf->boxWidth();
        tf->setAutoSize(c.mode);
        EXPECT_DOUBLE_EQ(tf->boxWidth(), tf->textWidth() + 4);
        EXPECT_DOUBLE_EQ(tf->boxHeight(), tf->textHeight() + 4);
        EXPECT_NEAR(tf->x() + c.anchor * tf->boxWidth(), kept, 1e-9);

        const double small = tf->boxWidth();
        tf->setText("A much longer line of text that needs room");
        EXPECT_GT(tf->boxWidth(), small);
        EXPECT_DOUBLE_EQ(tf->boxWidth(), tf->textWidth() + 4);
        EXPECT_DOUBLE_EQ(tf->width(), tf->textWidth() + 4);
        EXPECT_NEAR(tf->x() + c.anchor * tf->boxWidth(), kept, 1e-9);
    }
    // With word wrap only the height follows.
    auto wrapped = field(CHINESE);
    wrapped->setWordWrap(true);
    wrapped->setWidth(200);
    wrapped->setAutoSize(TextFieldAutoSize::LEFT);
    EXPECT_DOUBLE_EQ(wrapped->boxWidth(), 200);
    EXPECT_DOUBLE_EQ(wrapped->boxHeight(), wrapped->textHeight() + 4);
    // An empty auto-sized field keeps one line of height for the caret.
    auto empty = field("");
    empty->setAutoSize(TextFieldAutoSize::LEFT);
    EXPECT_DOUBLE_EQ(empty->boxWidth(), 4);
    EXPECT_GT(empty->boxHeight(), 20);
}

TEST(TextField, ChineseSentenceWrapsIntoSeveralLinesInA200WideField) {
    auto tf = field(CHINESE, 20);
    tf->setWordWrap(true);
    tf->setMultiline(true);
    tf->setWidth(200);
    ASSERT_GE(tf->numLines(), 3);
    std::string joined;
    for (int i = 0; i < tf->numLines(); ++i) {
        joined += tf->getLineText(i);
        EXPECT_LE(tf->getLineMetrics(i).width, 196 + 0.5) << i;
        EXPECT_GT(tf->getLineLength(i), 0) << i;
    }
    EXPECT_EQ(joined, CHINESE);
    EXPECT_LE(tf->textWidth(), 196 + 0.5);
    // The same text without wrapping stays on one line.
    tf->setWordWrap(false);
    EXPECT_EQ(tf->numLines(), 1);
    EXPECT_THROW(tf->getLineText(1), RangeError);
}

TEST(TextField, MetricsAreTheSameOnEveryRunAndFitTheFontSize) {
    struct Case {
        std::string text;
        double size;
    };
    for (const Case& c : {Case{"Hello", 12}, Case{"你好世界", 24}, Case{"Mixed 混合 text", 36}}) {
        SCOPED_TRACE(c.text);
        auto a = field(c.text, c.size);
        const double w = a->textWidth(), h = a->textHeight();
        text::TextLayout::clearCache();
        auto b = field(c.text, c.size);
        EXPECT_EQ(b->textWidth(), w);
        EXPECT_EQ(b->textHeight(), h);
        // One line of this font is a little taller than its size; glyphs are 0.3..1.1 em wide.
        EXPECT_GE(h, c.size);
        EXPECT_LE(h, c.size * 1.6);
        const double units = double(utf::length16(c.text));
        EXPECT_GE(w, units * c.size * 0.25);
        EXPECT_LE(w, units * c.size * 1.1);
    }
    EXPECT_EQ(field("")->textWidth(), 0);
    EXPECT_EQ(field("")->textHeight(), 0);
}

TEST(TextField, InputTakesInjectedTextAndSendsChangeButNotForTextSetByCode) {
    InputFixture f;
    f.stage->injectText("ab");
    f.stage->injectText("c");
    EXPECT_EQ(f.tf->text(), "abc");
    EXPECT_EQ(f.tf->caretIndex(), 3);
    EXPECT_EQ(f.changes, 2);

    f.tf->setText("set by code");
    f.tf->appendText("!");
    f.tf->replaceText(0, 3, "SET");
    EXPECT_EQ(f.tf->text(), "SET by code!");
    EXPECT_EQ(f.changes, 2);

    // A TEXT_INPUT listener that prevents the default keeps the text out.
    Listener veto([](Event& e) { e.preventDefault(); });
    f.tf->addEventListener(TextEvent::TEXT_INPUT, veto);
    f.stage->injectText("zzz");
    EXPECT_EQ(f.tf->text(), "SET by code!");
    EXPECT_EQ(f.changes, 2);
    f.tf->removeEventListener(TextEvent::TEXT_INPUT, veto);

    // A dynamic field takes no text at all.
    f.tf->setType(TextFieldType::DYNAMIC);
    f.stage->injectText("x");
    EXPECT_EQ(f.tf->text(), "SET by code!");
}

TEST(TextField, ImeCompositionShowsAtTheCaretUntilCommitted) {
    InputFixture f;
    f.stage->injectText("ab");
    f.key(Keyboard::LEFT);
    f.stage->injectComposition("zhong", 5);
    EXPECT_EQ(f.tf->text(), "ab");
    EXPECT_EQ(f.tf->compositionText(), "zhong");
    EXPECT_EQ(f.tf->shownText(), "azhongb");
    EXPECT_EQ(f.changes, 1);
    // The host places the IME window at the caret, inside the field on the stage.
    const auto area = f.tf->textInputArea();
    ASSERT_TRUE(area);
    EXPECT_GT(area->x, 10 + 20);
    EXPECT_LT(area->x, 10 + 300);
    EXPECT_GE(area->y, 20);
    EXPECT_LE(area->bottom(), 20 + 40);
    // Keys belong to the IME while it composes.
    f.key(Keyboard::BACKSPACE);
    EXPECT_EQ(f.tf->text(), "ab");

    f.stage->injectComposition("");
    f.stage->injectText("中");
    EXPECT_EQ(f.tf->text(), "a中b");
    EXPECT_EQ(f.tf->compositionText(), "");
    EXPECT_EQ(f.tf->shownText(), "a中b");
    EXPECT_EQ(f.tf->caretIndex(), 2);
    EXPECT_EQ(f.changes, 2);

    // Committing straight from a composition works too, and leaving the field drops it.
    f.stage->injectComposition("wen");
    f.stage->injectText("文");
    EXPECT_EQ(f.tf->text(), "a中文b");
    f.stage->injectComposition("zi");
    f.stage->setFocus(nullptr);
    EXPECT_EQ(f.tf->compositionText(), "");
    EXPECT_EQ(f.tf->text(), "a中文b");
}

TEST(TextField, InputHonoursMaxCharsRestrictAndPassword) {
    {
        InputFixture f;
        f.tf->setMaxChars(5);
        f.stage->injectText("abc");
        f.stage->injectText("defgh");
        EXPECT_EQ(f.tf->text(), "abcde");
        f.stage->injectText("x");
        EXPECT_EQ(f.tf->text(), "abcde");
        EXPECT_EQ(f.changes, 2);
        // Code is not limited.
        f.tf->setText("longer than five");
        EXPECT_EQ(f.tf->length(), 16);
    }
    {
        InputFixture f;
        f.tf->setRestrict(std::string("0-9"));
        f.stage->injectText("a1b2c3");
        EXPECT_EQ(f.tf->text(), "123");
        f.stage->injectText("abc");
        EXPECT_EQ(f.changes, 1);
    }
    {
        InputFixture f;
        f.tf->setDisplayAsPassword(true);
        f.stage->injectText("secret中");
        EXPECT_EQ(f.tf->text(), "secret中");
        EXPECT_EQ(f.tf->shownText(), "*******");
        // Nothing leaves a password field through the clipboard.
        TextField::setClipboard("before");
        f.key(Keyboard::A, true);
        f.key(Keyboard::C, true);
        f.key(Keyboard::X, true);
        EXPECT_EQ(TextField::clipboard(), "before");
        EXPECT_EQ(f.tf->text(), "secret中");
    }
}

TEST(TextFieldRestrict, FollowsTheRuntimeSyntax) {
    struct Case {
        std::optional<std::string> pattern;
        std::string accepted, refused;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "aZ9 中-", ""},
        {"", "", "aZ9 "},
        {"0-9", "0359", "a-x "},
        {"A-Z 0-9", "AQZ 5", "_-"},
        {"^a-z", "AZ9 中", "amz"},
        {"A-Z^Q", "AZP", "Q1"},
        {"^a-z^m", "mAZ", "alz"},
        {"\\-\\^\\\\a", "-^\\a", "b"},
        {"a-", "a-", "b"},
        {"一-龥", "中文画", "a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.value_or("<null>"));
        TextFieldRestrict r(c.pattern ? std::optional<std::string_view>(*c.pattern) : std::nullopt);
        for (char16_t u : utf::toUtf16(c.accepted)) EXPECT_TRUE(r.allows(u)) << char(u);
        for (char16_t u : utf::toUtf16(c.refused)) EXPECT_FALSE(r.allows(u)) << char(u);
    }
    // Small letters typed into a field that takes capitals only become capitals.
    TextFieldRestrict caps(std::string_view("A-Z"));
    EXPECT_EQ(caps.filter(U'q'), U'Q');
    EXPECT_EQ(caps.filter(U'1'), char32_t(0));
}

TEST(TextField, KeyboardEditingAndClipboard) {
    InputFixture f;
    f.stage->injectText("hello world");
    f.key(Keyboard::HOME);
    f.key(Keyboard::DELETE);
    EXPECT_EQ(f.tf->text(), "ello world");
    f.key(Keyboard::END);
    f.key(Keyboard::BACKSPACE);
    EXPECT_EQ(f.tf->text(), "ello worl");
    // Shift+Left selects; typing replaces the selection.
    f.key(Keyboard::LEFT, false, true);
    f.key(Keyboard::LEFT, false, true);
    EXPECT_EQ(f.tf->selectionBeginIndex(), 7);
    EXPECT_EQ(f.tf->selectionEndIndex(), 9);
    f.stage->injectText("LD");
    EXPECT_EQ(f.tf->text(), "ello woLD");
    // Enter is a line break only in a multi-line field.
    f.key(Keyboard::ENTER);
    EXPECT_EQ(f.tf->text(), "ello woLD");
    f.tf->setMultiline(true);
    f.key(Keyboard::ENTER);
    EXPECT_EQ(f.tf->text(), "ello woLD\r");
    EXPECT_EQ(f.tf->numLines(), 2);
    // Select all, copy, cut, paste.
    f.key(Keyboard::A, true);
    f.key(Keyboard::C, true);
    EXPECT_EQ(TextField::clipboard(), "ello woLD\r");
    f.key(Keyboard::X, true);
    EXPECT_EQ(f.tf->text(), "");
    f.key(Keyboard::V, true);
    f.key(Keyboard::V, true);
    EXPECT_EQ(f.tf->text(), "ello woLD\rello woLD\r");
    // A surrogate pair is one character for the caret and for deleting.
    f.tf->setText("a😀b");
    f.tf->setSelection(4, 4);
    f.key(Keyboard::LEFT);
    EXPECT_EQ(f.tf->caretIndex(), 3);
    f.key(Keyboard::LEFT);
    EXPECT_EQ(f.tf->caretIndex(), 1);
    f.key(Keyboard::DELETE);
    EXPECT_EQ(f.tf->text(), "ab");
    EXPECT_EQ(f.changes, 9);
}

TEST(TextField, APressPlacesTheCaretUnderThePointer) {
    InputFixture f;
    f.stage->setFocus(nullptr);
    f.tf->setText("abcdef");
    const auto box = f.tf->getCharBoundaries(3);
    ASSERT_TRUE(box);
    // Just right of the left edge of "d", in stage coordinates.
    const double sx = f.tf->x() + box->x + 1, sy = f.tf->y() + box->y + box->height / 2;
    f.stage->injectTouch(0, TouchPhase::Down, sx, sy);
    f.stage->injectTouch(0, TouchPhase::Up, sx, sy);
    EXPECT_EQ(f.stage->focus(), f.tf);
    EXPECT_EQ(f.tf->caretIndex(), 3);
    EXPECT_EQ(f.tf->getCharIndexAtPoint(box->x + 1, box->y + 1), 3);
    f.stage->injectText("X");
    EXPECT_EQ(f.tf->text(), "abcXdef");
    // Dragging from there selects.
    const auto end = f.tf->getCharBoundaries(6);
    ASSERT_TRUE(end);
    f.stage->injectTouch(0, TouchPhase::Down, sx, sy);
    f.stage->injectTouch(0, TouchPhase::Move, f.tf->x() + end->right() + 2, sy);
    f.stage->injectTouch(0, TouchPhase::Up, f.tf->x() + end->right() + 2, sy);
    EXPECT_EQ(f.tf->selectionBeginIndex(), 3);
    EXPECT_EQ(f.tf->selectionEndIndex(), 7);
}

TEST(TextField, HtmlSubsetGivesColoursBoldRunsAndBreaks) {
    auto tf = field();
    tf->setHtmlText("<font color=\"#FF0000\" size=\"30\">red</font><b>bold</b> &amp; &lt;x&gt;&nbsp;<br>"
                    "<p align='center'><i>it</i><u>un</u></p><unknown>kept</unknown>&bogus;");
    EXPECT_EQ(tf->text(), "redbold & <x>\u00A0\r" "itun\rkept&bogus;");
    const TextFormat red = tf->getTextFormat(0, 3);
    EXPECT_EQ(red.color, 0xFF0000u);
    EXPECT_EQ(red.size, 30);
    EXPECT_EQ(red.bold, false);
    const TextFormat bold = tf->getTextFormat(3, 7);
    EXPECT_EQ(bold.bold, true);
    EXPECT_EQ(bold.color, 0x000000u);
    EXPECT_EQ(bold.size, 20); // the default format's
    // A range that mixes them leaves the differing fields unset.
    const TextFormat mixed = tf->getTextFormat(0, 7);
    EXPECT_FALSE(mixed.bold.has_value());
    EXPECT_FALSE(mixed.color.has_value());
    EXPECT_EQ(mixed.italic, false);
    EXPECT_EQ(tf->getTextFormat(15, 17).italic, true);
    EXPECT_EQ(tf->getTextFormat(17, 19).underline, true);
    EXPECT_EQ(tf->getTextFormat(15, 16).align, std::string("center"));

    // Read back in the runtime's form, and read in again to the same text and formats.
    const std::string html = tf->htmlText();
    EXPECT_NE(html.find("<P ALIGN=\"CENTER\">"), std::string::npos) << html;
    EXPECT_NE(html.find("COLOR=\"#FF0000\""), std::string::npos) << html;
    EXPECT_NE(html.find("<B>bold</B>"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;x&gt;"), std::string::npos) << html;
    auto copy = field();
    copy->setHtmlText(html);
    EXPECT_EQ(copy->text(), tf->text());
    for (int i = 0; i < tf->length(); ++i) EXPECT_EQ(copy->getTextFormat(i), tf->getTextFormat(i)) << i;

    // Broken markup is text, never a failure; condenseWhite folds white space.
    tf->setHtmlText("a < b <b>c");
    EXPECT_EQ(tf->text(), "a < b c");
    tf->setCondenseWhite(true);
    tf->setHtmlText("one \n\n   two");
    EXPECT_EQ(tf->text(), "one two");
    // Hostile texts (a server's message shown as HTML) stay cheap: no quadratic scans, no unbounded
    // nesting.
    tf->setHtmlText(std::string(200000, '<') + std::string(200000, '&'));
    EXPECT_EQ(tf->length(), 400000);
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "<b>";
    tf->setHtmlText(deep + "x" + std::string(20000, '<').replace(0, 0, "</i>"));
    EXPECT_EQ(tf->getTextFormat(0).bold, true);
}

// A line feed named by an entity is a line break like any other, so writing and reading agree.
TEST(TextField, LineFeedEntitiesAreLineBreaks) {
    auto tf = field();
    tf->setHtmlText("a&#10;b&#xA;c&#13;d");
    EXPECT_EQ(tf->text(), "a\rb\rc\rd");
    auto copy = field();
    copy->setHtmlText(tf->htmlText());
    EXPECT_EQ(copy->text(), tf->text());
}

TEST(TextField, FormatsMergeAndApplyToRanges) {
    auto tf = field("one\rtwo");
    TextFormat f;
    f.color = 0x00FF00;
    f.align = TextFormatAlign::RIGHT;
    tf->setTextFormat(f, 1, 2);
    EXPECT_EQ(tf->getTextFormat(1).color, 0x00FF00u);
    EXPECT_EQ(tf->getTextFormat(0).color, 0x000000u);
    // The paragraph format reaches the whole first paragraph only.
    EXPECT_EQ(tf->getTextFormat(0, 4).align, std::string("right"));
    EXPECT_EQ(tf->getTextFormat(4).align, std::string("left"));
    // The default format merges and is what new text gets.
    TextFormat bold;
    bold.bold = true;
    tf->setDefaultTextFormat(bold);
    EXPECT_EQ(tf->defaultTextFormat().size, 20);
    tf->appendText("!");
    EXPECT_EQ(tf->getTextFormat(7).bold, true);
    EXPECT_EQ(tf->getTextFormat(6).bold, false);
    tf->setTextColor(0x123456);
    EXPECT_EQ(tf->getTextFormat().color, 0x123456u);
    EXPECT_THROW(tf->setTextFormat(f, 5, 99), RangeError);
    EXPECT_THROW(tf->getTextFormat(-2, 1), RangeError);
    EXPECT_THROW(tf->setAutoSize("sideways"), ArgumentError);
    // Line breaks read back as the runtime keeps them.
    tf->setText("a\nb\r\nc");
    EXPECT_EQ(tf->text(), "a\rb\rc");
    EXPECT_EQ(tf->numLines(), 3);
}

TEST(TextField, ScrollsByLinesAndFollowsTheCaret) {
    InputFixture f;
    f.tf->setMultiline(true);
    f.tf->setHeight(60);
    f.tf->setText("1\r2\r3\r4\r5\r6");
    EXPECT_EQ(f.tf->scrollV(), 1);
    EXPECT_GT(f.tf->maxScrollV(), 1);
    EXPECT_LT(f.tf->bottomScrollV(), 6);
    f.tf->setScrollV(100);
    EXPECT_EQ(f.tf->scrollV(), f.tf->maxScrollV());
    EXPECT_EQ(f.tf->bottomScrollV(), 6);
    f.tf->setSelection(0, 0);
    f.key(Keyboard::RIGHT);
    EXPECT_EQ(f.tf->scrollV(), 1);
    f.key(Keyboard::END, true);
    EXPECT_EQ(f.tf->bottomScrollV(), 6);
    // A long single line scrolls sideways to keep the caret in view.
    f.tf->setMultiline(false);
    f.tf->setText(std::string(80, 'w'));
    EXPECT_GT(f.tf->maxScrollH(), 0);
    f.tf->setSelection(80, 80);
    EXPECT_EQ(f.tf->scrollH(), f.tf->maxScrollH());
}

TEST(TextField, DrawsDarkTextInsideItsBoxThroughTheParentsTransform) {
    auto holder = std::make_shared<Sprite>();
    auto tf = field("你好 Hello", 24);
    tf->setX(50);
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    holder->addChild(tf);
    BitmapData bmp(300, 60, false, 0xFFFFFFFF);
    bmp.draw(*holder);
    auto dark = [&](int x, int y) {
        const uint32_t p = bmp.getPixel(x, y);
        return ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
    };
    int inside = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool inBox = x >= 52 && x < 50 + tf->boxWidth() && y >= 2 && y < tf->boxHeight();
            if (dark(x, y)) ++(inBox ? inside : outside);
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);

    // Half alpha on the field (draw ignores only the holder's own transform) gives grey text.
    tf->setAlpha(0.5);
    BitmapData faded(300, 60, false, 0xFFFFFFFF);
    faded.draw(*holder);
    int darkest = 255;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x) darkest = std::min<int>(darkest, int(faded.getPixel(x, y) & 0xFF));
    EXPECT_GT(darkest, 100);
    EXPECT_LT(darkest, 160);

    // Background and border fill the box.
    tf->setBackground(true);
    tf->setBackgroundColor(0x0000FF);
    tf->setBorder(true);
    tf->setBorderColor(0xFF0000);
    tf->setAlpha(1);
    BitmapData boxed(300, 60, false, 0xFFFFFFFF);
    boxed.draw(*holder);
    EXPECT_EQ(boxed.getPixel(50 + int(tf->boxWidth()) - 3, 3), 0x0000FFu);
    EXPECT_EQ(boxed.getPixel(50, 10), 0xFF0000u);
    EXPECT_EQ(boxed.getPixel(49, 10), 0xFFFFFFu);
}

TEST(TextField, VisibleChangesMarkTheStageDirty) {
    InputFixture f;
    render::Surface target = render::Surface::create(800, 600);
    f.stage->renderDirty(target);
    ASSERT_TRUE(f.stage->dirtyRegion().empty());
    const render::IRect area{10, 20, 300, 40};

    f.stage->injectText("a"); // text and caret
    EXPECT_TRUE(f.stage->dirtyRegion().intersects(area));
    f.stage->renderDirty(target);
    f.key(Keyboard::LEFT); // caret only
    EXPECT_TRUE(f.stage->dirtyRegion().intersects(area));
    f.stage->renderDirty(target);
    f.stage->injectComposition("x"); // composition only
    EXPECT_TRUE(f.stage->dirtyRegion().intersects(area));
    f.stage->renderDirty(target);
    f.tf->setBorder(true);
    EXPECT_TRUE(f.stage->dirtyRegion().intersects(area));
    f.stage->renderDirty(target);
    f.tf->setBorder(true); // no change
    EXPECT_TRUE(f.stage->dirtyRegion().empty());
}

namespace {

// Code that holds a text field as a plain display object (skins, layout helpers) must resize its
// box, not scale the text.
TEST(TextFieldBox, SizingThroughTheBaseClassResizesTheBox) {
    auto tf = field("abc");
    std::shared_ptr<DisplayObject> asBase = tf;
    asBase->setWidth(250);
    asBase->setHeight(60);
    EXPECT_DOUBLE_EQ(tf->boxWidth(), 250);
    EXPECT_DOUBLE_EQ(tf->boxHeight(), 60);
    EXPECT_DOUBLE_EQ(tf->scaleX(), 1);
    EXPECT_DOUBLE_EQ(tf->scaleY(), 1);
    EXPECT_DOUBLE_EQ(asBase->width(), 250);
}

} // namespace
