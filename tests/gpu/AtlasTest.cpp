/*
 * Loads texture atlases from small folders written for each test, and checks the objects built
 * from them by name and the errors that bad descriptions give. An atlas is a JSON text naming
 * images, sprites and buttons, with pictures beside it; the manager turns it into textures and
 * builds new display objects on request. The malformed cases replace the good JSON and expect one
 * error that names the file and the problem. The queued tests drive the same loading through the
 * frame loop and compare its progress, textures and errors with what a direct load gives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Log.h"
#include "gpu/AssetManager.h"
#include "render/Png.h"
#include "runtime/DecodeImage.h"
#include "runtime/Runtime.h"

using namespace rt::gpu;
namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Paints the two halves in their own colours so that a cut-out can be recognised by one pixel. For
// an odd width the right half takes the extra column: 5 splits into 2 and 3.
void writePicture(const fs::path& p, int w, int h, uint32_t left, uint32_t right) {
    rt::render::Surface s = rt::render::Surface::create(w, h);
    s.fillRect({0, 0, w / 2, h}, left);
    s.fillRect({w / 2, 0, w - w / 2, h}, right);
    ASSERT_TRUE(rt::render::writePng(s, p.string()));
}

// btnUp and btnDown are the two 50-pixel halves of one 100 x 40 picture. The toolbar sprite covers
// the kinds of child there are: an image, another sprite, and a nested group whose image has no
// name of its own. The second button leaves out its down state.
const char* GOOD_ATLAS = R"({
  "format": "atlas/1",
  "images": {
    "imgBoardBG": { "file": "bg.png" },
    "btnUp":   { "file": "toolbar.png", "rect": [0, 0, 50, 40] },
    "btnDown": { "file": "toolbar.png", "rect": [50, 0, 50, 40] },
    "imgTT01": { "file": "sub/tt.png" }
  },
  "sprites": {
    "sprTTButton": { "children": [
      { "name": "btnClose", "button": "btnPlain", "x": 0 },
      { "name": "brnEdit", "button": "btnPlain", "x": 60 } ] },
    "sprBoardToolBar": { "children": [
      { "name": "bg", "image": "imgBoardBG", "touchable": false },
      { "name": "btnToolBack", "image": "btnUp", "x": 20, "y": 6, "alpha": 0.5 },
      { "name": "tt", "sprite": "sprTTButton", "x": 100, "y": 50 },
      { "name": "group", "children": [ { "image": "imgTT01", "rotation": 0.5 } ] } ] }
  },
  "buttons": {
    "btnPlain": { "up": "btnUp", "down": "btnDown" },
    "btnOnlyUp": { "up": "btnUp", "text": "OK" }
  }
})";

struct AtlasFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The folder is named after the running test, so tests do not share files. For a
        // parameterised test that name contains a slash, which adds a folder level;
        // create_directories makes the levels in between.
        dir = fs::path(::testing::TempDir()) /
              ("gpu_atlas_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier, interrupted run may have left, since SetUp expects to start from
        // nothing.
        fs::remove_all(dir);
        fs::create_directories(dir / "Board" / "sub");
        // toolbar.png is split at x = 50, exactly where the rectangles of btnUp and btnDown meet.
        writePicture(dir / "Board" / "bg.png", 64, 32, 0xFFFFFFFF, 0xFFFFFFFF);
        writePicture(dir / "Board" / "toolbar.png", 100, 40, 0xFFFF0000, 0xFF0000FF);
        writePicture(dir / "Board" / "sub" / "tt.png", 8, 8, 0xFF00FF00, 0xFF00FF00);
        writeText(dir / "Board" / "atlas.json", GOOD_ATLAS);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string folder() const { return (dir / "Board").string(); }
};

TEST_F(AtlasFixture, ImagesSpritesAndButtonsByName) {
    AssetManager assets;
    std::string error;
    ASSERT_TRUE(assets.loadFolder(folder(), "QuilletBoardUI", &error)) << error;

    auto up = assets.createImage("btnUp");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->name(), "btnUp");
    EXPECT_DOUBLE_EQ(up->width(), 50);
    EXPECT_EQ(up->texture()->getPixel(10, 10), 0xFFFF0000u);
    // Pixel (10, 10) of btnDown is (60, 10) in toolbar.png, in the right half, so its colour shows
    // that the rectangle's offset is applied.
    EXPECT_EQ(assets.getTexture("btnDown")->getPixel(10, 10), 0xFF0000FFu);
    EXPECT_EQ(assets.getTexture("btnDown")->storage(), up->texture()->storage()); // one picture, read once

    auto bar = assets.createSprite("sprBoardToolBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->name(), "sprBoardToolBar");
    ASSERT_EQ(bar->numChildren(), 4);
    auto back = bar->getChildByName("btnToolBack");
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->x(), 20);
    EXPECT_DOUBLE_EQ(back->y(), 6);
    EXPECT_DOUBLE_EQ(back->alpha(), 0.5);
    EXPECT_FALSE(bar->getChildByName("bg")->touchable());
    auto tt = std::dynamic_pointer_cast<Sprite>(bar->getChildByName("tt"));
    ASSERT_TRUE(tt);
    // The sprite "tt" is defined elsewhere in the atlas and used here by name, so reaching its
    // button shows that references are built as full subtrees with the children's own names.
    auto close = std::dynamic_pointer_cast<Button>(tt->getChildByName("btnClose"));
    ASSERT_TRUE(close);
    EXPECT_TRUE(tt->getChildByName("brnEdit"));
    EXPECT_EQ(close->downState()->getPixel(0, 0), 0xFF0000FFu);
    auto group = std::dynamic_pointer_cast<Sprite>(bar->getChildByName("group"));
    ASSERT_TRUE(group && group->numChildren() == 1);
    // A child without a name takes that of its image, so it can still be found by name.
    EXPECT_EQ(group->getChildAt(0)->name(), "imgTT01");
    EXPECT_DOUBLE_EQ(group->getChildAt(0)->rotation(), 0.5);

    auto plain = assets.createButton("btnOnlyUp");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->name(), "btnOnlyUp");
    EXPECT_EQ(plain->text(), "OK");
    // Without a "down" entry the button uses its up texture for both states, so downState() is not
    // null.
    EXPECT_EQ(plain->downState(), plain->upState());
    // Each call builds a new object.
    EXPECT_NE(assets.createSprite("sprBoardToolBar"), bar);
}

TEST_F(AtlasFixture, MissingNamesGiveNull) {
    AssetManager assets;
    ASSERT_TRUE(assets.loadFolder(folder()));
    EXPECT_EQ(assets.createImage("imgBoardXLine"), nullptr);
    EXPECT_EQ(assets.getTexture("imgBoardXLine"), nullptr);
    EXPECT_EQ(assets.createSprite("btnUp"), nullptr);   // an image, not a sprite
    EXPECT_EQ(assets.createButton("imgBoardBG"), nullptr);
    EXPECT_EQ(assets.createMovieClip("nothing"), nullptr);
    // Movie clips are looked up by the start of the name: "btn" finds two frames, whereas
    // "nothing" matches no image and gives null.
    EXPECT_TRUE(assets.createMovieClip("btn")); // btnDown, btnUp
    // Lookups before anything is loaded also give null instead of failing.
    AssetManager empty;
    EXPECT_EQ(empty.createImage("btnUp"), nullptr);
}

struct BadCase {
    const char* name;
    std::string json;
    const char* fragment; // what the error must say besides the file
};

// Adds a table row to the atlas fixture, so every case starts from a complete, valid folder and
// differs only in its JSON.
class MalformedAtlas : public AtlasFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(MalformedAtlas, NamesTheFileAndTheProblem) {
    // Overwrites the good atlas that SetUp wrote; the pictures stay, so the rows can refer to
    // toolbar.png.
    writeText(dir / "Board" / "atlas.json", GetParam().json);
    writeText(dir / "Board" / "notpng.png", "plain text");
    AssetManager assets;
    rt::log::Capture capture;
    std::string error;
    EXPECT_FALSE(assets.loadFolder(folder(), "", &error));
    // The error given to the caller must contain both the atlas file's full path and the row's
    // fragment; the same problem is also kept once in errors() and written to the log.
    EXPECT_NE(error.find((dir / "Board" / "atlas.json").string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
    ASSERT_EQ(assets.errors().size(), 1u);
    EXPECT_TRUE(capture.contains(GetParam().fragment));
    EXPECT_EQ(assets.getTexture("btnUp"), nullptr);
}

// A fragment without outer braces, meant to be spliced into a larger object. It gives the rows one
// valid image "a", so what fails is the part each row adds.
const std::string IMG = R"("images": { "a": { "file": "toolbar.png" } })";

// Groups nested `levels` deep around one image.
std::string deepGroups(int levels) {
    std::string open, close;
    // The comma runs both appends in one loop body, so every opened group gets its closing part:
    // two levels give group, group, image.
    for (int i = 0; i < levels; ++i) open += R"({ "children": [ )", close += " ] }";
    return R"({ "format": "atlas/1", )" + IMG + R"(, "sprites": { "s": { "children": [ )" + open +
           R"({ "image": "a" })" + close + " ] } } }";
}

// Each sprite shows the next one twice: a small file that would build 2^levels images.
std::string doublingSprites(int levels) {
    // s0 shows s1 twice, s1 shows s2 twice, and so on down to one image in the last. With 20
    // levels, 21 short definitions would expand to 2^20 = 1048576 images, far over the limit of
    // 100000 objects, though the nesting stays below 64.
    std::string sprites;
    for (int i = 0; i < levels; ++i)
        sprites += "\"s" + std::to_string(i) + R"(": { "children": [ { "sprite": "s)" + std::to_string(i + 1) +
                   R"(" }, { "sprite": "s)" + std::to_string(i + 1) + R"(" } ] }, )";
    sprites += "\"s" + std::to_string(levels) + R"(": { "children": [ { "image": "a" } ] })";
    return R"({ "format": "atlas/1", )" + IMG + R"(, "sprites": { )" + sprites + " } }";
}

// A chain of sprites, each holding the next.
std::string spriteChain(int length) {
    // In the JSON no sprite here is nested deeper than any other; the depth arises only when
    // references are followed, so a length of 200 shows that the 64-level limit counts across
    // sprites.
    std::string sprites;
    for (int i = 0; i < length; ++i)
        sprites += "\"c" + std::to_string(i) + R"(": { "children": [ { "sprite": "c)" + std::to_string(i + 1) + R"(" } ] }, )";
    sprites += "\"c" + std::to_string(length) + R"(": { "children": [ { "image": "a" } ] })";
    return R"({ "format": "atlas/1", )" + IMG + R"(, "sprites": { )" + sprites + " } }";
}

// Each row's name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. RectOutside fails because 60 + 50 = 110 exceeds the picture's width of 100.
// RectHuge gives an x that no int can hold, so the range has to be judged before any conversion.
// In Cycle, s shows t and t shows s again, which must be found instead of followed for ever.
// Fragments such as "sprites.s.children[0].x" require the message to give the exact place in the
// JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedAtlas,
    ::testing::Values(
        BadCase{"NotJson", "{ \"format\": ", "not valid JSON"},
        BadCase{"WrongFormat", R"({ "format": "atlas/2" })", "\"atlas/2\" is not \"atlas/1\""},
        BadCase{"NoFormat", R"({ "images": {} })", "format: missing"},
        BadCase{"MissingFile", R"({ "format": "atlas/1", "images": { "a": { "file": "gone.png" } } })",
                "images.a.file"},
        BadCase{"NotAPicture", R"({ "format": "atlas/1", "images": { "a": { "file": "notpng.png" } } })",
                "notpng.png"},
        BadCase{"OutsideFolder", R"({ "format": "atlas/1", "images": { "a": { "file": "../x.png" } } })",
                "not inside the folder"},
        BadCase{"RectOutside",
                R"({ "format": "atlas/1", "images": { "a": { "file": "toolbar.png", "rect": [60, 0, 50, 40] } } })",
                "images.a.rect: lies outside toolbar.png (100 x 40)"},
        BadCase{"RectShape", R"({ "format": "atlas/1", "images": { "a": { "file": "toolbar.png", "rect": [1, 2] } } })",
                "images.a.rect: expected four numbers"},
        BadCase{"UnknownImage",
                R"({ "format": "atlas/1", )" + IMG + R"(, "sprites": { "s": { "children": [ { "image": "b" } ] } } })",
                "sprites.s.children[0].image: unknown image \"b\""},
        BadCase{"TwoKinds",
                R"({ "format": "atlas/1", )" + IMG +
                    R"(, "sprites": { "s": { "children": [ { "image": "a", "sprite": "s" } ] } } })",
                "sprites.s.children[0]: needs exactly one of"},
        BadCase{"Cycle",
                R"({ "format": "atlas/1", )" + IMG +
                    R"(, "sprites": { "s": { "children": [ { "sprite": "t" } ] }, "t": { "children": [ { "sprite": "s" } ] } } })",
                "contains itself"},
        BadCase{"BadNumber",
                R"({ "format": "atlas/1", )" + IMG +
                    R"(, "sprites": { "s": { "children": [ { "image": "a", "x": "ten" } ] } } })",
                "sprites.s.children[0].x: expected a number"},
        BadCase{"RectHuge",
                R"({ "format": "atlas/1", "images": { "a": { "file": "toolbar.png", "rect": [1e20, 0, 50, 40] } } })",
                "images.a.rect: lies outside toolbar.png"},
        BadCase{"DeepNesting", deepGroups(200), "nested more than 64 levels deep"},
        BadCase{"LongSpriteChain", spriteChain(200), "nested more than 64 levels deep"},
        BadCase{"ExponentialSprites", doublingSprites(20), "expands to more than 100000 display objects"},
        BadCase{"ButtonWithoutUp", R"({ "format": "atlas/1", )" + IMG + R"(, "buttons": { "b": { "down": "a" } } })",
                "buttons.b: missing \"up\""}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(AtlasFixture, QueuedLoadingReportsProgressOnTheFrameLoop) {
    // The second folder defines imgBoardBG again, 4 pixels wide instead of 64, so the width tells
    // which definition is in use.
    fs::create_directories(dir / "Second");
    writePicture(dir / "Second" / "x.png", 4, 4, 0xFF000000, 0xFF000000);
    writeText(dir / "Second" / "atlas.json",
              R"({ "format": "atlas/1", "images": { "imgBoardBG": { "file": "x.png" } } })");
    // Declared before the manager, so the frame loop that loading depends on is destroyed after
    // it.
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    AssetManager assets;
    assets.setVerbose(true);
    assets.enqueue(folder(), "QuilletBoardUI", 60);
    assets.enqueue((dir / "Second").string());
    std::vector<double> progress;
    rt::log::Capture capture;
    assets.loadQueue([&](double p) { progress.push_back(p); });
    EXPECT_TRUE(progress.empty()); // nothing happens before the loop runs
    runtime.runUntil([&] { return !progress.empty() && progress.back() == 1.0; }, 1000);
    // Progress is reported once per finished folder: one of two is 0.5, both are 1.0.
    EXPECT_EQ(progress, (std::vector<double>{0.5, 1.0}));
    EXPECT_FALSE(assets.isLoading());
    EXPECT_TRUE(capture.contains("QuilletBoardUI"));
    // The later atlas wins for a name both have.
    EXPECT_EQ(assets.getTexture("imgBoardBG")->width(), 4);
    // A later atlas replaces just the names it defines; the first one's sprites stay available.
    EXPECT_TRUE(assets.createSprite("sprBoardToolBar"));
}

// A queued folder's pictures are decoded on the workers: the step that starts it returns at once,
// and the atlas comes out as a synchronous load makes it; a picture the workers cannot decode is
// reported as a synchronous load reports it.
TEST_F(AtlasFixture, QueuedPicturesAreDecodedOffTheFrameAndMatchASynchronousLoad) {
    // One picture here is good and one is not, so the folder as a whole must fail to load.
    fs::create_directories(dir / "Broken");
    writePicture(dir / "Broken" / "x.png", 4, 4, 0xFF000000, 0xFF000000);
    writeText(dir / "Broken" / "bad.png", "not a picture");
    writeText(dir / "Broken" / "atlas.json",
              R"({ "format": "atlas/1", "images": { "x": { "file": "x.png" }, "bad": { "file": "bad.png" } } })");
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 60);
    AssetManager queued, direct;
    // The reference: the same two folders loaded directly, in the same order, with the error text
    // kept for comparison at the end.
    ASSERT_TRUE(direct.loadFolder(folder(), "QuilletBoardUI"));
    std::string directError;
    EXPECT_FALSE(direct.loadFolder((dir / "Broken").string(), "", &directError));
    queued.enqueue(folder(), "QuilletBoardUI");
    queued.enqueue((dir / "Broken").string());
    std::vector<double> progress;
    rt::log::Capture capture;
    queued.loadQueue([&](double p) { progress.push_back(p); });
    // Runs right after the step that starts the first folder.
    std::size_t decoding = 0;
    // Starts as true, and the count above as 0, so that the checks fail if the callback did not
    // run.
    bool reported = true;
    // Queued after loadQueue(), so it runs behind the first loading step. Pending decodes at that
    // point show that the work was handed over, and an empty progress list shows that the step did
    // not wait for it.
    rt::callLater([&] { decoding = rt::pendingDecodes(), reported = !progress.empty(); });
    runtime.runUntil([&] { return !progress.empty() && progress.back() == 1.0; }, 1000);
    EXPECT_GT(decoding, 0u);
    EXPECT_FALSE(reported);
    // A folder that fails still counts as finished, so the progress reaches 1.0 and the queue does
    // not stall.
    EXPECT_EQ(progress, (std::vector<double>{0.5, 1.0}));
    for (const char* name : {"imgBoardBG", "btnDown", "imgTT01"}) {
        SCOPED_TRACE(name);
        auto a = queued.getTexture(name), b = direct.getTexture(name);
        ASSERT_TRUE(a && b);
        // Equal regions come first because the pixels are then read from both surfaces with the
        // same rectangle. The names cover a whole picture, a cut-out and a picture in a subfolder.
        ASSERT_EQ(a->region(), b->region());
        const auto& r = a->region();
        EXPECT_EQ(a->surface().getPixels(r), b->surface().getPixels(r));
    }
    // The broken folder gives one error, not one for each picture in it, and its text is identical
    // to that of the direct load.
    ASSERT_EQ(queued.errors().size(), 1u);
    EXPECT_EQ(queued.errors()[0], directError);
}

} // namespace
