#pragma once
// What a user would see and could touch on the two display layers (the classic stage above the
// GPU-style one): named objects, visible texts and the display tree as text. Read only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/DisplayObject.h"
#include "display/Stage.h"
#include "gpu/DisplayObject.h"
#include "gpu/Stage.h"
#include "render/Geometry.h"

namespace app {

// A display object found on one of the layers.
struct Found {
    std::shared_ptr<rt::DisplayObject> classic; // set on the classic stage
    std::shared_ptr<rt::gpu::DisplayObject> gpu; // or on the GPU layer
    rt::render::RectF bounds;                        // in stage pixels
    std::string path;                            // instance names from the top, "/"-separated
};

class StageQuery {
public:
    // gpu may be null (no GPU layer is up).
    StageQuery(std::shared_ptr<rt::Stage> stage, std::shared_ptr<rt::gpu::Stage> gpu);

    // The first visible, touchable object of that instance name, topmost first (the classic stage
    // lies above the GPU layer; within a tree, later children and then children before parents).
    std::optional<Found> findTouchable(const std::string& name) const;
    // Texts of visible text fields on either layer, topmost first (a password field shows stars).
    std::vector<std::string> visibleTexts() const;
    // The display tree, one object a line, indented by depth: class, instance name, position and
    // the text of a text field; "hidden" for an object that is not visible.
    std::string dump() const;
    // Where to press to reach a found object: the centre of its bounds, or, when something else
    // (or nothing: a gap in its drawing) is hit there, the point nearest the centre of a grid over
    // the bounds that reaches the object or one of its children.
    std::pair<double, double> pressPoint(const Found& found) const;
    // The instance-name path of what a press at the stage point reaches on each layer
    // ("stage" for nothing in particular; the GPU layer's, after " + gpu ", when it has one).
    std::string pressPath(double x, double y) const;

    // "/"-separated names from below the stage; an unnamed object shows as <Class>.
    static std::string pathOf(const rt::DisplayObject& object);
    static std::string pathOf(const rt::gpu::DisplayObject& object);

private:
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<rt::gpu::Stage> gpu_;
};

} // namespace app
