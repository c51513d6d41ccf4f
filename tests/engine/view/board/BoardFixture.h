/*
 * Builds a drawing board on a GPU stage for tests and gives them ways to touch it and read it
 * back. Touches go in through the stage, the board's requests come out at a panel that notes them,
 * and its prompts are counted instead of shown. Tool resources and the atlas are static, so the
 * fixture resets them before and after each test. loadAtlas comes before build, and the panel is
 * set before the board joins the stage.
 */
#pragma once
// What the board tests share: a GPU stage with a board of 2048 x 1536 and 6 history points, a
// panel that notes what the board asks of it, a small board atlas, and finger helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset/BoardAssetLoader.h"
#include "engine/asset/LoadToolResItem.h"
#include "engine/view/board/DrawBoard.h"
#include "gpu/Quad.h"
#include "gpu/Stage.h"
#include "gpu/Texture.h"
#include "render/Png.h"
#include "render/Surface.h"
#include "support/TempFolders.h"

namespace boardtest {

using engine::view::board::DrawBoard;
using engine::view::board::StickerImage;
using engine::view::board::StickerImagePtr;
using rt::gpu::TouchPhase;

// Stands in for the draw panel: it answers the board's questions about colour and alpha from its
// fields and notes each call.
struct RecordingPanel : engine::view::board::IBoardPanel {
    int closeSubBars = 0, goBacks = 0, restoreBrushes = 0;
    std::uint32_t color = 0;
    double alpha = 1;
    // Keeps each value in order, so a test can see a toolbar switched off and on again, not just
    // its last state.
    std::vector<bool> toolbar;
    // Empty until the board first reports a state, which sets "never told" apart from "told off".
    std::optional<bool> undoOn, redoOn;

    void closeSubBar() override { ++closeSubBars; }
    void goBack() override { ++goBacks; }
    void restoreBrush() override { ++restoreBrushes; }
    std::uint32_t currentColor() const override { return color; }
    double currentAlpha() const override { return alpha; }
    void setToolbarEnabled(bool on) override { toolbar.push_back(on); }
    void setUndoEnabled(bool on) override { undoOn = on; }
    void setRedoEnabled(bool on) override { redoOn = on; }
};

// The board's prompts, counted.
struct PromptBoard : DrawBoard {
    using DrawBoard::DrawBoard;
    // The overrides only count, so a test can go through leaving and uploading without a dialog.
    int leaves = 0, uploads = 0;
    void confirmLeave() override { ++leaves; }
    void askUpload() override { ++uploads; }
};

// Restores the texture budget.
struct BudgetGuard {
    // Read when the guard is made, so a test may change the budget freely; the destructor puts it
    // back even when an ASSERT ends the test early.
    std::size_t saved = rt::gpu::TextureMemory::budget();
    ~BudgetGuard() { rt::gpu::TextureMemory::setBudget(saved); }
};

// Writes a PNG of one flat colour, which is enough for a test that needs only a picture's size and
// name.
inline void writePicture(const std::string& path, int w, int h, std::uint32_t argb) {
    auto s = rt::render::Surface::create(w, h);
    s.fillRect({0, 0, w, h}, argb);
    rt::render::writePng(s, path);
}

struct BoardFixture : ::testing::Test {
    // One canvas at four bytes a pixel: 12,582,912 bytes, the unit for reckoning with texture
    // memory.
    static constexpr std::size_t CANVAS_BYTES = 2048u * 1536u * 4u;

    vindrel::test::TempFolders folders;
    // Declared before the stage and the board, so it is destroyed after them and the old budget
    // returns only once they are gone.
    BudgetGuard budget;
    std::shared_ptr<rt::gpu::Stage> stage = std::make_shared<rt::gpu::Stage>(2048, 1536);
    std::shared_ptr<RecordingPanel> panel = std::make_shared<RecordingPanel>();
    std::shared_ptr<PromptBoard> board;
    // Texture memory in use just before the board was made, so a test can tell the board's own
    // share.
    std::size_t usedBefore = 0;

    BoardFixture() {
        engine::asset::LoadToolResItem::resetForTests();
        engine::asset::BoardAssetLoader::resetForTests();
    }
    ~BoardFixture() override {
        // The destructor's body runs before the members go, so the board is released while the
        // atlas is still loaded. The check covers tests in which no board was built.
        if (board) board->release();
        engine::asset::BoardAssetLoader::resetForTests();
        engine::asset::LoadToolResItem::resetForTests();
    }

