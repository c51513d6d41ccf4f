/*
 * Supplies the drawing steps for shape-based strokes: a filled disc, rows of tip copies and
 * textured lines. eraseSegment borrows copies from the pool and puts them on a layer, where they
 * stay until clearLayer takes them off and returns them. The scale it gives back must be passed to
 * the next segment for the growth to run on.
 */
#include "engine/tools/ShapeStrokeKit.h"

#include <algorithm>
#include <cmath>

#include "engine/tools/StrokeGeometry.h"

namespace engine::tools {

ShapeStrokeKit::ShapeStrokeKit() = default;
ShapeStrokeKit::~ShapeStrokeKit() = default;

std::shared_ptr<rt::gpu::Shape> ShapeStrokeKit::roundShape(double size, std::uint32_t color, const std::string&) {
    auto shape = std::make_shared<rt::gpu::Shape>();
    // A size of 0 or less gives an empty shape, not null. The disc is centred on the origin with
    // half the size as radius, which the eraser's tip relies on for its pivot.
    if (size > 0) {
        shape->graphics().beginFill(color, 1);
        shape->graphics().drawCircle(0, 0, size / 2);
        shape->graphics().endFill();
    }
    return shape;
}

void ShapeStrokeKit::placeCopy(rt::gpu::DisplayObjectContainer& layer, Point at, double scale, double alpha) {
    auto image = pool_.getInstance();
    if (!image) return;
    // The pivot in the middle makes `at` the centre of the copy. Every property is set anew
    // because a pooled image may still have the values of its last use.
    image->setPivotX(image->quadWidth() / 2);
    image->setPivotY(image->quadHeight() / 2);
    image->setX(at.x);
    image->setY(at.y);
    image->setRotation(0);
    image->setScale(scale);
    image->setColor(0xFFFFFF);
    image->setAlpha(alpha);
    layer.addChild(image);
}

double ShapeStrokeKit::eraseSegment(rt::gpu::DisplayObjectContainer& layer, std::vector<double>*,
                                    const rt::gpu::TexturePtr& tip, double spacing, int, double maxScale,
                                    double scaleStep, const std::string&, double minScale, double minSpacing,
                                    double carriedScale, double alpha, Point from, Point to) {
    if (tip != pool_.texture()) {
        // Copies of another tip may still be on a layer: they go back with the next clearLayer.
        pool_.setTexture(tip);
    }
    // A carried scale that is not finite starts at maxScale. minScale must not exceed maxScale, as
    // std::clamp requires.
    double scale = std::clamp(std::isfinite(carriedScale) ? carriedScale : maxScale, minScale, maxScale);
    auto copy = [&](Point at) {
        placeCopy(layer, at, scale, alpha);
        // The scale grows after placing, so what is returned belongs to the next copy: from 0.5
        // with a step of 0.02, the copies get 0.5, 0.52, 0.54.
        scale = std::clamp(std::min(maxScale, scale + scaleStep), minScale, maxScale);
    };
    copy(from);
    const double length = StrokeGeometry::distance(from, to);
    // Written as a negation so that a NaN length also ends here, after the one copy at the start.
    if (!(length > 0)) return scale;
    double step = StrokeGeometry::usableSpacing(spacing) ? spacing : minSpacing;
    if (StrokeGeometry::usableSpacing(minSpacing)) step = std::max(step, minSpacing);
    // From 0 to 12 with step 5, copies fall at 0, 5, 10 and 12. The strict comparison keeps a
    // length of 10 from getting its end twice. A step that is not above 0 would never finish.
    if (StrokeGeometry::usableSpacing(step))
        for (double at = step; at < length; at += step)
            copy({from.x + (to.x - from.x) * at / length, from.y + (to.y - from.y) * at / length});
    copy(to);
    return scale;
}

void ShapeStrokeKit::texturedSegment(rt::gpu::Shape& layer, std::vector<int>* commands, std::vector<double>* data,
                                     const rt::gpu::TexturePtr& texture, double width, std::uint32_t color,
                                     double alpha, Point from, Point to) {
    // Leaves before the lists are touched, so they describe only segments that were drawn.
    if (!texture || texture->disposed()) return;
    if (commands) commands->insert(commands->end(), {1, 2});
    if (data) data->insert(data->end(), {from.x, from.y, to.x, to.y});
    auto& g = layer.graphics();
    g.lineTexture(width, texture, color, alpha);
    g.moveTo(from.x, from.y);
    g.lineTo(to.x, to.y);
}

void ShapeStrokeKit::clearLayer(rt::gpu::Shape& layer) {
    layer.graphics().clear();
    const auto& images = pool_.lent();
    // From the top down: taking the last child moves nothing.
    for (int i = layer.numChildren() - 1; i >= 0; --i) {
        auto child = layer.removeChildAt(i);
        const bool pooled = std::find_if(images.begin(), images.end(), [&](const auto& image) {
                                return image.get() == child.get();
                            }) != images.end();
        // Images lent by the pool are only taken off, since they will be used again; other
        // children have no further use and are disposed.
        if (!pooled) child->dispose();
    }
    // Comes last because the loop tells pooled images from others by the list of lent ones.
    pool_.recycleAll();
}

void ShapeStrokeKit::dispose() { pool_.dispose(); }

} // namespace engine::tools
