// Pixels: BitmapData operations and drawing display trees through the shared renderer.
#include <cmath>
#include <functional>
#include <vector>

#include "DisplayFixture.h"
#include "core/Error.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/BlendMode.h"
#include "display/ColorMatrixFilter.h"
#include "display/TextField.h"
#include "display/TextFormat.h"

using namespace rt;
using displaytest::DisplayFixture;
using displaytest::near;

namespace {

using Pixels = DisplayFixture;

TEST_F(Pixels, DrawOfARotatedScaledMaskedSprite) {
    // A 40 x 20 sprite: left half red, right half blue; scaled 2x, turned 30 degrees, placed at (60, 20).
    auto holder = std::make_shared<Sprite>();
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, 20, 20);
    s->graphics().beginFill(0x0000FF);
    s->graphics().drawRect(20, 0, 20, 20);
    s->graphics().endFill();
    // The order of the setters does not matter: a point is scaled, then turned, then moved, as
    // toHolder computes it below.
    s->setScaleX(2);
    s->setScaleY(2);
    s->setRotation(30);
    s->setX(60);
    s->setY(20);
    holder->addChild(s);
    // A circular mask of radius 35 around (70, 60) in the holder's space.
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0, 0.01); // its alpha does not matter
    mask->graphics().drawCircle(70, 60, 35);
    // The mask is a sibling of the sprite, so its circle stays in the holder's space and is not
    // scaled or turned with the sprite.
    holder->addChild(mask);
    s->setMask(mask);

    auto bmp = std::make_shared<BitmapData>(160, 120, true, 0);
    bmp->draw(*holder);

    const double c = std::cos(M_PI / 6), sn = std::sin(M_PI / 6);
    // Sprite point (10, 10) gives x = 60 + 2 * (8.66 - 5) = 67.3 and y = 20 + 2 * (5 + 8.66) =
    // 47.3. That is about 13 from the mask's centre, well inside it.
    auto toHolder = [&](double lx, double ly) { // sprite space -> holder space
        return Point(60 + 2 * (c * lx - sn * ly), 20 + 2 * (sn * lx + c * ly));
    };
    struct Sample {
        double lx, ly;         // sprite-space point
        bool insideMask;
        uint32_t expected;
    };
    for (const Sample& k : {Sample{10, 10, true, 0xFFFF0000}, Sample{26, 10, true, 0xFF0000FF},
                            Sample{1, 1, false, 0}, Sample{38, 18, false, 0}}) {
        Point p = toHolder(k.lx, k.ly);
        double d = std::hypot(p.x - 70, p.y - 60);
        // This checks the sample points, not the renderer. The limit is 33 instead of the radius
        // 35 so that a point counted as inside keeps clear of the circle's smoothed edge.
        ASSERT_EQ(d < 33, k.insideMask) << "fixture sample " << k.lx << "," << k.ly;
        EXPECT_TRUE(near(bmp->getPixel32(int(p.x), int(p.y)), k.expected, 8)) << k.lx << "," << k.ly;
    }
    EXPECT_EQ(bmp->getPixel32(150, 5), 0u); // outside everything

    // The source's own transform is ignored; the matrix argument places it.
    auto shifted = std::make_shared<BitmapData>(160, 120, true, 0);
    // If draw applied the holder's own position, everything would land far to the right of the 160
    // pixel wide bitmap.
    holder->setX(500);
    Matrix m;
    m.translate(10, 0);
    shifted->draw(*holder, m);
    Point p = toHolder(10, 10);
    // The same sprite point as before, 10 pixels further right because of the matrix.
    EXPECT_TRUE(near(shifted->getPixel32(int(p.x) + 10, int(p.y)), 0xFFFF0000, 8));
}

