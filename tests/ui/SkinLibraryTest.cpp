/*
 * Tests how a JSON skin file becomes a SkinLibrary and how its symbols become display objects. The
 * fixture loads lib.skin.json through the Skins registry and keeps the library, so that built
 * trees can be compared with its pictures. The SkinLibraryErrors tests mostly hand broken text to
 * parse, which returns a result holding a list of problems and no library. A use of a symbol in
 * another library is looked up when the symbol is built, so that library has to be in the registry
 * by then, while faults within one library are found at parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestUtil.h"
#include "core/Log.h"
#include "display/Bitmap.h"
#include "display/MovieClip.h"
#include "display/Shape.h"
#include "display/SimpleButton.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "media/Sound.h"
#include "runtime/Runtime.h"
#include "ui/Skins.h"

using namespace rt;
using rt::ui::SkinLibrary;
using rt::ui::Skins;

namespace {

// Gives the names in child order, so a comparison with a list checks the stacking as well as the
// presence of the children.
std::vector<std::string> childNames(const DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (const auto& ch : c.children()) out.push_back(ch->name());
    return out;
}

class SkinLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Skins::clear();
        auto r = Skins::load(uitest::fixture("lib.skin.json"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use lib
        // without a null check.
        ASSERT_TRUE(r.ok()) << r.error();
        lib = r.library;
    }
    void TearDown() override { Skins::clear(); }
    Runtime runtime;
    // Declared after runtime, so this reference is released before the runtime is destroyed.
    std::shared_ptr<SkinLibrary> lib;
};

TEST_F(SkinLibraryTest, BuildsClipsTextsAndNestedUsesAsTheFileDescribes) {
    EXPECT_EQ(lib->name(), "lib");
    // The order is part of the result: sorted names would begin with btn_back.
    EXPECT_EQ(lib->symbolNames(), (std::vector<std::string>{"ui_box", "btn_back", "icon", "dot", "btn_ok"}));
    EXPECT_EQ(lib->symbolType("btn_back"), "clip");
    // An unknown name gives null, which callers have to expect.
    EXPECT_EQ(lib->create("no_such_symbol"), nullptr);

    auto box = std::dynamic_pointer_cast<Sprite>(lib->create("ui_box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(childNames(*box), (std::vector<std::string>{"bg", "title_txt", "back_btn", "panel", "pic", "window"}));

    auto bg = std::dynamic_pointer_cast<Shape>(box->getChildByName("bg"));
    ASSERT_TRUE(bg);
    auto bounds = bg->getBounds(bg.get());
    EXPECT_NEAR(bounds.width, 402, 0.01); // 400 wide plus half of the 2-pixel line on each side

    auto title = std::dynamic_pointer_cast<TextField>(box->getChildByName("title_txt"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "标题");
    EXPECT_EQ(title->x(), 20);
    EXPECT_EQ(title->y(), 10);
    EXPECT_EQ(title->boxWidth(), 360);
    EXPECT_EQ(*title->defaultTextFormat().size, 28);
    EXPECT_EQ(*title->defaultTextFormat().color, 0x333333u);
    EXPECT_EQ(*title->defaultTextFormat().align, "center");

    // The use of a 3-frame clip: its own frames and labels, the use's place and scale.
    auto back = std::dynamic_pointer_cast<MovieClip>(box->getChildByName("back_btn"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x(), 10);
    EXPECT_EQ(back->y(), 240);
    EXPECT_EQ(back->scaleX(), 2);
    EXPECT_EQ(back->totalFrames(), 3);
    std::vector<std::string> labels;
    // Joining name and frame lets one comparison cover names, frame numbers and order. Frames
    // count from 1.
    for (const auto& l : back->currentLabels()) labels.push_back(l.name + "@" + std::to_string(l.frame));
    EXPECT_EQ(labels, (std::vector<std::string>{"up@1", "down@2", "selected@3"}));
    EXPECT_EQ(back->currentFrame(), 1);
    EXPECT_FALSE(back->isPlaying()); // frame 1 says stop
    // Fetches child 0 again on each call, because after a change of frame it may be a different
    // object.
    auto shown = [&] { return std::dynamic_pointer_cast<Bitmap>(back->getChildAt(0))->bitmapData(); };
    // Pointers are compared, so the frame has to show the library's own picture and not an equal
    // copy.
    EXPECT_EQ(shown(), lib->picture("red"));
    back->gotoAndStop("down");
    EXPECT_EQ(shown(), lib->picture("blue"));
    // A frame can be given by number as well as by label; 3 is the one labelled selected.
    back->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(back->getChildAt(0)->alpha(), 0.5);

    // panel > icon (a use) > dot (a use of a bitmap symbol).
    auto panel = std::dynamic_pointer_cast<Sprite>(box->getChildByName("panel"));
    ASSERT_TRUE(panel);
    auto icon = std::dynamic_pointer_cast<Sprite>(panel->getChildByName("icon"));
    ASSERT_TRUE(icon);
    auto dot = std::dynamic_pointer_cast<Bitmap>(icon->getChildByName("dot"));
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->bitmapData()->width(), 2);
    EXPECT_EQ(dot->bitmapData()->height(), 3);
    // box has no parent, so global coordinates here are those of box, and the point combines the
    // places of panel, icon and dot.
    auto at = dot->localToGlobal(Point(0, 0));
    EXPECT_EQ(at.x, 205);
    EXPECT_EQ(at.y, 106);

    // mask names a sibling.
    EXPECT_EQ(box->getChildByName("pic")->mask(), box->getChildByName("window"));

    // Two instances are two trees.
    auto again = std::dynamic_pointer_cast<Sprite>(lib->create("ui_box"));
    // With a shared tree, a change to the panel of one view would show in the other.
    EXPECT_NE(again->getChildByName("panel"), box->getChildByName("panel"));
}

TEST_F(SkinLibraryTest, ButtonSymbolsGetTheirStatesAndMissingOnesRepeatUp) {
    // The part before the colon names the library and the rest the symbol.
    auto button = std::dynamic_pointer_cast<SimpleButton>(Skins::create("lib:btn_ok"));
    ASSERT_TRUE(button);
    auto bitmapOf = [](const std::shared_ptr<DisplayObject>& s) { return std::dynamic_pointer_cast<Bitmap>(s)->bitmapData(); };
    EXPECT_EQ(bitmapOf(button->upState()), lib->picture("red"));
    EXPECT_EQ(bitmapOf(button->downState()), lib->picture("blue"));
    EXPECT_EQ(bitmapOf(button->overState()), lib->picture("red"));
    // The over state repeats the up picture but must be an object of its own; otherwise a change
    // to one state would alter the other.
    EXPECT_NE(button->overState(), button->upState());
}

TEST_F(SkinLibraryTest, ResourceNamesResolveToPicturesOfLoadedLibraries) {
    // A name is read as kind, library and picture. png and jpg are accepted as kinds and gif is
    // not; an unknown library or picture, an empty or absent part, or an empty name gives null.
    struct Case {
        const char* name;
        const char* picture; // null: nothing
    } cases[] = {
        {"png.lib.red", "red"}, {"jpg.lib.blue", "blue"}, {"png.lib.nope", nullptr}, {"png.other.red", nullptr},
        {"gif.lib.red", nullptr}, {"png.lib", nullptr},    {"png..red", nullptr},     {"", nullptr},
    };
    for (const auto& c : cases) {
        auto got = Skins::resource(c.name);
        if (c.picture) {
            EXPECT_EQ(got, lib->picture(c.picture)) << c.name;
        } else {
            EXPECT_EQ(got, nullptr) << c.name;
        }
    }
    EXPECT_EQ(Skins::names(), std::vector<std::string>{"lib"});
    // Sounds go to the media module's library by name.
    EXPECT_TRUE(SoundLibrary::has("ui_test_click"));
}

TEST_F(SkinLibraryTest, UsesAcrossLibrariesResolveWhenBuiltAndStandInEmptyWhenMissing) {
    const char* text = R"({ "format": "skin-library/1", "symbols": {
        "card": { "type": "sprite", "children": [
          { "name": "dot", "type": "use", "symbol": "lib:dot", "x": 7 },
          { "name": "gone", "type": "use", "symbol": "nolib:thing" } ] } } })";
    // Parsing succeeds although no library nolib is loaded: references to other libraries stay
    // open until create.
    auto r = SkinLibrary::parse(text, uitest::fixture("other.skin.json"));
    ASSERT_TRUE(r.ok()) << r.error();
    // Capturing starts after parsing, so the message checked below has to come from create.
    log::Capture capture;
    auto card = std::dynamic_pointer_cast<Sprite>(r.library->create("card"));
    ASSERT_TRUE(card);
    auto dot = std::dynamic_pointer_cast<Bitmap>(card->getChildByName("dot"));
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->x(), 7);
    // The picture is shared across libraries: the dot built for card shows the very object that
    // lib holds.
    EXPECT_EQ(dot->bitmapData(), lib->picture("blue"));
    // A use that cannot be resolved still gives a child with its name, an empty Sprite, so a
    // lookup by name finds an object and the log tells of the failure.
    auto gone = std::dynamic_pointer_cast<Sprite>(card->getChildByName("gone"));
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->numChildren(), 0);
    EXPECT_TRUE(capture.contains("nolib:thing"));
}

// Each broken library names its file, its symbol and the problem, and gives no library.
TEST(SkinLibraryErrors, NameFileSymbolAndProblem) {
    struct Case {
        // Used in the failure output to tell which row went wrong.
        const char* what;
        std::string body; // the whole file, or the symbols table when it starts with '"'
        // Empty where the fault belongs to no symbol, as with invalid JSON or an unknown top-level
        // field; the loop then skips its check for the symbol's name in the message.
        const char* symbol;
        // A part of the expected message, so the wording around it is free to change.
        const char* problem;
    } cases[] = {
        {"not JSON", "{ \"format\": ", "", "not valid JSON"},
        {"wrong format", R"({ "format": "skin-library/9", "symbols": {} })", "", "unknown format"},
        {"unknown top-level field", R"({ "format": "skin-library/1", "symbol": {} })", "", "unknown property \"symbol\""},
        {"unknown node type", R"("s": { "type": "sprite", "children": [ { "name": "a", "type": "circle" } ] })", "s",
         "unknown node type \"circle\""},
        {"unknown symbol type", R"("s": { "type": "text" })", "s", "unknown symbol type \"text\""},
        {"missing type", R"("s": { "children": [] })", "s", "missing type"},
        {"bitmap without image", R"("s": { "type": "sprite", "children": [ { "type": "bitmap" } ] })", "s", "missing image"},
        {"unknown picture", R"("s": { "type": "bitmap", "image": "green" })", "s", "unknown picture \"green\""},
        {"use without symbol", R"("s": { "type": "sprite", "children": [ { "type": "use" } ] })", "s", "missing symbol"},
        {"use of an unknown symbol", R"("s": { "type": "sprite", "children": [ { "type": "use", "symbol": "t" } ] })", "s",
         "unknown symbol \"t\""},
        {"clip without frames", R"("s": { "type": "clip" })", "s", "missing frames"},
        {"label used twice", R"("s": { "type": "clip", "frames": [ { "label": "a" }, { "label": "a" } ] })", "s",
         "label \"a\" is used twice"},
        {"bad colour", R"("s": { "type": "sprite", "children": [ { "type": "shape", "draw": [ { "fill": "#12345", "rect": [0,0,1,1] } ] } ] })",
         "s", "bad colour \"#12345\""},
        {"colour not a text", R"("s": { "type": "sprite", "children": [ { "type": "text", "color": 255 } ] })", "s",
         "bad colour 255"},
        {"shape with two geometries", R"("s": { "type": "sprite", "children": [ { "type": "shape", "draw": [ { "fill": "#000000", "rect": [0,0,1,1], "circle": [0,0,1] } ] } ] })",
         "s", "only one of rect"},
        {"short rect", R"("s": { "type": "sprite", "children": [ { "type": "shape", "draw": [ { "fill": "#000000", "rect": [0,0,1] } ] } ] })",
         "s", "rect must be a list of 4 numbers"},
        {"number as text", R"("s": { "type": "sprite", "children": [ { "type": "sprite", "x": "12" } ] })", "s",
         "x must be a number"},
        {"alpha out of range", R"("s": { "type": "sprite", "children": [ { "type": "sprite", "alpha": 2 } ] })", "s",
         "alpha must be between 0 and 1"},
        {"misspelt property", R"("s": { "type": "sprite", "children": [ { "type": "text", "colour": "#000000" } ] })", "s",
         "unknown property \"colour\""},
        {"mask that is no sibling", R"("s": { "type": "sprite", "children": [ { "name": "a", "type": "sprite", "mask": "m" } ] })",
         "s", "mask \"m\" is not the name of a sibling"},
        {"use cycle", R"("a": { "type": "sprite", "children": [ { "type": "use", "symbol": "b" } ] },
                        "b": { "type": "sprite", "children": [ { "type": "use", "symbol": "lib:a" } ] })",
         "a", "use cycle: a -> b -> a"},
        {"cross-library reference form", R"("s": { "type": "sprite", "children": [ { "type": "use", "symbol": "x:" } ] })",
         "s", "must be a name or \"library:symbol\""},
    };
    Runtime runtime;
    // Each text is parsed under this path, which also supplies the library name lib. The cycle row
    // depends on it: its reference lib:a leads back to a in the same text.
    const std::string path = uitest::fixture("lib.skin.json");
    for (const auto& c : cases) {
        // A body that begins with a quote is just the symbols table. It is wrapped in a valid
        // header with one picture, red, which leaves the row's own fault as the thing to report;
        // "green" is unknown because red is the sole entry. Other bodies are passed on as they
        // are.
        std::string text = c.body[0] == '"' ? R"({ "format": "skin-library/1", "images": { "red": "pics/red.png" }, "symbols": { )" +
                                                  c.body + " } }"
                                            : c.body;
        auto r = SkinLibrary::parse(text, path);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.library, nullptr) << c.what;
        // Indexing an empty list below would be undefined, so this check ends the test. The EXPECT
        // checks let the remaining rows run after a failure.
        ASSERT_FALSE(r.problems.empty()) << c.what;
        const auto& p = r.problems[0];
        EXPECT_EQ(p.file, path) << c.what;
        // In the cycle row both symbols lie on the loop; it is reported under a, the first in the
        // table.
        EXPECT_EQ(p.symbol, c.symbol) << c.what << ": " << r.error();
        EXPECT_NE(p.problem.find(c.problem), std::string::npos) << c.what << ": " << r.error();
        // The text names all three.
        EXPECT_NE(r.error().find(path), std::string::npos) << c.what;
        if (*c.symbol) {
            EXPECT_NE(r.error().find(std::string("symbol ") + c.symbol), std::string::npos) << r.error();
        }
    }
}

TEST(SkinLibraryErrors, PicturesAndSoundsMustBeReadableFilesInsideTheLibrarysFolder) {
    // Each row puts one faulty entry at the top level beside an empty symbols table. The
    // lib.skin.json row names a file that exists, so it is refused for its content and not for
    // being absent.
    struct Case {
        const char* tables;
        const char* where;
        const char* problem;
    } cases[] = {
        {R"("images": { "x": "pics/none.png" })", "images.x", "missing picture file pics/none.png"},
        {R"("images": { "x": "../ui/fixtures/pics/red.png" })", "images.x", "outside the library's folder"},
        {R"("images": { "x": "/etc/hostname" })", "images.x", "outside the library's folder"},
        {R"("images": { "x": "lib.skin.json" })", "images.x", "is not a PNG or JPEG picture"},
        {R"("images": { "x": 5 })", "images.x", "must be the picture's file name"},
        {R"("sounds": { "s": "sounds/none.wav" })", "sounds.s", "missing sound file sounds/none.wav"},
    };
    Runtime runtime;
    const std::string path = uitest::fixture("lib.skin.json");
    for (const auto& c : cases) {
        std::string text = std::string(R"({ "format": "skin-library/1", )") + c.tables + R"(, "symbols": {} })";
        auto r = SkinLibrary::parse(text, path);
        ASSERT_FALSE(r.ok()) << c.tables;
        // These faults lie in no symbol, so where gives the place as table and key, such as
        // images.x.
        EXPECT_EQ(r.problems[0].where, c.where);
        EXPECT_EQ(r.problems[0].symbol, "");
        EXPECT_NE(r.problems[0].problem.find(c.problem), std::string::npos) << r.error();
    }
    // A missing library file.
    auto missing = SkinLibrary::load(uitest::fixture("none.skin.json"));
    // A file that is not there comes back as a problem in the result, like a fault in its text.
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("none.skin.json: file not found"), std::string::npos) << missing.error();
}

TEST(SkinLibraryErrors, ABrokenFileReplacesNothingInTheRegistry) {
    Runtime runtime;
    // This is a plain TEST without the fixture, so it empties the shared registry itself, here and
    // again at the end.
    Skins::clear();
    ASSERT_TRUE(uitest::loadLib());
    auto before = Skins::get("lib");
    auto r = Skins::load(uitest::fixture("pics/red.png")); // not JSON at all
    EXPECT_FALSE(r.ok());
    // Same pointer as before: a failed load must leave the registered library untouched, not swap
    // in an equal one.
    EXPECT_EQ(Skins::get("lib"), before);
    EXPECT_EQ(Skins::names(), std::vector<std::string>{"lib"});
    Skins::clear();
}

TEST(SkinLibraryErrors, SymbolsThatExpandWithoutBoundAreRefused) {
    // Each level uses the next one ten times: 10^6 objects.
    std::string symbols;
    // s0 uses s1 ten times, and so on down to s5, which uses s6. With every level counted that is
    // 1 + 10 + ... + 1,000,000 = 1,111,111 objects from seven short symbols. No symbol leads back
    // to itself, so a check for cycles alone would let this pass.
    for (int i = 0; i < 6; ++i) {
        std::string kids;
        // The comma goes before each child except the first, since JSON allows none after the
        // last. The symbols built here can each end in a comma because s6 is added after the loop.
        for (int k = 0; k < 10; ++k) kids += std::string(k ? "," : "") + R"({ "type": "use", "symbol": "s)" + std::to_string(i + 1) + "\" }";
        symbols += "\"s" + std::to_string(i) + "\": { \"type\": \"sprite\", \"children\": [" + kids + "] },";
    }
    symbols += R"("s6": { "type": "sprite" })";
    Runtime runtime;
    auto r = SkinLibrary::parse(R"({ "format": "skin-library/1", "symbols": { )" + symbols + " } }",
                                uitest::fixture("big.skin.json"));
    // The refusal comes from parse; create is never called, so none of these objects is built by
    // the test.
    ASSERT_FALSE(r.ok());
    // The problem is reported under the top of the chain, whose expansion is the largest, and not
    // under the leaf s6.
    EXPECT_EQ(r.problems[0].symbol, "s0");
    EXPECT_NE(r.problems[0].problem.find("more than"), std::string::npos) << r.error();
}

} // namespace
