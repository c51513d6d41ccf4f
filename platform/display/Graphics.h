#pragma once
// Graphics: the vector drawing of a Shape or Sprite. Commands accumulate until clear(). A fill
// that is still open shows as if closed. A filled area takes pointer input whatever its alpha:
// hit testing is by path containment, not by pixels.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/Matrix.h"
#include "render/Painter.h"

namespace rt {

class BitmapData;
class DisplayObject;

struct GradientType {
    static constexpr const char* LINEAR = "linear";
    static constexpr const char* RADIAL = "radial";
};
struct SpreadMethod {
    static constexpr const char* PAD = "pad";
    static constexpr const char* REFLECT = "reflect";
    static constexpr const char* REPEAT = "repeat";
};
struct CapsStyle {
    static constexpr const char* NONE = "none";
    static constexpr const char* ROUND = "round";
    static constexpr const char* SQUARE = "square";
};
struct JointStyle {
    static constexpr const char* BEVEL = "bevel";
    static constexpr const char* MITER = "miter";
    static constexpr const char* ROUND = "round";
};
struct LineScaleMode {
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* NONE = "none";
    static constexpr const char* VERTICAL = "vertical";
    static constexpr const char* HORIZONTAL = "horizontal";
};

class Graphics {
public:
    explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}
    // The drawing is copied; the owner is not (a copy redraws only its own object, if any).
    Graphics(const Graphics& other) : owner_(nullptr) { copyFrom(other); }
    Graphics& operator=(const Graphics& other) {
        if (this != &other) copyFrom(other);
        return *this;
    }

    void clear();
    void beginFill(uint32_t color, double alpha = 1);
    // The bitmap painted through `matrix` (bitmap space -> local space), tiled when `repeat`.
    void beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const std::optional<Matrix>& matrix = std::nullopt,
                         bool repeat = true, bool smooth = false);
    // Linear or radial gradient over the runtime's gradient square mapped by `matrix` (see
    // Matrix::createGradientBox); ratios 0..255.
    void beginGradientFill(const std::string& type, const std::vector<uint32_t>& colors,
                           const std::vector<double>& alphas, const std::vector<double>& ratios,
                           const std::optional<Matrix>& matrix = std::nullopt,
                           const std::string& spreadMethod = SpreadMethod::PAD,
                           const std::string& interpolationMethod = "rgb", double focalPointRatio = 0);
    void endFill();
    // No argument (NaN thickness) ends stroking. Thickness 0 is a hairline.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0,
                   double alpha = 1, bool pixelHinting = false, const std::string& scaleMode = LineScaleMode::NORMAL,
                   const std::string& caps = CapsStyle::ROUND, const std::string& joints = JointStyle::ROUND,
                   double miterLimit = 3);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawRect(double x, double y, double width, double height);
    // ellipseHeight NaN means the same as ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    // Copies the drawing of another Graphics.
    void copyFrom(const Graphics& other);

    bool empty() const;
    // Local bounds; withStroke adds half the stroke widths.
    render::RectF bounds(bool withStroke = true) const;
    bool hitTest(double x, double y, bool shapeFlag) const;
    // maskPass: draws every fill and stroke opaque (only coverage counts in a mask).
    void paint(render::Painter& painter, bool maskPass = false) const;

    struct Gradient {
        bool radial = false;
        std::vector<uint32_t> colors;
        std::vector<double> alphas, ratios;
        Matrix matrix;
        int spread = 0; // 0 pad, 1 reflect, 2 repeat
        double focal = 0;
    };
    struct Item {
        enum Kind { SolidFill, BitmapFillKind, GradientFill, Stroke } kind = SolidFill;
        render::Path path;
        render::RectF geometry; // exact bounds of the path (no stroke)
        bool hasGeometry = false;
        uint32_t color = 0;
        double alpha = 1;
        render::BitmapFill bitmap;
        std::shared_ptr<BitmapData> bitmapData; // kept alive while drawn
        std::shared_ptr<Gradient> gradient;
        render::StrokeStyle stroke;
    };

private:
    enum class FillKind { None, Solid, Bitmap, Gradient };
    void changed();
    void flushStroke();
    void closeFill();
    void ensureFillStart();
    void ensureStrokeStart();
    void newStroke();
    void startFill(Item fill);
    template <class AddPath>
    void closedShape(const render::RectF& box, AddPath addPath);
    const std::vector<Item>& items() const;

    DisplayObject* owner_;
    std::vector<Item> done_;
    std::optional<Item> fill_;               // the open fill
    std::vector<Item> fillStrokes_;          // strokes drawn while the fill is open (painted after it)
    std::optional<Item> stroke_;             // the stroke being drawn
    render::StrokeStyle strokeStyle_;
    bool stroking_ = false;
    double penX_ = 0, penY_ = 0;
    bool fillHasPoints_ = false;
    mutable std::vector<Item> view_;
    mutable bool viewValid_ = false;
};

} // namespace rt