TEST_F(Pixels, TextInATurnedScaledMaskedSpriteIsDrawnByTheSameRenderer) {
    // Red alone decides whether a pixel is dark, which is enough for black text on white. The box
    // is half open: its right and bottom edges lie one past the last dark pixel.
    auto ink = [](const BitmapData& b, Rectangle* box = nullptr) { // dark pixels and where they are
        int n = 0;
        // The limits start inside out, so the first dark pixel found sets all four.
        double l = 1e9, t = 1e9, r = -1e9, btm = -1e9;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (((b.getPixel32(x, y) >> 16) & 0xFF) < 128) {
                    ++n;
                    l = std::min(l, double(x)), t = std::min(t, double(y));
                    r = std::max(r, double(x + 1)), btm = std::max(btm, double(y + 1));
                }
        // Without any ink the limits are still the starting values, so an empty rectangle is given
        // instead.
        if (box) *box = n ? Rectangle(l, t, r - l, btm - t) : Rectangle();
        return n;
    };
    // Both sprites are returned: the holder is what gets drawn, and the inner one is needed for
    // its bounds and its mask. The turn and scale sit on the inner sprite because draw ignores the
    // transform of the object it is given.
    auto make = [](double rotation, double scale) {
        auto holder = std::make_shared<Sprite>();
        auto s = std::make_shared<Sprite>();
        auto t = std::make_shared<TextField>();
        t->setDefaultTextFormat(TextFormat("微软雅黑", 30, 0x000000));
        t->setText("画画接龙");
        t->setWidth(160);
        t->setHeight(50);
        s->addChild(t);
        s->setX(150), s->setY(40);
        s->setRotation(rotation);
        s->setScaleX(scale), s->setScaleY(scale);
        holder->addChild(s);
        return std::pair{holder, s};
    };
    auto [plainHolder, plain] = make(0, 1);
    BitmapData flat(400, 300, true, 0xFFFFFFFF);
    flat.draw(*plainHolder);
    int plainInk = ink(flat);
    // An assertion, because the ratios below mean nothing if hardly any text was drawn.
    ASSERT_GT(plainInk, 200) << "the text is drawn";

    auto [turnedHolder, turned] = make(30, 1.5);
    BitmapData out(400, 300, true, 0xFFFFFFFF);
    out.draw(*turnedHolder);
    Rectangle where;
    int turnedInk = ink(out, &where);
    // 1.5 * 1.5 = 2.25. The 30 percent of slack is for smoothed edges, which fall on either side
    // of the darkness limit differently at another size and angle: 1000 dark pixels may become
    // 1575 to 2925.
    EXPECT_NEAR(turnedInk, plainInk * 2.25, plainInk * 2.25 * 0.3) << "ink grows with the scale squared";
    // Bounds are asked for in the holder's space, which is also the bitmap's pixel space, so they
    // can be compared with the box of the ink directly.
    Rectangle bounds = turned->getBounds(turnedHolder);
    EXPECT_TRUE(bounds.containsRect(where)) << where.toString() << " outside " << bounds.toString();

    // A mask over the text's left half keeps about half of the ink.
    auto mask = std::make_shared<Shape>();
    Rectangle textBounds = plain->getBounds(plainHolder);
    mask->graphics().beginFill(0);
    // The rectangle runs from the holder's left edge to the middle of the text bounds and over the
    // bitmap's full height, so only the right half is cut off.
    mask->graphics().drawRect(0, 0, textBounds.x + textBounds.width / 2, 300);
    plainHolder->addChild(mask);
    plain->setMask(mask);
    // A fresh white bitmap: drawing over flat would leave the unmasked text showing.
    BitmapData masked(400, 300, true, 0xFFFFFFFF);
    masked.draw(*plainHolder);
    int maskedInk = ink(masked, &where);
    // The limits are wide, a fifth to four fifths, because glyphs do not spread their ink evenly
    // over the two halves.
    EXPECT_GT(maskedInk, plainInk / 5);
    EXPECT_LT(maskedInk, plainInk * 4 / 5);
    // One pixel more is allowed for a column that the mask's edge covers only partly.
    EXPECT_LE(where.right(), textBounds.x + textBounds.width / 2 + 1);
}

TEST_F(Pixels, GetPixel32ReturnsStraightAlpha) {
    auto bmp = std::make_shared<BitmapData>(4, 4, true, 0);
    bmp->setPixel32(1, 1, 0x80FF8000);
    // A half-transparent colour may be off by one step after the round trip, hence near and not an
    // exact match.
    EXPECT_TRUE(near(bmp->getPixel32(1, 1), 0x80FF8000, 1));
    // Reading outside the bitmap gives 0 on either side and does not throw. x = 4 is the first
    // column past the right edge.
    EXPECT_EQ(bmp->getPixel32(-1, 0), 0u);
    EXPECT_EQ(bmp->getPixel32(4, 0), 0u);
    // A half-transparent fill drawn over nothing reads back unpremultiplied.
    auto s = box("s", 0, 0, 4, 4, 0x00FF00, 0.5);
    // The pixel set above is cleared first, so that the box is blended with nothing.
    bmp->fillRect(bmp->rect(), 0);
    bmp->draw(*s);
    // Alpha 0.5 reads as 0x80 while green stays at 0xFF; a premultiplied value would show green
    // halved as well.
    EXPECT_TRUE(near(bmp->getPixel32(2, 2), 0x8000FF00, 2));
    // An opaque bitmap keeps alpha at 0xFF.
    auto opaque = std::make_shared<BitmapData>(2, 2, false, 0x00123456);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF123456u);
    opaque->setPixel32(1, 1, 0x00FFFFFF);
    EXPECT_EQ(opaque->getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(opaque->getPixel(1, 1), 0xFFFFFFu);
}

