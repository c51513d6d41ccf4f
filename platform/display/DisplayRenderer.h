#pragma once
// The one painting routine of the display list, used by Stage::render for the screen and by
// BitmapData::draw for snapshots: transforms, alpha and colour transforms, visibility, masks,
// scrollRect, filters and blend modes, with whole subtrees culled against the clip.
#include <optional>

#include "display/DisplayObject.h"
#include "render/Painter.h"

namespace rt {

class DisplayRenderer {
public:
    struct Root {
        render::Affine base;        // the root's content space -> device space
        render::IRect clip;         // device area that can change (objects outside it are skipped)
        bool forceSmoothing = false;
        // The root's own matrix, alpha, colour transform, blend mode and visibility are ignored, as
        // BitmapData.draw does; the stage has none of its own anyway.
        bool ignoreRootTransform = true;
    };
    // Paints `root` and its children through the painter.
    static void paint(render::Painter& painter, const DisplayObject& root, const Root& options);

    // Paints `object` in the painter's current user space (its own transform applied), for content
    // hooks that show other objects (SimpleButton states).
    static void paintNested(render::Painter& painter, const DisplayObject& object, const PaintContext& context);

    // Device bounds of an object's subtree painted through `m` (its content space -> device), with
    // filter spread; empty when there is nothing.
    static render::IRect deviceBounds(const DisplayObject& object, const render::Affine& m);

private:
    struct State;
    // rootMatrix set: `o` is painted as a root through exactly that matrix (its content space ->
    // device), whatever its visibility; otherwise through parent * its local matrix.
    static void paintObject(render::Painter& p, const DisplayObject& o, const render::Affine& parent, State& st,
                            const render::Affine* rootMatrix, bool rootEffects);
    static void paintMask(render::Painter& p, const DisplayObject& mask, State& st);
};

} // namespace rt
