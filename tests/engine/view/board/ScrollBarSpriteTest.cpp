// The split scroll bar (built, not wired): its parts, scrollTo with and without notice, and a drag
// from its hit area held to the track.
#include <vector>

#include "BarFixture.h"
#include "engine/view/board/ScrollBarEvent.h"
#include "engine/view/board/ScrollBarSprite.h"

using engine::view::board::ScrollBarEvent;
using engine::view::board::ScrollBarSprite;

namespace {

struct ScrollBarSpriteTest : bartest::BarFixture {
    std::shared_ptr<ScrollBarSprite> bar = std::make_shared<ScrollBarSprite>();
    std::vector<double> moves;

    void SetUp() override {
        BarFixture::SetUp();
        bar->setX(300);
        bar->setY(200);
        stage->addChild(bar);
        bar->addEventListener(ScrollBarEvent::SCROLL_MOVE,
                              [this](rt::Event& e) { moves.push_back(static_cast<ScrollBarEvent&>(e).parame); });
    }
    void TearDown() override {
        bar->release();
        BarFixture::TearDown();
    }
};

TEST_F(ScrollBarSpriteTest, ItsPartsStandWhereTheyShould) {
    auto track = bar->getChildByName("imgBoardScrollH");
    ASSERT_TRUE(track);
    EXPECT_DOUBLE_EQ(track->y(), 21.5);
    EXPECT_DOUBLE_EQ(bar->thumbX(), 130);
    ASSERT_TRUE(bar->hotspr());
    EXPECT_DOUBLE_EQ(bar->hotspr()->width(), 148);
    EXPECT_DOUBLE_EQ(bar->hotspr()->height(), 48);
}

TEST_F(ScrollBarSpriteTest, ScrollToHoldsTheValueAndNotifiesOnlyWhenAsked) {
    bar->scrollTo(1.5, true);
    EXPECT_DOUBLE_EQ(bar->thumbX(), 130);
    EXPECT_EQ(moves, std::vector<double>{1});
    bar->scrollTo(0.5);
    EXPECT_DOUBLE_EQ(bar->thumbX(), 65);
    EXPECT_EQ(moves.size(), 1u);
    bar->scrollTo(-2, true);
    EXPECT_DOUBLE_EQ(bar->thumbX(), 0);
    EXPECT_EQ(moves.back(), 0);
}

TEST_F(ScrollBarSpriteTest, ADragFromTheHitAreaMovesTheThumbWithinTheTrack) {
    bar->scrollTo(20.0 / 130);
    const double y = 200 + 24;
    stage->touch(0, rt::gpu::TouchPhase::Began, 300 + 70, y);
    stage->touch(0, rt::gpu::TouchPhase::Moved, 300 + 50, y);
    EXPECT_DOUBLE_EQ(bar->thumbX(), 0);
    stage->touch(0, rt::gpu::TouchPhase::Moved, 300 + 20, y);
    EXPECT_DOUBLE_EQ(bar->thumbX(), 0) << "a drag of -50 from 20 stops at 0";
    stage->touch(0, rt::gpu::TouchPhase::Moved, 300 + 85, y);
    EXPECT_DOUBLE_EQ(bar->thumbX(), 65);
    stage->touch(0, rt::gpu::TouchPhase::Ended, 300 + 85, y);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_DOUBLE_EQ(moves.back(), 0.5);
    EXPECT_TRUE(logged("debug:ScrollBarSprite:接触:hotspr"));
}

} // namespace