TEST_F(Pixels, EraseBlendClearsAndColorMatrixGreyGivesGrey) {
    auto bmp = std::make_shared<BitmapData>(20, 10, true, 0xFFFFFFFF);
    auto hole = box("hole", 0, 0, 10, 10, 0x000000);
    // Erasing goes by the shape's coverage: the opaque black box takes the alpha away and leaves
    // no black behind.
    hole->setBlendMode(BlendMode::ERASE);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(hole);
    bmp->draw(*holder);
    // Only the alpha byte is compared here. The pixel at x = 15 lies outside the box and must stay
    // untouched.
    EXPECT_EQ(bmp->getPixel32(5, 5) >> 24, 0u);
    EXPECT_EQ(bmp->getPixel32(15, 5), 0xFFFFFFFFu);
    // The same through draw's own blend mode argument.
    auto bmp2 = std::make_shared<BitmapData>(20, 10, true, 0xFFFFFFFF);
    // The two nullopt arguments leave the optional parameters before the blend mode unset.
    bmp2->draw(*box("h", 0, 0, 10, 10), std::nullopt, std::nullopt, BlendMode::ERASE);
    EXPECT_EQ(bmp2->getPixel32(5, 5) >> 24, 0u);

    const double r = 0.299, g = 0.587, b = 0.114;
    // Four rows of five numbers, one row for each of red, green, blue and alpha. The three colour
    // rows are alike, so the three results are equal, and the last row passes alpha through.
    auto grey = std::make_shared<ColorMatrixFilter>(
        std::vector<double>{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0});
    auto red = box("red", 0, 0, 10, 10, 0xFF0000);
    red->setFilters({grey});
    auto holder2 = std::make_shared<Sprite>();
    holder2->addChild(red);
    auto out = std::make_shared<BitmapData>(10, 10, true, 0);
    out->draw(*holder2);
    uint32_t px = out->getPixel32(5, 5);
    EXPECT_TRUE(near(px, 0xFF4C4C4C, 2)) << std::hex << px; // 0.299 * 255 = 76
    // The filter list is copied on assignment.
    grey->matrix.assign(20, 0);
    EXPECT_EQ(red->filters().size(), 1u);
    // applyFilter on a bitmap does the same.
    auto src = std::make_shared<BitmapData>(4, 4, true, 0xFF0000FF);
    // Source and target are the same bitmap, so the filter has to work in place. Blue gives 0.114
    // * 255 = 29, which is 0x1D.
    src->applyFilter(*src, src->rect(), Point(0, 0), ColorMatrixFilter({r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(near(src->getPixel32(1, 1), 0xFF1D1D1D, 2));
}

TEST_F(Pixels, FillRectCopyPixelsScrollAndClone) {
    auto a = std::make_shared<BitmapData>(8, 8, true, 0);
    // The rectangle covers pixels 2 to 4 in both directions; 5 is the first one outside, as the
    // second case below checks.
    a->fillRect(Rectangle(2, 2, 3, 3), 0xFF00FF00);
    auto b = a->clone();
    b->setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(a->getPixel32(0, 0), 0u); // the clone has its own pixels
    EXPECT_EQ(b->getPixel32(3, 3), 0xFF00FF00u);

    // Each op changes its own clone of a, then the single pixel at (x, y) is compared. An op that
    // does nothing checks the green square itself.
    struct Case {
        const char* what;
        std::function<void(BitmapData&)> op;
        int x, y;
        uint32_t expected;
    };
    std::vector<Case> cases = {
        {"fillRect inside", [](BitmapData&) {}, 4, 4, 0xFF00FF00},
        {"fillRect edge excluded", [](BitmapData&) {}, 5, 5, 0},
        {"copyPixels to the corner", [&](BitmapData& t) { t.copyPixels(*a, Rectangle(2, 2, 3, 3), Point(5, 5)); }, 7, 7,
         0xFF00FF00},
        {"copyPixels replaces with transparency",
         [&](BitmapData& t) {
             // Red goes in first so that a copied transparent pixel can be told from one that was
             // never written.
             t.fillRect(t.rect(), 0xFFFF0000);
             t.copyPixels(*a, Rectangle(0, 0, 2, 2), Point(0, 0));
         },
         1, 1, 0},
        {"copyPixels merging keeps what is under",
         [&](BitmapData& t) {
             t.fillRect(t.rect(), 0xFFFF0000);
             // The final true merges by alpha, so the transparent source pixels leave the red
             // alone. In the case before, they replaced it.
             t.copyPixels(*a, Rectangle(0, 0, 2, 2), Point(0, 0), nullptr, {}, true);
         },
         1, 1, 0xFFFF0000},
        {"copyPixels through an alpha bitmap",
         [&](BitmapData& t) {
             BitmapData alpha(8, 8, true, 0);
             // Only column 0 of the alpha bitmap lets pixels through.
             alpha.fillRect(Rectangle(0, 0, 1, 8), 0xFF000000);
             t.fillRect(t.rect(), 0);
             // The alpha bitmap is read from its own corner, not from the source rectangle's
             // place: target (0, 0) takes source (2, 2) with alpha (0, 0). Read at (2, 2), the
             // alpha would be zero and the pixel hidden.
             t.copyPixels(*b, Rectangle(2, 2, 3, 3), Point(0, 0), &alpha);
         },
         0, 0, 0xFF00FF00},
        {"alpha bitmap zero hides",
         [&](BitmapData& t) {
             BitmapData alpha(8, 8, true, 0);
             alpha.fillRect(Rectangle(0, 0, 1, 8), 0xFF000000);
             t.fillRect(t.rect(), 0);
             // Target (1, 0) takes the green source pixel (3, 2), but alpha column 1 is zero, so
             // it stays transparent.
             t.copyPixels(*b, Rectangle(2, 2, 3, 3), Point(0, 0), &alpha);
         },
         1, 0, 0},
        {"scroll moves the content", [](BitmapData& t) { t.scroll(2, 1); }, 6, 5, 0xFF00FF00},
        {"scroll moves transparency too", [](BitmapData& t) { t.scroll(2, 1); }, 2, 2, 0},
        {"scroll leaves the uncovered area as it was", [](BitmapData& t) { t.scroll(3, 0); }, 2, 3, 0xFF00FF00},
    };
    // For the scroll cases, (6, 5) after a move by (2, 1) comes from green (4, 4), and (2, 2) from
    // transparent (0, 1). A move by (3, 0) uncovers columns 0 to 2, so (2, 3) keeps its old green.
    for (auto& k : cases) {
        auto t = a->clone();
        k.op(*t);
        EXPECT_EQ(t->getPixel32(k.x, k.y), k.expected) << k.what;
    }
    // getPixels / setPixels: straight A, R, G, B bytes.
    auto px = a->getPixels(Rectangle(2, 2, 1, 1));
    EXPECT_EQ(px, (std::vector<uint8_t>{0xFF, 0x00, 0xFF, 0x00}));
    auto c = std::make_shared<BitmapData>(2, 1, true, 0);
    // Two pixels of four bytes each: half-transparent red, then opaque blue.
    c->setPixels(c->rect(), {0x80, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF});
    EXPECT_TRUE(near(c->getPixel32(0, 0), 0x80FF0000, 1));
    EXPECT_EQ(c->getPixel32(1, 0), 0xFF0000FFu);
    // The 2 x 1 rectangle needs eight bytes; three are too few and are refused.
    EXPECT_THROW(c->setPixels(c->rect(), {1, 2, 3}), RangeError);
    EXPECT_EQ(a->compare(*a->clone()).toNumber(), 0);
    // Equal bitmaps compare as 0. Here the heights match and the widths, 8 and 4, differ, which
    // gives -3.
    EXPECT_EQ(a->compare(BitmapData(4, 8)).toNumber(), -3);
}

TEST_F(Pixels, InvalidAndDisposedBitmapsThrow) {
    // A zero width, a negative height and a width that is too large end in the same error. The
    // plus signs make the lambdas function pointers of one type.
    for (auto make : {+[] { BitmapData(0, 10); }, +[] { BitmapData(10, -1); }, +[] { BitmapData(9000, 10); }}) {
        try {
            make();
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), "Error #2015: Invalid BitmapData.");
        }
    }
    auto b = std::make_shared<BitmapData>(4, 4);
    auto view = std::make_shared<Bitmap>(b);
    auto shared = b; // the same pixels through two holders
    shared->setPixel32(0, 0, 0xFF0000FF);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF0000FFu);
    // Disposal acts on the BitmapData itself, so the other pointer to it fails too, even when only
    // asking for the width.
    b->dispose();
    EXPECT_THROW(b->getPixel32(0, 0), ArgumentError);
    EXPECT_THROW(shared->width(), ArgumentError);
    EXPECT_EQ(view->width(), 0); // a bitmap of disposed pixels shows nothing
}

