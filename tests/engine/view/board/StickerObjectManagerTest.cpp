// Stickers on the board: placing, selection, drag, pinch and turn, the button bar, close and
// bake, and their XML.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>

#include "codec/Xml.h"
#include "engine/asset/LangAssetFactory.h"
#include "engine/player/StickerRecord.h"
#include "engine/view/board/BoardFixture.h"

using namespace boardtest;
using engine::view::board::StickerObjectManager;

namespace {

// Drives a board with scripted touches and checks what the sticker manager leaves on the stage, in
// the undo history and in the recording. The fixture adds stickers and sends touches; the helpers
// here find the bar's buttons by name and get a sticker past its covering sheet. Since one action
// can change all three places, many tests read the counts first and compare the growth afterwards.
// The last test uses no board and checks the shipped pictures instead.
constexpr double PI = std::numbers::pi;

struct StickerObjectManagerTest : BoardFixture {
    StickerObjectManager& manager() { return *board->stickerManager(); }
    // The centre of a button of the bar, on the stage.
    rt::gpu::Point button(const char* name) {
        auto b = manager().buttonBar()->getChildByName(name);
        EXPECT_TRUE(b) << name;
        if (!b) return {};
        const auto r = b->getBounds(nullptr);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void tapButton(const char* name) {
        const auto p = button(name);
        tap(p.x, p.y);
    }
    // A sticker that has left the sheet behind: placed, then the sheet taken away.
    StickerImagePtr placed(const std::string& code = "S001") {
        addSticker(code);
        // A touch far from the stickers takes the sheet away. A 100 by 100 sticker at (1024, 768)
        // covers 974 to 1074 across and 718 to 818 down, so this tap selects nothing.
        tap(100, 1400);
        return manager().objects().back();
    }
};

TEST_F(StickerObjectManagerTest, StickersAreNumberedFromTheCentreAndTheCounterOnlyGrows) {
    for (int i = 0; i < 3; ++i) addSticker();
    ASSERT_EQ(manager().objects().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto s = sticker(i);
        EXPECT_EQ(s->name(), "tietu" + std::to_string(i));
        EXPECT_EQ(s->x(), 1024);
        EXPECT_EQ(s->y(), 768);
        EXPECT_EQ(s->pivotX(), 50);
        EXPECT_EQ(s->pivotY(), 50);
        EXPECT_EQ(s->mapindex, "S001");
    }
    // One point from the start plus one for each of the three stickers. The recording has no such
    // first entry, so it holds three nulls.
    EXPECT_EQ(board->history().size(), 4u);
    EXPECT_EQ(recording(), (std::vector<std::string>{"null", "null", "null"}));
    EXPECT_TRUE(board->hadDraw);

    board->undo();
    EXPECT_EQ(manager().objects().size(), 2u);
    addSticker();
    // The number comes from a counter that undo does not turn back. Taken from the list size,
    // which was 2 before this sticker, it would give the name tietu2 a second time.
    EXPECT_EQ(manager().objects().back()->name(), "tietu3");
    EXPECT_EQ(childNames(*board->objectLayer()),
              (std::vector<std::string>{"hotSbm", "btn", "tietu0", "tietu1", "tietu3"}));
}

TEST_F(StickerObjectManagerTest, TheFirstStickersSheetTakesTheNextTouchOnly) {
    brush();
    addSticker();
    EXPECT_TRUE(manager().hitSheet()->visible());
    stroke(300);
    EXPECT_TRUE(canvasEmpty()) << "the sheet took the touch";
    EXPECT_FALSE(manager().hitSheet()->visible());
    EXPECT_EQ(board->history().size(), 2u);

    addSticker();
    EXPECT_FALSE(manager().hitSheet()->visible()) << "a second sticker does not bring the sheet back";
    stroke(300);
    EXPECT_FALSE(canvasEmpty());
    EXPECT_EQ(recording(), (std::vector<std::string>{"null", "null", "bitmapBrush"}));
}

TEST_F(StickerObjectManagerTest, ATapSelectsWithoutAPointAndADragGivesOne) {
    auto first = placed();
    auto second = placed();
    const auto points = board->history().size();
    const auto entries = board->rdmanager->playerDataV().size();
    // The second lies on top; the first is hit where it shows alone.
    first->setX(900);
    // The first sticker now covers 850 to 950 and the second 974 to 1074, so x = 860 meets the
    // first alone.
    tap(860, 768);
    EXPECT_EQ(manager().currentSelectSB, first);
    EXPECT_EQ(board->objectLayer()->getChildIndex(first), board->objectLayer()->numChildren() - 1);
    EXPECT_EQ(board->drawmethod, "object");
    EXPECT_TRUE(manager().buttonBar()->visible());
    EXPECT_EQ(board->history().size(), points);

    drag({1024, 768}, {1060, 790});
    EXPECT_EQ(manager().currentSelectSB, second);
    // The drag adds one history point and one null entry, so undo can step back over the move with
    // both lists in line. It also changes the selection by itself, with no tap on empty board in
    // between.
    EXPECT_EQ(board->history().size(), points + 1);
    EXPECT_EQ(board->rdmanager->playerDataV().size(), entries + 1);
    EXPECT_FALSE(board->rdmanager->playerDataV().back());
    EXPECT_EQ(board->drawmethod, "object") << "still selected";

    tap(100, 1400);
    EXPECT_FALSE(manager().currentSelectSB);
    EXPECT_EQ(board->drawmethod, "draw");
    EXPECT_FALSE(manager().buttonBar()->visible());
    EXPECT_FALSE(manager().hitSheet()->visible());
}

TEST_F(StickerObjectManagerTest, OneAndTwoFingerMoves) {
    struct Case {
        const char* name;
        double scaleBefore;
        rt::gpu::Point a0, b0, a1, b1; // the fingers down, then after one move of both
        double scale, rotation, dx, dy;
    };
    // The scale follows the ratio of the finger distances, held between 0.25 and 2: 1.5 times
    // 96/48 would be 3 and ends at 2; 8/96, about 0.083, ends at 0.25. The sticker moves by half
    // the shift of the fingers' midpoint: in the 90 degree case that goes from (1024, 768) to
    // (1000, 792), a shift of (-24, 24), which gives (-12, 12). In the last case the ratio would
    // be 80, but so small a start distance leaves the scale alone; the midpoint shifts 19.75 and
    // the sticker 9.875.
    const Case cases[] = {
        {"stretch 48 to 96", 1, {1000, 768}, {1048, 768}, {976, 768}, {1072, 768}, 2, 0, 0, 0},
        {"from 1.5, the same stretch", 1.5, {1000, 768}, {1048, 768}, {976, 768}, {1072, 768}, 2, 0, 0, 0},
        {"96 to 8", 1, {976, 768}, {1072, 768}, {1020, 768}, {1028, 768}, 0.25, 0, 0, 0},
        {"B turned 90 degrees about A", 1, {1000, 768}, {1048, 768}, {1000, 768}, {1000, 816}, 1, PI / 2, -12, 12},
        {"previous points 0.5 px apart", 1, {1000, 768}, {1000.5, 768}, {1000, 768}, {1040, 768}, 1, 0, 9.875, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->release();
        build();
        auto s = placed();
        s->setScale(c.scaleBefore);
        touch(1, TouchPhase::Began, c.a0.x, c.a0.y);
        touch(2, TouchPhase::Began, c.b0.x, c.b0.y);
        // Both moves are queued before one processTouches call, so the sticker meets them as one
        // step from a0, b0 to a1, b1. Handled one by one they would make two steps, the second
        // with another previous pair.
        stage->queueTouch(1, TouchPhase::Moved, c.a1.x, c.a1.y);
        stage->queueTouch(2, TouchPhase::Moved, c.b1.x, c.b1.y);
        stage->processTouches();
        EXPECT_DOUBLE_EQ(s->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(s->scaleY(), c.scale);
        EXPECT_NEAR(s->rotation(), c.rotation, 1e-12);
        EXPECT_DOUBLE_EQ(s->x(), 1024 + c.dx);
        EXPECT_DOUBLE_EQ(s->y(), 768 + c.dy);
        EXPECT_TRUE(std::isfinite(s->scaleX()));
        touch(1, TouchPhase::Ended, c.a1.x, c.a1.y);
        touch(2, TouchPhase::Ended, c.b1.x, c.b1.y);
    }

    board->release();
    build();
    auto s = placed();
    drag({1024, 768}, {1054, 758}, 3);
    // One finger carries the sticker the full way, here (30, -10), unlike the halved shift of two
    // fingers.
    EXPECT_DOUBLE_EQ(s->x(), 1054);
    EXPECT_DOUBLE_EQ(s->y(), 758);
}

TEST_F(StickerObjectManagerTest, TheBarTakesTheSideAwayFromTheBorder) {
    auto s = placed();
    const double bh = manager().buttonBar()->height();
    ASSERT_EQ(bh, 40);
    // The sticker now reaches from -40 to 60, which leaves no room for the bar on its left, so the
    // bar starts at its right edge, 60. btnOffsetx is 0 for the right side and -1 for the left.
    s->setX(10);
    manager().selectObject(s);
    EXPECT_EQ(manager().btnOffsetx, 0);
    EXPECT_EQ(manager().buttonBar()->x(), 60) << "right of the sticker";
    EXPECT_EQ(manager().buttonBar()->y(), 718) << "tops aligned";

    s->setX(1024);
    // The sticker covers -40 to 60 down. Aligned tops would put the bar at y = -40, off the board,
    // so the bottoms are aligned: 60 - 40 = 20. The 80 in the expected x is the bar's width.
    s->setY(10);
    manager().selectObject(s);
    EXPECT_EQ(manager().btnOffsetx, -1);
    EXPECT_EQ(manager().buttonBar()->x(), 1024 - 50 - 80) << "left of the sticker";
    EXPECT_EQ(manager().buttonBar()->y(), 60 - bh) << "bottoms aligned";

    board->addSticker(rt::gpu::Texture::fromColor(3000, 100), "W");
    manager().selectObject(manager().objects().back());
    EXPECT_EQ(manager().btnOffsetx, -1) << "wider than the board: the left side";
}

TEST_F(StickerObjectManagerTest, CloseDisposesOnceAndUndoBringsItBack) {
    auto s = placed();
    s->setX(700);
    s->setY(500);
    s->setScale(1.5);
    // An angle with no short decimal form: it comes back equal only if saving and restoring lose
    // no bit of the double.
    s->setRotation(0.1 + PI / 7);
    // The setters above add no point. Without this push the undo below would return to the sticker
    // as it was placed, at (1024, 768).
    board->pushHistory();
    tap(700, 500);
    const auto points = board->history().size();
    const auto entries = board->rdmanager->playerDataV().size();
    const auto gcs = engine::asset::LangAssetFactory::instance().gcCount();
    tapButton("btnClose");
    EXPECT_TRUE(manager().objects().empty());
    EXPECT_FALSE(s->parent());
    EXPECT_FALSE(manager().currentSelectSB);
    EXPECT_EQ(board->history().size(), points + 1);
    EXPECT_EQ(board->rdmanager->playerDataV().size(), entries + 1);
    EXPECT_FALSE(board->rdmanager->playerDataV().back());
    EXPECT_EQ(engine::asset::LangAssetFactory::instance().gcCount(), gcs + 1);
    EXPECT_EQ(board->drawmethod, "draw");

    board->undo();
    ASSERT_EQ(manager().objects().size(), 1u);
    auto back = sticker(0);
    // Undo builds a new object under the old name, so a pointer held across an undo no longer
    // refers to the sticker on the board.
    EXPECT_NE(back, s) << "made anew";
    EXPECT_EQ(back->name(), "tietu0");
    EXPECT_EQ(back->x(), 700);
    EXPECT_EQ(back->y(), 500);
    EXPECT_EQ(back->scaleX(), 1.5);
    EXPECT_EQ(back->rotation(), 0.1 + PI / 7) << "bit for bit";
}

TEST_F(StickerObjectManagerTest, BakeDrawsTheStickerTurnedScaledAndFadedAndRecordsIt) {
    brush();
    stroke(1000);
    // A widget picture, so that undo can make the sticker again.
    engine::asset::LoadToolResItem::toolDataObject["R001"] = {
        std::make_shared<rt::BitmapData>(100, 20, true, 0xFFFF0000), std::nullopt};
    board->addSticker(engine::asset::LoadToolResItem::getToolTexture("R001"), "R001");
    tap(100, 1400);
    auto s = sticker(0);
    // Turned a quarter and halved, the 100 by 20 picture covers 295 to 305 across and 275 to 325
    // down around (300, 300). The probe at (300, 320) lies inside. (320, 300) would be covered if
    // the turn were lost, and (340, 300) if both turn and scale were lost.
    s->setRotation(PI / 2);
    s->setScale(0.5);
    s->setAlpha(0.5);
    s->setX(300);
    s->setY(300);
    tap(300, 300);
    ASSERT_EQ(manager().currentSelectSB, s);
    tapButton("brnEdit");

    const auto inside = canvasPixel(300, 320);
    // Half alpha over an empty canvas gives about 0.5 * 255 = 127.5. The colour is read without
    // the alpha multiplied in, so red stays at 255.
    EXPECT_NEAR(int(inside >> 24), 128, 2);
    EXPECT_EQ((inside >> 16) & 0xFF, 0xFFu);
    EXPECT_EQ(canvasPixel(340, 300), 0u);
    EXPECT_EQ(canvasPixel(320, 300), 0u) << "turned: not across";
    EXPECT_TRUE(manager().objects().empty());

    const auto& list = board->rdmanager->playerDataV();
    // The stroke, the null of the placing, then two entries for the bake: the drawn sticker and a
    // null.
    ASSERT_EQ(recording(), (std::vector<std::string>{"bitmapBrush", "null", "tietu", "null"}));
    auto record = std::dynamic_pointer_cast<engine::player::StickerRecord>(list[2]);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bitmapname, "R001");
    EXPECT_EQ(record->drawingData, (std::vector<double>{300, 300}));
    ASSERT_EQ(record->paramData.size(), 3u);
    EXPECT_EQ(record->paramData[0], PI / 2);
    EXPECT_EQ(record->paramData[1], 0.5);
    EXPECT_EQ(record->paramData[2], 0.5);

    // One step back takes both entries and brings the sticker back; the steps before stay in step.
    board->undo();
    EXPECT_EQ(recording(), (std::vector<std::string>{"bitmapBrush", "null"}));
    EXPECT_EQ(canvasPixel(300, 320), 0u);
    ASSERT_EQ(manager().objects().size(), 1u);
    EXPECT_EQ(sticker(0)->name(), "tietu0");
    EXPECT_EQ(sticker(0)->mapindex, "R001");
    board->undo();
    EXPECT_EQ(recording(), (std::vector<std::string>{"bitmapBrush"}));
    EXPECT_TRUE(manager().objects().empty());
    board->undo();
    EXPECT_TRUE(recording().empty());
    EXPECT_TRUE(canvasEmpty());
    // Three steps bring back four entries, since the bake is one history point with two entries.
    board->redo();
    board->redo();
    board->redo();
    EXPECT_EQ(recording(), (std::vector<std::string>{"bitmapBrush", "null", "tietu", "null"}));
}

TEST_F(StickerObjectManagerTest, XmlOfOneUntouchedSticker) {
    addSticker();
    // Compared as whole text, so attribute order and number form are part of the check: whole
    // numbers have no decimal point, 16777215 is 0xFFFFFF, and stroke carries the sticker's
    // mapindex.
    EXPECT_EQ(manager().objectsToXml(manager().sortedObjects()),
              R"(<Surface><fills/><strokes/><GeometryGroup id="SBObject_0" name="tietu0" stroke="S001" x="1024" )"
              R"(y="768" color="16777215" alpha="1" scale="1" rotation="0"/></Surface>)");
}

TEST_F(StickerObjectManagerTest, XmlRebuildsFromEitherSourceAndSkipsWhatNeitherHas) {
    auto bitmap = std::make_shared<rt::BitmapData>(30, 20, true, 0xFF00FF00);
    // W001 is registered here as a widget picture and S001 comes from the atlas. NOPE is in
    // neither, so its group is dropped and the list starts with tietu5.
    engine::asset::LoadToolResItem::toolDataObject["W001"] = {bitmap, std::nullopt};
    const auto list = manager().objectsFromXml(
        R"(<Surface><fills/><strokes/>)"
        R"(<GeometryGroup id="SBObject_0" name="tietu4" stroke="NOPE" x="1" y="2" color="1" alpha="1" scale="1" rotation="0"/>)"
        R"(<GeometryGroup id="SBObject_1" name="tietu5" stroke="S001" x="10.25" y="20" color="255" alpha="0.5" scale="0.75" rotation="-1"/>)"
        R"(<GeometryGroup id="SBObject_2" name="tietu6" stroke="W001" x="3" y="4" color="16777215" alpha="1" scale="1" rotation="0"/>)"
        R"(</Surface>)");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name(), "tietu5");
    EXPECT_EQ(list[0]->mapindex, "S001");
    EXPECT_EQ(list[0]->x(), 10.25);
    EXPECT_EQ(list[0]->color(), 255u);
    EXPECT_EQ(list[0]->alpha(), 0.5);
    EXPECT_EQ(list[0]->scaleY(), 0.75);
    EXPECT_EQ(list[0]->rotation(), -1);
    EXPECT_EQ(list[0]->texture()->width(), 100) << "the atlas picture";
    EXPECT_EQ(list[1]->texture()->width(), 30) << "the widget picture";
    EXPECT_EQ(list[1]->pivotX(), 15);
    EXPECT_TRUE(manager().objectsFromXml("<Surface><broken").empty());
}

TEST_F(StickerObjectManagerTest, LockedStickersTakeNoTouches) {
    auto s = placed();
    board->setLocked(true);
    // The same drag is made twice. Unlocked it moves the sticker by 76, which shows that the lock,
    // and not a missed hit, stopped the first one.
    drag({1024, 768}, {1100, 768});
    EXPECT_EQ(s->x(), 1024);
    EXPECT_FALSE(manager().currentSelectSB);
    board->setLocked(false);
    drag({1024, 768}, {1100, 768});
    EXPECT_EQ(s->x(), 1100);
}

TEST(StickerObjectManagerAssets, TheShippedAtlasHoldsTheBarAndItsStickersMatchTheWidgets) {
    const char* assets = std::getenv("VINDREL_ASSETS");
    // Fails rather than skips when the variable is unset, and has to come before the std::string
    // is built, which must not be given a null pointer.
    ASSERT_TRUE(assets);
    const std::string root = assets;
    rt::gpu::AssetManager atlas;
    std::string error;
    ASSERT_TRUE(atlas.loadFolder(root + "/QuilletBoardUI", "QuilletBoardUI", &error)) << error;
    auto bar = atlas.createSprite(StickerObjectManager::BUTTON_BAR);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->getChildByName(StickerObjectManager::CLOSE_BUTTON));
    EXPECT_TRUE(bar->getChildByName(StickerObjectManager::BAKE_BUTTON));
    EXPECT_TRUE(atlas.createImage(DrawBoard::GUIDE_LINES));

