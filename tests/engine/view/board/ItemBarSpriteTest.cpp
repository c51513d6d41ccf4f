// What all four item bars share: every bar builds from the shipped atlas with each of its pieces,
// and the tap test counts only the vertical distance (8 px is a tap, 9 px is not).
#include <functional>

#include "BarFixture.h"
#include "Recorders.h"
#include "engine/view/board/ColorBarSprite.h"
#include "engine/view/board/GuaYingBarSprite.h"
#include "engine/view/board/PencilBarSprite.h"
#include "engine/view/board/TieTuBarSprite.h"

using bartest::Calls;
using bartest::RecordingBoard;
using bartest::RecordingPanel;
using namespace engine::view::board;

namespace {

// The board is made with the panel's call list, so both write into one list and a single check
// covers what a tap does to either of them.
struct ItemBarSpriteTest : bartest::BarFixture {
    std::shared_ptr<RecordingPanel> panel = std::make_shared<RecordingPanel>();
    std::shared_ptr<RecordingBoard> board;

    // One row per bar for the tests to loop over. `make` is a function and not a finished bar, so
    // that each round starts with a fresh one.
    struct Bar {
        const char* what;
        std::function<std::shared_ptr<ItemBarSprite>()> make;
        std::vector<std::string> pieces; // children of the bar by name
        const char* item;                // an item of the grid
    };
    std::vector<Bar> bars() {
        return {
            {"colour", [] { return std::make_shared<ColorBarSprite>(); },
             {"imgAlphaBG", "scrollAlpha", "imgColorBG", "scrollColor", "imgGouMai"}, "imgCC002"},
            {"brush", [] { return std::make_shared<PencilBarSprite>(); },
             {"imgThickBG", "scrollThick", "imgPencilBG", "scrollPencil", "imgGouMai"}, "imgBB2"},
            {"stamp", [] { return std::make_shared<GuaYingBarSprite>(); },
             {"imgYinZhangBG", "btnGZ", "scrollimgYZ", "imgGouMaiYinZhang"}, "imgYZZ002"},
            {"sticker", [] { return std::make_shared<TieTuBarSprite>(); },
             {"imgTieZhiBG", "scrollSticker", "imgGouMai"}, "imgTZS001"},
        };
    }
    void SetUp() override {
        BarFixture::SetUp();
        widgets(",C999");
        board = std::make_shared<RecordingBoard>(panel->calls);
    }
    // The panel and the board are set before resetView builds the pieces. Sounds and calls are
    // cleared at the end, so a test counts only what its own taps cause.
    std::shared_ptr<ItemBarSprite> open(const Bar& b) {
        auto bar = b.make();
        bar->drawpanel = panel;
        bar->drawboard = board;
        bar->setX(300);
        bar->setY(100);
        stage->addChild(bar);
        bar->resetView();
        sound->clear();
        panel->calls->clear();
        return bar;
    }
    // The named object anywhere under the container.
    static rt::gpu::DisplayObjectPtr find(const std::shared_ptr<rt::gpu::DisplayObjectContainer>& c, const std::string& name) {
        for (const auto& child : c->children()) {
            if (child->name() == name) return child;
            if (auto inner = std::dynamic_pointer_cast<rt::gpu::DisplayObjectContainer>(child))
                if (auto hit = find(inner, name)) return hit;
        }
        return nullptr;
    }
};

TEST_F(ItemBarSpriteTest, EveryBarBuildsEachPieceFromTheShippedAtlas) {
    for (const auto& b : bars()) {
        auto bar = open(b);
        for (const auto& piece : b.pieces) EXPECT_TRUE(bar->getChildByName(piece)) << b.what << " " << piece;
        EXPECT_TRUE(find(bar, b.item)) << b.what;
        bar->release();
    }
    // These two bars are never opened: their ticks and their rows of four alphas and three
    // thicknesses must exist from construction on.
    auto colour = std::make_shared<ColorBarSprite>();
    EXPECT_TRUE(colour->currentColorGou && colour->currentAlphaGou);
    EXPECT_EQ(colour->alphaRow()->count(), 4);
    auto pencil = std::make_shared<PencilBarSprite>();
    EXPECT_TRUE(pencil->currentPencilGou && pencil->currentThickGou);
    EXPECT_EQ(pencil->thickRow()->count(), 3);
}

TEST_F(ItemBarSpriteTest, OnlyTheVerticalDistanceDecidesATap) {
    for (const auto& b : bars()) {
        // The limit itself is excluded: 8.9 is still a tap and 9 is not. The -9 row shows that the
        // distance counts without its sign. Each value gets a new bar, as a tap changes the
        // selection.
        for (const auto& [dy, isTap] : std::vector<std::pair<double, bool>>{{8, true}, {8.9, true}, {9, false}, {-9, false}}) {
            auto bar = open(b);
            auto target = find(bar, b.item);
            ASSERT_TRUE(target) << b.what;
            // The finger also moves 300 px sideways, well beyond the tap limit, and this must make
            // no difference.
            tapOn(target, 300, dy);
            EXPECT_EQ(plays(), isTap ? 1 : 0) << b.what << " " << dy;
            EXPECT_EQ(!panel->calls->empty(), isTap) << b.what << " " << dy;
            bar->release();
            // Empties the stage so that the next bar is not stacked on this one and hit in its
            // place.
            stage->removeChildren();
        }
    }
}

TEST_F(ItemBarSpriteTest, BackgroundsAndScrollViewsPlayNothingAndCallNothing) {
    for (const auto& b : bars()) {
        auto bar = open(b);
        for (const auto& piece : b.pieces) {
            auto d = bar->getChildByName(piece);
            ASSERT_TRUE(d) << b.what << " " << piece;
            // Pieces that do react, such as the buy button, are covered by other tests.
            if (bar->reactsTo(piece)) continue;
            // A point where the piece itself (a scroll view: its content's gaps, the background
            // under them) is what a touch hits.
            const auto r = d->getBounds(nullptr);
            bool tapped = false;
            // Scans the piece in steps of 6 px, starting 2 px inside its edge, until a point hits
            // something in this bar that does not react. The `tapped` flag ends both loops, so
            // each piece is tapped once at most.
            for (double y = r.y + 2; y < r.y + r.h && !tapped; y += 6)
                for (double x = r.x + 2; x < r.x + r.w && !tapped; x += 6) {
                    auto hit = stage->hitTest({x, y}, true);
                    if (!hit || bar->reactsTo(hit->name()) || !bar->contains(hit)) continue;
                    tap(x, y);
                    tapped = true;
                }
            // Without this check a piece whose every point is covered by items would pass without
            // having been tapped.
            EXPECT_TRUE(tapped) << b.what << " " << piece;
            // Only the backgrounds, whose names end in BG, must log the end of the touch. The size
            // is compared first because size() - 2 would wrap around on a shorter name.
            if (piece.size() > 2 && piece.compare(piece.size() - 2, 2, "BG") == 0) {
                EXPECT_TRUE(logged(":接触结束:" + piece)) << b.what << " " << piece;
            }
        }
        EXPECT_EQ(plays(), 0) << b.what;
        EXPECT_TRUE(panel->calls->empty()) << b.what;
        bar->release();
        stage->removeChildren();
    }
}

TEST_F(ItemBarSpriteTest, OnlyTheNamesABuildRegisteredReact) {
    auto bar = open(bars()[0]);
    auto names = bar->tapNames();
    // Four alphas, five colours and the buy button. The names come in text order, which is why
    // imgA100 stands before imgA25. The tick and the background are in the bar but not in this
    // list, so a touch on them does nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"imgA100", "imgA25", "imgA50", "imgA75", "imgCC001", "imgCC002", "imgCC003",
                                               "imgCC004", "imgCC007", "imgGouMai"}));
    EXPECT_FALSE(bar->reactsTo("imgColorGou"));
    EXPECT_FALSE(bar->reactsTo("imgColorBG"));
    bar->release();
}

} // namespace