TEST_F(Pixels, AlphaReachesEachChildUnlessTheLayerBlendModeGroupsThem) {
    struct Case {
        const char* blend;
        uint32_t overlap; // blue over red, inside a half-transparent container, over white
    };
    // Normal: red at half over white is FF8080, then blue at half over that is 7F40BF. Layer: blue
    // first hides red inside the group, then the finished group goes over white at half, giving
    // 8080FF.
    for (const Case& k : {Case{BlendMode::NORMAL, 0xFF7F40BF}, Case{BlendMode::LAYER, 0xFF8080FF}}) {
        auto holder = std::make_shared<Sprite>();
        auto group = std::make_shared<Sprite>();
        group->addChild(box("red", 0, 0, 20, 10, 0xFF0000));
        group->addChild(box("blue", 10, 0, 20, 10, 0x0000FF));
        group->setAlpha(0.5);
        group->setBlendMode(k.blend);
        holder->addChild(group);
        BitmapData out(30, 10, true, 0xFFFFFFFF);
        out.draw(*holder);
        // x = 15 lies in the overlap of the two boxes, 10 to 20. x = 5 is covered by red alone,
        // where both modes must agree.
        EXPECT_TRUE(near(out.getPixel32(15, 5), k.overlap, 2)) << k.blend;
        EXPECT_TRUE(near(out.getPixel32(5, 5), 0xFFFF8080, 2)) << k.blend;
    }
}

