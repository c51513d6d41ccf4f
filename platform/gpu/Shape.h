#pragma once
// A vector shape of the GPU-style layer: a container (it takes child images, drawn above its
// graphics) with a Graphics of filled circles and rectangles and of lines, plain or textured.
//
// Lines: consecutive lineTo calls with the same style form one polyline with round joins and
// round caps, drawn at once, so a stroke of many segments shows no seams or doubled alpha at
// its joints. A moveTo to the point where the pen already is continues the polyline. Textured
// fills and lines repeat their texture from the shape's origin and multiply it by their colour.
#include <cstdint>
#include <variant>
#include <vector>

#include "gpu/DisplayObjectContainer.h"
#include "gpu/Texture.h"

namespace rt::gpu {

class Graphics {
public:
    void clear();

    void beginFill(uint32_t rgb, double alpha = 1.0);
    void beginTextureFill(TexturePtr texture, uint32_t rgb = 0xFFFFFF, double alpha = 1.0);
    void endFill();
    void drawCircle(double x, double y, double radius);
    void drawRect(double x, double y, double width, double height);

    // Thickness 0 (or less) turns lines off.
    void lineStyle(double thickness = 0, uint32_t rgb = 0, double alpha = 1.0);
    void lineTexture(double thickness, TexturePtr texture, uint32_t rgb = 0xFFFFFF, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);

    bool empty() const { return commands_.empty(); }
    // Local bounds of everything drawn (lines include half their thickness).
    render::RectF bounds() const;
    // Changes with every drawing call.
    std::uint64_t version() const { return version_; }

    struct Style {
        uint32_t rgb = 0;
        double alpha = 1;
        TexturePtr texture;
        bool operator==(const Style&) const = default;
    };
    struct Fill {
        Style style;
        bool circle = true;
        double x = 0, y = 0, w = 0, h = 0; // circle: centre and radius in w
    };
    struct Stroke {
        Style style;
        double thickness = 1;
        std::vector<std::vector<Point>> polylines;
    };
    using Command = std::variant<Fill, Stroke>;
    const std::vector<Command>& commands() const { return commands_; }
    static render::RectF commandBounds(const Command& command);

private:
    void changed() { ++version_; }
    std::vector<Command> commands_;
    bool filling_ = false;
    Style fill_;
    double lineThickness_ = 0;
    Style line_;
    Point pen_;
    std::uint64_t version_ = 1;
};

class Shape : public DisplayObjectContainer {
    RT_CLASS(Shape)
public:
    Shape();
    ~Shape() override;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    void drawItem(const raster::Target& target, const DrawItem& item, const render::IRect& clip) const override;

protected:
    void collectOwn(DrawList& list, const RenderState& state) const override;
    render::RectF ownBounds(const render::Affine& m) const override;
    bool hitOwn(Point local) const override;

private:
    Graphics graphics_;
};

using ShapePtr = std::shared_ptr<Shape>;

} // namespace rt::gpu