    // A sticker's atlas picture, where there is one, is its widget picture.
    std::ifstream in(root + "/widget_config.xml");
    const std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto doc = rt::codec::parseXml(config);
    ASSERT_TRUE(doc);
    std::map<std::string, std::string> files;
    for (const auto& img : doc->root().descendants("img")) files[img.attribute("name")] = img.attribute("src");
    for (const auto& name : atlas.getAtlas("QuilletBoardUI")->getNames(StickerObjectManager::PICTURE_PREFIX)) {
        SCOPED_TRACE(name);
        const std::string code = name.substr(std::string(StickerObjectManager::PICTURE_PREFIX).size());
        // Checked before files[code], which would add an empty path for an unknown code.
        ASSERT_TRUE(files.count(code));
        auto widget = rt::gpu::Texture::fromFile(root + "/" + files[code]);
        auto symbol = atlas.getTexture(name);
        ASSERT_TRUE(widget && symbol);
        // Sizes first, since the loop reads both pictures at the same coordinates. ASSERT then
        // stops at the first differing pixel.
        ASSERT_EQ(widget->nativeWidth(), symbol->nativeWidth());
        ASSERT_EQ(widget->nativeHeight(), symbol->nativeHeight());
        for (int y = 0; y < widget->nativeHeight(); ++y)
            for (int x = 0; x < widget->nativeWidth(); ++x)
                ASSERT_EQ(widget->getPixel(x, y), symbol->getPixel(x, y)) << x << "," << y;
    }
}

} // namespace