TEST_F(Pixels, StageRenderPaintsTheTreeOverItsColour) {
    stage->setColor(0x336699);
    auto a = box("a", 10, 10, 20, 20, 0xFF0000);
    a->setAlpha(0.5);
    stage->addChild(a);
    auto target = render::Surface::create(400, 300);
    stage->renderDirty(target);
    // The stage colour is given without alpha and painted opaque.
    EXPECT_EQ(target.getPixel32(0, 0), 0xFF336699u);
    // Half red over the stage colour.
    EXPECT_TRUE(near(target.getPixel32(20, 20), 0xFF99334C, 2));
    // Rendering uses up the dirty region, so a second call has nothing left to paint.
    EXPECT_TRUE(stage->dirtyRegion().empty());
}

} // namespace

TEST_F(Pixels, ToCodecPixelsRoundTripsThroughAPictureFile) {
    // Row by row: (0, 0) is opaque, (1, 0) half-transparent red, (0, 1) fully transparent with a
    // colour, (1, 1) half-transparent green.
    const std::vector<uint32_t> argb = {0xFF102030, 0x80FF0000, 0x00ABCDEF, 0x8000FF80};
    auto surface = render::Surface::fromArgb32(argb.data(), 2, 2);
    auto bmp = BitmapData::fromSurface(surface);
    codec::Pixels out = bmp->toCodecPixels();
    ASSERT_EQ(out.width, 2);
    ASSERT_EQ(out.height, 2);
    ASSERT_TRUE(out.valid());
    EXPECT_EQ(out.at(0, 0), 0xFF102030u);
    // Alpha has to survive exactly; only the colour of a half-transparent pixel may be off by one.
    EXPECT_EQ(out.at(1, 0) >> 24, 0x80u);
    EXPECT_TRUE(near(out.at(1, 0), 0x80FF0000, 1));
    // Fully transparent keeps no colour.
    EXPECT_EQ(out.at(0, 1), 0u);
    EXPECT_TRUE(near(out.at(1, 1), 0x8000FF80, 1));
    // Through PNG and back into a bitmap: the same pixels again.
    auto png = codec::encodePng(out);
    ASSERT_TRUE(png.ok());
    auto back = codec::decodePng(png.value());
    ASSERT_TRUE(back.ok());
    // PNG is lossless, so the match is exact. It is made against out and not argb, because out
    // already holds the rounding of the first conversion.
    EXPECT_EQ(back.value().argb, out.argb);
    // An opaque bitmap reads alpha 0xFF whatever was stored.
    auto opaque = std::make_shared<BitmapData>(2, 2, false, 0x00123456);
    EXPECT_EQ(opaque->toCodecPixels().at(1, 1), 0xFF123456u);
}
