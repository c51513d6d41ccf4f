/*
 * All drawing happens once in the constructor, which takes one of two paths: a single shape, or a
 * loop that adds a shape and then its label for each stripe.
 */
#include "jorvTools/RectangleSprite.h"

#include <memory>
#include <string>

#include "display/Shape.h"
#include "display/TextField.h"

namespace jorvTools {

RT_DEFINE_CLASS(RectangleSprite, "jorvTools::RectangleSprite", rt::Sprite)

RectangleSprite::RectangleSprite(std::uint32_t color, int rsX, int rsY, int rsWidth, int rsHeight, double _alpha,
                                 int segmentHeight)
    : fillAlpha_(_alpha) {
    setX(rsX);
    setY(rsY);
    if (segmentHeight <= 0) {
        auto shape = std::make_shared<rt::Shape>();
        shape->graphics().beginFill(color, fillAlpha_);
        shape->graphics().drawRect(0, 0, rsWidth, rsHeight);
        shape->graphics().endFill();
        addChild(shape);
        return;
    }
    // Height 100 with segments of 30 gives 3 stripes of 33, which cover 99.
    const int count = rsHeight / segmentHeight;
    // A segment taller than the rectangle gives count 0; leaving here keeps the sprite empty and
    // avoids dividing by zero below.
    if (count <= 0) return;
    const int stripe = rsHeight / count;
    // Twice the colour wraps as a 32-bit product; only its low 24 bits show.
    const std::uint32_t twice = color * 2u;
    for (int i = 0; i < count; ++i) {
        auto shape = std::make_shared<rt::Shape>();
        shape->setY(double(i) * stripe);
        // Doubling carries between channels: 0x808080 becomes 0x1010100, which shows as 0x010100.
        shape->graphics().beginFill(i % 2 == 0 ? color : twice, 1);
        shape->graphics().drawRect(0, 0, rsWidth, stripe);
        shape->graphics().endFill();
        addChild(shape);

        auto label = std::make_shared<rt::TextField>();
        label->setY(double(i) * stripe);
        label->setHeight(stripe - 1);
        label->setTextColor(0xFFFFFF);
        label->setText(std::to_string(i));
        addChild(label);
    }
}

RectangleSprite::~RectangleSprite() = default;

} // namespace jorvTools
