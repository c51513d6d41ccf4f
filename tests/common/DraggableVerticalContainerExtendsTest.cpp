// The module's scroll area stacks its blocks and lays them out again when one grows.
#include <gtest/gtest.h>

#include <memory>

#include "com/util/SwipeEvent.h"
#include "common/DraggableVerticalContainerExtends.h"
#include "ui/Framework.h"
#include "ui/Log.h"

namespace {

std::shared_ptr<rt::Sprite> block(double h) {
    auto s = std::make_shared<rt::Sprite>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, 100, h);
    s->graphics().endFill();
    return s;
}

TEST(DraggableVerticalContainerExtendsTest, BlocksStackInOrderAndMoveDownWhenOneGrows) {
    common::DraggableVerticalContainerExtends area(20, 0xFFFFFF, true, 0, 20, 10, 10);
    area.setWidth(500);
    area.setHeight(300);
    auto a = block(100), b = block(50), c = block(400);
    c->setX(370);
    area.addChild(a);
    area.addChild(b);
    area.addChild(c);
    // The first block starts at 10, and each later one starts 20 below the bottom of the block
    // before it. So b is at 10 + 100 + 20 = 130 and c at 130 + 50 + 20 = 200.
    EXPECT_DOUBLE_EQ(a->y(), 10);
    EXPECT_DOUBLE_EQ(b->y(), 130);
    EXPECT_DOUBLE_EQ(c->y(), 200);
    EXPECT_DOUBLE_EQ(c->x(), 370);

    b->graphics().beginFill(0);
    // The new rectangle begins where the old one ended, so b grows from 50 to 80 high and c
    // belongs at 130 + 80 + 20 = 230.
    b->graphics().drawRect(0, 50, 100, 30);
    b->graphics().endFill();
    area.refreshView(false);
    EXPECT_DOUBLE_EQ(c->y(), 230);
    EXPECT_FALSE(area.fits());
    EXPECT_DOUBLE_EQ(area.rangeEnd(), 230 + 400 + 20 - 300);
}

TEST(DraggableVerticalContainerExtendsTest, ASwipeIsLoggedWhilePagesListen) {
    rt::ui::Framework::log()->clear();
    common::DraggableVerticalContainerExtends area;
    area.pageListeners(true);
    com::util::SwipeEvent left(com::util::SwipeEvent::LEFT);
    area.dispatchEvent(left);
    EXPECT_TRUE(rt::ui::Framework::log()->contains("draggableContainer - swipe direction = left"));
    area.pageListeners(false);
    // The log still holds the first swipe's line, which would make the last check fail whatever
    // the second dispatch did.
    rt::ui::Framework::log()->clear();
    area.dispatchEvent(left);
    EXPECT_FALSE(rt::ui::Framework::log()->contains("swipe direction"));
}

} // namespace