    // The board atlas: guide lines, the sticker bar (an 80 x 40 sprite of two buttons) and a
    // sticker picture "imgTTS001" of 100 x 100.
    void loadAtlas(bool withGuides = true) {
        // The pictures are written to a temporary folder and read back by the real asset loader,
        // so names and sizes go the usual way.
        const std::string dir = folders.application + "/board";
        std::filesystem::create_directories(dir);
        writePicture(dir + "/lines.png", 64, 48, 0xFF0000FF);
        writePicture(dir + "/close.png", 40, 40, 0xFFFF0000);
        writePicture(dir + "/bake.png", 40, 40, 0xFF00FF00);
        writePicture(dir + "/tt.png", 100, 100, 0xFF808080);
        std::string images = R"("btnClose": {"file": "close.png"}, "brnEdit": {"file": "bake.png"},
                                "imgTTS001": {"file": "tt.png"})";
        // Left out on request, so a board can be tested with an atlas that has no guide lines.
        if (withGuides) images += R"(, "imgBoardXLine": {"file": "lines.png"})";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before loadFolder reads it.
        std::ofstream(dir + "/atlas.json") << R"({"format": "atlas/1", "images": {)" << images
                                           << R"(}, "sprites": {"sprTTButton": {"children": [
                {"name": "btnClose", "image": "btnClose", "x": 0, "y": 0},
                {"name": "brnEdit", "image": "brnEdit", "x": 40, "y": 0}]}}, "buttons": {}})";
        auto& assets = engine::asset::BoardAssetLoader::assetManager;
        assets = std::make_shared<rt::gpu::AssetManager>();
        std::string error;
        ASSERT_TRUE(assets->loadFolder(dir, "QuilletBoardUI", &error)) << error;
    }

    // A board on the stage, built, with the panel set first (as the draw panel does).
    void build(unsigned history = 6) {
        // Must be read before the board exists, or the board's own textures would be counted in.
        usedBefore = rt::gpu::TextureMemory::used();
        board = std::make_shared<PromptBoard>(2048, 1536, history);
        board->drawpanel = panel;
        stage->addChild(board);
    }
    void SetUp() override {
        loadAtlas();
        build();
    }

    static rt::gpu::TexturePtr tip() { return rt::gpu::Texture::fromColor(16, 16, 0xFFFFFFFF); }
    void brush(std::uint32_t color = 0x000000) {
        // The colour goes to the panel, not to useBrush, because the board asks the panel for it
        // through currentColor().
        panel->color = color;
        board->useBrush(tip(), "B001b", 4, 1);
    }

    void touch(int id, TouchPhase phase, double x, double y) { stage->touch(id, phase, x, y); }
    void tap(double x, double y, int id = 1) {
        touch(id, TouchPhase::Began, x, y);
        touch(id, TouchPhase::Ended, x, y);
    }
    // One finger from `from` to `to` in `steps` moves.
    void drag(rt::gpu::Point from, rt::gpu::Point to, int steps = 4, int id = 1) {
        // Moves are evenly spaced and the last one lands on `to`: from 300 to 700 in four steps
        // they are 400, 500, 600 and 700. The finger then lifts without moving further.
        touch(id, TouchPhase::Began, from.x, from.y);
        for (int i = 1; i <= steps; ++i)
            touch(id, TouchPhase::Moved, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        touch(id, TouchPhase::Ended, to.x, to.y);
    }
    void stroke(double y = 400) { drag({300, y}, {700, y}); }

    std::uint32_t canvasPixel(int x, int y) const { return board->canvasTexture()->getPixel32(x, y); }
    // Reads all pixels, unlike a sampled check, and stops at the first one that is not zero.
    bool canvasEmpty() const {
        const auto s = board->canvasTexture()->toSurface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.getPixel32(x, y) != 0) return false;
        return true;
    }
    std::vector<std::string> childNames(const rt::gpu::DisplayObjectContainer& c) const {
        std::vector<std::string> out;
        for (const auto& child : c.children()) out.push_back(child->name());
        return out;
    }
    // Record kinds of the recording list, "null" for empty entries.
    std::vector<std::string> recording() const {
        // An entry without a tool type is listed as "cleardraw", so the whole history can be
        // compared as a list of words.
        std::vector<std::string> out;
        for (const auto& e : board->rdmanager->playerDataV())
            out.push_back(!e ? "null" : e->getToolType().value_or("cleardraw"));
        return out;
    }
    // at() throws for an index out of range, and a negative i becomes a huge one, so a missing
    // sticker ends the test with an exception.
    StickerImagePtr sticker(int i) const { return board->stickerManager()->objects().at(std::size_t(i)); }
    // Needs loadAtlas() first, since the picture comes from the atlas. The picture is the same for
    // any code.
    void addSticker(const std::string& code = "S001") {
        board->addSticker(engine::asset::BoardAssetLoader::assetManager->getTexture("imgTTS001"), code);
    }
};

// Two quads on a stage of their own: "area" at x 100 and "other" at x 600.
struct TrackerFixture : ::testing::Test {
    std::shared_ptr<rt::gpu::Stage> stage = std::make_shared<rt::gpu::Stage>(800, 600);
    std::shared_ptr<rt::gpu::Quad> area = std::make_shared<rt::gpu::Quad>(400, 300);
    std::shared_ptr<rt::gpu::Quad> other = std::make_shared<rt::gpu::Quad>(100, 100);
    // The two quads do not overlap: "area" covers x 100 to 500 and "other" 600 to 700. A touch at
    // stage x 150 is x 50 in the area's own pixels.
    TrackerFixture() {
        area->setX(100); // tracks are in the area's own pixels
        area->setName("area");
        other->setX(600);
        other->setName("other");
        stage->addChild(area);
        stage->addChild(other);
    }
};

} // namespace boardtest
