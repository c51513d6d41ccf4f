/*
 * Exercises the display tree without comparing pixels: geometry, child lists, events and the
 * stage's link to the frame loop. Most tests build a small tree of sprites and quads, change it
 * and read back positions, order or an event log. Parents are held by shared pointers in each
 * test, and geometry is compared with a small tolerance wherever rotation brings in rounding. The
 * last test also needs a runtime, whose virtual clock makes the number of frames predictable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/Error.h"
#include "gpu/DisplayObjectContainer.h"
#include "gpu/Image.h"
#include "gpu/Quad.h"
#include "gpu/Stage.h"
#include "runtime/Runtime.h"

using namespace rt::gpu;
constexpr double PI = std::numbers::pi;

namespace {

// The angle given to the setter and the one the getter must return, in radians.
struct AngleCase {
    double set, read;
};

class Rotation : public ::testing::TestWithParam<AngleCase> {};

TEST_P(Rotation, IsKeptWithinMinusPiToPi) {
    Quad q;
    q.setRotation(GetParam().set);
    EXPECT_NEAR(q.rotation(), GetParam().read, 1e-12);
}

// Whole turns are taken off: 3π/2 - 2π = -π/2, and 7π/2 needs two turns, 7π/2 - 4π = -π/2. Both π
// and -π come back unchanged, so the range includes both its ends.
INSTANTIATE_TEST_SUITE_P(Angles, Rotation,
                         ::testing::Values(AngleCase{3 * PI / 2, -PI / 2}, AngleCase{-3 * PI / 2, PI / 2},
                                           AngleCase{PI, PI}, AngleCase{-PI, -PI}, AngleCase{0.5, 0.5},
                                           AngleCase{7 * PI / 2, -PI / 2}, AngleCase{360 * PI / 180 + 0.25, 0.25}));

TEST(DisplayTree, PivotRotationAndScaleMapPoints) {
    auto parent = std::make_shared<Sprite>();
    parent->setX(100);
    auto q = std::make_shared<Quad>(40, 20);
    q->setPivotX(20);
    q->setPivotY(10);
    q->setX(50);
    q->setY(50);
    q->setRotation(PI / 2);
    q->setScaleX(2);
    parent->addChild(q);
    // The pivot lands on the position.
    Point g = q->localToGlobal({20, 10});
    EXPECT_NEAR(g.x, 150, 1e-9);
    EXPECT_NEAR(g.y, 50, 1e-9);
    // Local +x (scaled by 2) points down after a quarter turn.
    g = q->localToGlobal({30, 10});
    EXPECT_NEAR(g.x, 150, 1e-9);
    EXPECT_NEAR(g.y, 70, 1e-9);
    // The inverse must undo the parent's offset as well as the quad's own transform.
    Point back = q->globalToLocal(g);
    EXPECT_NEAR(back.x, 30, 1e-9);
    EXPECT_NEAR(back.y, 10, 1e-9);
    // Bounds in the parent: 20 wide, 80 tall, centred on (50, 50).
    auto b = q->getBounds(parent.get());
    // Measured in the parent's space, so the parent's own offset of 100 is not included: 50 - 20 /
    // 2 = 40.
    EXPECT_NEAR(b.x, 40, 1e-9);
    EXPECT_NEAR(b.y, 10, 1e-9);
    EXPECT_NEAR(q->width(), 20, 1e-9);
    EXPECT_NEAR(q->height(), 80, 1e-9);
    // A null target means the top of the tree, so here the parent's offset counts and the pivot
    // lands on 100 + 50 = 150.
    auto r = q->getTransformationMatrix(nullptr);
    double x = 20, y = 10;
    r.apply(x, y);
    EXPECT_NEAR(x, 150, 1e-9);
}

TEST(DisplayTree, SettingWidthAndHeightScales) {
    auto s = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(10, 20);
    s->addChild(q);
    q->setWidth(30);
    // The quad is 10 wide unscaled, so a width of 30 becomes a scale of 3.
    EXPECT_DOUBLE_EQ(q->scaleX(), 3);
    q->setWidth(30); // repeated sets do not compound
    EXPECT_DOUBLE_EQ(q->scaleX(), 3);
    q->setHeight(5);
    EXPECT_DOUBLE_EQ(q->scaleY(), 0.25);
    // A sprite has no size of its own; its width comes from the scaled child, and setting it
    // changes only the sprite's scale.
    EXPECT_DOUBLE_EQ(s->width(), 30);
    s->setWidth(60);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->width(), 60);
}

TEST(DisplayTree, ContainerBoundsUniteChildrenAndRespectTheClip) {
    auto s = std::make_shared<Sprite>();
    auto a = std::make_shared<Quad>(10, 10);
    auto b = std::make_shared<Quad>(10, 10);
    b->setX(30);
    b->setY(-5);
    s->addChild(a);
    s->addChild(b);
    auto r = s->getBounds(s.get());
    EXPECT_DOUBLE_EQ(r.x, 0);
    EXPECT_DOUBLE_EQ(r.y, -5);
    // The quads span x from 0 to 40 and y from -5 to 10.
    EXPECT_DOUBLE_EQ(r.w, 40);
    EXPECT_DOUBLE_EQ(r.h, 15);
    // The clip is intersected with the children's bounds and does not replace them: y from -5 to
    // 10 cut to 0 to 20 leaves a height of 10.
    s->setClipRect(rt::render::RectF{0, 0, 20, 20});
    r = s->getBounds(s.get());
    EXPECT_DOUBLE_EQ(r.w, 20);
    EXPECT_DOUBLE_EQ(r.h, 10);
    // An empty container sits at its origin with no size.
    auto e = std::make_shared<Sprite>();
    e->setX(7);
    r = e->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(r.x, 7);
    EXPECT_DOUBLE_EQ(r.w, 0);
}

TEST(DisplayTree, ChildOperations) {
    auto s = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Quad>> q;
    for (int i = 0; i < 4; ++i) {
        q.push_back(std::make_shared<Quad>(1, 1));
        q.back()->setName("q" + std::to_string(i));
        s->addChild(q.back());
    }
    EXPECT_EQ(s->numChildren(), 4);
    EXPECT_EQ(s->getChildByName("q2"), q[2]);
    EXPECT_EQ(s->getChildByName("nope"), nullptr);
    // The order starts as q0 q1 q2 q3 and becomes q1 q2 q3 q0. The index is the child's final
    // place, counted after it has been taken out.
    s->setChildIndex(q[0], 3);
    EXPECT_EQ(s->getChildIndex(q[0]), 3);
    // Now q0 q2 q3 q1; the two in the middle do not move.
    s->swapChildren(q[1], q[0]);
    EXPECT_EQ(s->getChildAt(0), q[0]);
    EXPECT_EQ(s->getChildAt(3), q[1]);
    s->addChildAt(q[1], 0); // already a child: moves
    EXPECT_EQ(s->getChildAt(0), q[1]);
    EXPECT_EQ(s->numChildren(), 4);
    EXPECT_THROW(s->getChildAt(4), rt::RangeError);
    EXPECT_THROW(s->addChildAt(std::make_shared<Quad>(), 9), rt::RangeError);
    // The parent of q0 is s, so this tries to add s to itself. Either this or the ancestor case
    // below would make a cycle in the tree.
    EXPECT_THROW(q[0]->parent()->addChild(s), rt::ArgumentError); // itself
    auto inner = std::make_shared<Sprite>();
    s->addChild(inner);
    EXPECT_THROW(inner->addChild(s), rt::ArgumentError); // an ancestor
    EXPECT_TRUE(s->contains(inner));
    // A container counts as containing itself.
    EXPECT_TRUE(s->contains(s.get()));
    EXPECT_FALSE(inner->contains(s));
    // The comparison returns true when a goes before b, so names run downwards.
    s->sortChildren([](auto& a, auto& b) { return a->name() > b->name(); });
    EXPECT_EQ(s->getChildAt(0)->name(), "q3");
    // Another parent takes the child away.
    auto other = std::make_shared<Sprite>();
    other->addChild(q[3]);
    EXPECT_EQ(q[3]->parent(), other);
    // The old parent must let go of the child, or it would be listed under two parents.
    EXPECT_EQ(s->getChildIndex(q[3]), -1);
    s->removeChildren();
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_EQ(q[0]->parent(), nullptr);
}

TEST(DisplayTree, AddAndRemoveEvents) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto branch = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>();
    // Joined before the listeners are attached, so this step leaves nothing in the log.
    branch->addChild(leaf);
    std::vector<std::string> log;
    auto note = [&](const std::string& who) {
        // who is captured by value because the listener outlives the call to note. The caret marks
        // an event heard while bubbling, not on its own target.
        return [&log, who](rt::Event& e) {
            log.push_back(who + ":" + e.type() + (e.eventPhase() == rt::Event::BUBBLING_PHASE ? "^" : ""));
        };
    };
    for (auto* type : {rt::Event::ADDED, rt::Event::ADDED_TO_STAGE, rt::Event::REMOVED, rt::Event::REMOVED_FROM_STAGE}) {
        branch->addEventListener(type, note("branch"));
        leaf->addEventListener(type, note("leaf"));
        stage->addEventListener(type, note("stage"));
    }
    stage->addChild(branch);
    // The order is part of the contract: added goes to the branch and bubbles to the stage, then
    // addedToStage goes to the branch and down to its leaf without bubbling.
    EXPECT_EQ(log, (std::vector<std::string>{"branch:added", "stage:added^", "branch:addedToStage",
                                             "leaf:addedToStage"}));
    EXPECT_EQ(leaf->stage(), stage);
    // The root is the topmost object below the stage, not the stage itself.
    EXPECT_EQ(leaf->root(), branch);
    log.clear();
    // Adding below an object on the stage: "added" bubbles up from the new child.
    auto extra = std::make_shared<Quad>();
    branch->addChild(extra);
    // The new quad has no listeners, so only its ancestors write to the log.
    EXPECT_EQ(log, (std::vector<std::string>{"branch:added^", "stage:added^"}));
    log.clear();
    branch->removeFromParent();
    // The stage still hears removed by bubbling, so it has to be sent while the stage can be
    // reached from the branch.
    EXPECT_EQ(log, (std::vector<std::string>{"branch:removed", "stage:removed^", "branch:removedFromStage",
                                             "leaf:removedFromStage"}));
    EXPECT_EQ(leaf->stage(), nullptr);
    EXPECT_EQ(branch->parent(), nullptr);
}

TEST(DisplayTree, DisposeRemovesListenersAndKeepsTextures) {
    auto tex = Texture::fromColor(2, 2);
    auto s = std::make_shared<Sprite>();
    auto img = std::make_shared<Image>(tex);
    s->addChild(img);
    int calls = 0;
    img->addEventListener("ping", [&](rt::Event&) { ++calls; });
    s->dispose();
    // The listener sat on the child, so silence here shows that disposing of a container reaches
    // its children.
    img->dispatchEventWith("ping");
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tex->disposed());
    s->removeChild(img, true);
    EXPECT_EQ(s->numChildren(), 0);
}

TEST(DisplayTree, TransformationMatrixRoundTrip) {
    Quad q;
    q.setX(3);
    q.setY(4);
    q.setScaleX(2);
    // With a negative scale, different rotations and scales can give the same matrix, so the test
    // compares matrices and not the separate properties.
    q.setScaleY(-0.5);
    q.setRotation(1.2);
    auto m = q.transformationMatrix();
    Quad p;
    p.setTransformationMatrix(m);
    auto n = p.transformationMatrix();
    EXPECT_NEAR(n.a, m.a, 1e-9);
    EXPECT_NEAR(n.b, m.b, 1e-9);
    EXPECT_NEAR(n.c, m.c, 1e-9);
    EXPECT_NEAR(n.d, m.d, 1e-9);
    EXPECT_NEAR(n.tx, 3, 1e-9);
    EXPECT_NEAR(n.ty, 4, 1e-9);
}

TEST(DisplayTree, StageRootAndFrameEvents) {
    rt::Runtime runtime(rt::Runtime::ClockMode::Virtual, 50);
    auto stage = std::make_shared<Stage>(2048, 1536);
    auto root = std::make_shared<Sprite>();
    int created = 0, frames = 0;
    stage->addEventListener(GpuEvent::ROOT_CREATED, [&](rt::Event&) { ++created; });
    // Added before the root, so that index 0 below shows the root being put beneath existing
    // children.
    stage->addChild(std::make_shared<Quad>());
    stage->setRoot(root);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(stage->rootObject(), root);
    EXPECT_EQ(stage->getChildIndex(root), 0);
    EXPECT_EQ(Stage::current(), stage);
    auto child = std::make_shared<Quad>();
    root->addChild(child);
    EXPECT_EQ(child->root(), root);
    // ENTER_FRAME reaches objects of this layer from the frame loop, on the stage or not.
    auto offStage = std::make_shared<Sprite>();
    offStage->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) { ++frames; });
    // 100 ms at 50 frames a second is 5 frames of 20 ms, and the sprite must hear each one
    // although it has no parent.
    runtime.advance(100);
    EXPECT_EQ(frames, 5);
}

} // namespace
