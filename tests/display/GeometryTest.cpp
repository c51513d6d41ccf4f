// The geometry types' runtime semantics where order and sign are easy to get wrong.
#include <gtest/gtest.h>

#include <cmath>

#include "display/ColorTransform.h"
#include "display/Matrix.h"
#include "display/Rectangle.h"

using namespace rt;

namespace {

void expectMatrix(const Matrix& m, const Matrix& e, const char* what) {
    for (auto [a, b] : {std::pair{m.a, e.a}, {m.b, e.b}, {m.c, e.c}, {m.d, e.d}, {m.tx, e.tx}, {m.ty, e.ty}})
        EXPECT_NEAR(a, b, 1e-9) << what << ": " << m.toString() << " vs " << e.toString();
}

TEST(Geometry, MatrixOperationsApplyAfterWhatIsThere) {
    Matrix m;
    m.translate(10, 0);
    m.scale(2, 3); // the translation is scaled too
    expectMatrix(m, Matrix(2, 0, 0, 3, 20, 0), "translate then scale");
    m.rotate(M_PI / 2); // (x, y) -> (-y, x) afterwards
    expectMatrix(m, Matrix(0, 2, -3, 0, 0, 20), "then rotate");
    Point p = m.transformPoint({1, 1});
    EXPECT_NEAR(p.x, -3, 1e-9);
    EXPECT_NEAR(p.y, 22, 1e-9);
    Point d = m.deltaTransformPoint({1, 1});
    EXPECT_NEAR(d.x, -3, 1e-9);
    EXPECT_NEAR(d.y, 2, 1e-9);

    Matrix a(1, 0, 0, 1, 5, 0), b(2, 0, 0, 2, 0, 0);
    a.concat(b); // a first, then b
    expectMatrix(a, Matrix(2, 0, 0, 2, 10, 0), "concat");
    Matrix inv = a;
    inv.invert();
    Point back = inv.transformPoint(a.transformPoint({7, -4}));
    EXPECT_NEAR(back.x, 7, 1e-9);
    EXPECT_NEAR(back.y, -4, 1e-9);

    Matrix box;
    box.createBox(2, 3, M_PI / 2, 5, 6);
    expectMatrix(box, Matrix(0, 3, -2, 0, 5, 6), "createBox");
    Matrix grad;
    grad.createGradientBox(1638.4, 819.2, 0, 10, 20);
    expectMatrix(grad, Matrix(1, 0, 0, 0.5, 829.2, 429.6), "createGradientBox");
}

TEST(Geometry, RectanglesAndColourTransforms) {
    Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10);
    EXPECT_EQ(a.intersection(b), Rectangle(5, 5, 5, 5));
    EXPECT_EQ(a.unionWith(b), Rectangle(0, 0, 15, 15));
    EXPECT_EQ(a.unionWith(Rectangle()), a);
    EXPECT_FALSE(a.intersects(Rectangle(10, 0, 5, 5))); // edges touching do not overlap
    EXPECT_TRUE(a.contains(0, 0));
    EXPECT_FALSE(a.contains(10, 5));

    ColorTransform ct;
    ct.setColor(0x336699);
    EXPECT_EQ(ct.color(), 0x336699u);
    EXPECT_EQ(ct.redMultiplier, 0);
    // concat(second) applies `second` first: offsets of the second are scaled by this multiplier.
    ColorTransform outer(0.5, 1, 1, 1, 10, 0, 0, 0), inner(1, 1, 1, 1, 100, 0, 0, 0);
    outer.concat(inner);
    EXPECT_DOUBLE_EQ(outer.redMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(outer.redOffset, 60);
}

} // namespace
