/*
 * Declares the display object that shares ownership of a BitmapData, while the data points back to
 * it without owning it. The setters ignore an unchanged value, and contentBounds, hitTestContent
 * and paintContent answer from the data's current surface.
 */
#pragma once
// Bitmap: shows a BitmapData (shared, not copied); redraws when its pixels change.
#include <memory>
#include <string>

#include "display/DisplayObject.h"

namespace rt {

class BitmapData;

// paintContent compares these by content; a string other than ALWAYS or AUTO behaves like NEVER.
struct PixelSnapping {
    static constexpr const char* NEVER = "never";
    static constexpr const char* ALWAYS = "always";
    static constexpr const char* AUTO = "auto";
};

class Bitmap : public DisplayObject {
    RT_CLASS(Bitmap)
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, const std::string& pixelSnapping = PixelSnapping::AUTO,
                    bool smoothing = false);
    ~Bitmap() override;

    std::shared_ptr<BitmapData> bitmapData() const { return bitmapData_; }
    void setBitmapData(const std::shared_ptr<BitmapData>& data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);
    const std::string& pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(const std::string& v);

    render::RectF contentBounds(bool withStroke = true) const override;
    bool hitTestContent(double x, double y, bool shapeFlag) const override;
    void paintContent(render::Painter& painter, const PaintContext& context) const override;

    // BitmapData tells its viewers about pixel changes.
    void bitmapChanged(bool sizeChanged);

private:
    // May be null. While set, this object stands in its viewer list, so replace it through
    // setBitmapData.
    std::shared_ptr<BitmapData> bitmapData_;
    std::string pixelSnapping_;
    bool smoothing_;
};

} // namespace rt
