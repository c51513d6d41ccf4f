#pragma once
// A display object's transform: a handle on the object (like the runtime's `transform` property).
// Reading gives copies; assigning through the setters changes the object.
#include "display/ColorTransform.h"
#include "display/Matrix.h"
#include "display/Rectangle.h"

namespace rt {

class DisplayObject;

class Transform {
public:
    explicit Transform(DisplayObject* owner) : owner_(owner) {}

    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    ColorTransform colorTransform() const;
    void setColorTransform(const render::ColorTransform& ct);
    // From the object's space to the stage's (or to the top of its tree when off the stage).
    Matrix concatenatedMatrix() const;
    ColorTransform concatenatedColorTransform() const;
    // Bounds on the stage, in whole pixels.
    Rectangle pixelBounds() const;

    DisplayObject* owner() const { return owner_; }

private:
    DisplayObject* owner_;
};

} // namespace rt
