/*
 * Paints a display subtree by recursion: paintObject works out an object's matrix, culls it
 * against the clip, opens a layer if its effects need one, paints its content and then its
 * children on top. paint and paintNested are the two ways in and differ in how they derive the
 * starting matrix and the stage-to-device matrix. A State travels by reference through the
 * recursion, so a clip narrowed for one object has to be put back before its siblings are painted.
 * Masks take the same route in a separate pass that ignores colour effects.
 */
#include "display/DisplayRenderer.h"

#include "display/DisplayObjectContainer.h"

namespace rt {

struct DisplayRenderer::State {
    render::Affine globalToDevice; // stage space -> device (where masks elsewhere in the tree are)
    render::IRect clip;            // device area worth painting
    PaintContext ctx;
};

namespace {

// Both parts have to be zero or less, since a positive offset can make an object with multiplier 0
// visible. The Alpha blend mode is exempt because there even a transparent object changes what
// lies beneath it.
bool invisibleByAlpha(const ColorTransform& ct, render::BlendMode blend) {
    return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0 && blend != render::BlendMode::Alpha;
}

} // namespace

render::IRect DisplayRenderer::deviceBounds(const DisplayObject& o, const render::Affine& m) {
    render::RectF b = o.subtreeBounds();
    if (b.empty()) return {};
    // The extra pixel on each side leaves room for antialiased edges, so they are not culled.
    render::IRect r = m.mapRect(b).covering().inflated(1, 1);
    if (o.boundsPad_) r = r.inflated(o.boundsPad_, o.boundsPad_);
    return r;
}

void DisplayRenderer::paint(render::Painter& painter, const DisplayObject& root, const Root& options) {
    State st;
    st.clip = options.clip;
    st.ctx.forceSmoothing = options.forceSmoothing;
    render::Affine rootMatrix = options.base;
    if (options.ignoreRootTransform) {
        // Shifts the content so that the scrollRect's origin lands where the content origin would
        // have been.
        if (root.scrollRect_) rootMatrix = rootMatrix * render::Affine::translation(-root.scrollRect_->x, -root.scrollRect_->y);
    } else {
        rootMatrix = rootMatrix * root.localAffine();
    }
    render::Affine inv;
    // Undoing the root's stage transform and then applying rootMatrix leads from stage space to
    // the device. A singular root transform has no inverse, so rootMatrix is used alone.
    if (root.concatenatedAffine().inverted(inv)) st.globalToDevice = rootMatrix * inv;
    else st.globalToDevice = rootMatrix;
    paintObject(painter, root, {}, st, &rootMatrix, !options.ignoreRootTransform);
}

void DisplayRenderer::paintNested(render::Painter& painter, const DisplayObject& object, const PaintContext& context) {
    State st;
    st.ctx = context;
    st.clip = painter.clipBounds();
    render::Affine here = painter.matrix();
    render::Affine inv;
    const DisplayObject* host = object.upPtr();
    // The painter's matrix belongs to the host's content space, so the host's inverse is what
    // leads back to stage space.
    if (host && host->concatenatedAffine().inverted(inv)) st.globalToDevice = here * inv;
    paintObject(painter, object, here, st, nullptr, true);
}

void DisplayRenderer::paintMask(render::Painter& p, const DisplayObject& mask, State& st) {
    p.beginMask();
    // Works on a copy, so the mask pass flag does not reach the masked object.
    State ms = st;
    ms.ctx.maskPass = true;
    render::Affine m = st.globalToDevice * mask.concatenatedAffine();
    // Passing a matrix makes the mask a root, which lets it paint although it is hidden or has a
    // maskOwner_; its descendants still obey visible_.
    paintObject(p, mask, {}, ms, &m, false);
    p.endMask();
}

void DisplayRenderer::paintObject(render::Painter& p, const DisplayObject& o, const render::Affine& parent, State& st,
                                  const render::Affine* rootMatrix, bool rootEffects) {
    const bool root = rootMatrix != nullptr;
    if (!root && (!o.visible_ || o.maskOwner_)) return;
    const bool maskPass = st.ctx.maskPass;
    const bool effects = !root || rootEffects;

    ColorTransform ct = effects ? o.colorTransform_ : ColorTransform();
    render::BlendMode blend = effects ? o.blend_ : render::BlendMode::Normal;
    if (!maskPass && invisibleByAlpha(ct, blend)) return;

    const render::Affine m = root ? *rootMatrix : parent * o.localAffine();
    render::IRect dev = deviceBounds(o, m);
    if (dev.empty() || !dev.intersects(st.clip)) return;

    const bool hasMask = o.mask_ && !maskPass;
    const bool hasFilters = !o.renderFilters_.empty() && !maskPass;
    // A layer is opened only for effects that act on the finished pixels. Otherwise a scrollRect
    // still needs a save, because its clip has to be undone.
    const bool needLayer = !maskPass && (ct.alphaMultiplier < 1 || !ct.isAlphaOnly() || blend != render::BlendMode::Normal ||
                                         hasFilters || hasMask);
    const bool needSave = !needLayer && o.scrollRect_;

    if (hasMask) {
        // The painter sizes a mask's group by the clip: keep it to the masked object.
        p.save();
        p.clipDevice(dev.intersected(st.clip));
        paintMask(p, *o.mask_, st);
    }
    if (needLayer) {
        render::LayerOptions lo;
        if (ct.isAlphaOnly()) lo.alpha = ct.alphaMultiplier;
        else lo.colorTransform = render::ColorTransform(ct);
        lo.blend = blend;
        if (hasFilters) lo.filters = o.renderFilters_;
        lo.useMask = hasMask;
        // As in the runtime, alpha reaches each part on its own (children show through each other);
        // the "layer" blend mode is what groups them.
        lo.overlapping = false;
        render::RectF b = o.subtreeBounds();
        lo.deviceBounds = m.mapRect(b);
        p.pushLayer(lo);
    } else if (needSave) {
        p.save();
    }
    // The full matrix is set, not multiplied on, so the next sibling simply replaces it.
    p.setMatrix(m);

    // Kept because st is shared with the siblings painted after this object.
    const render::IRect outerClip = st.clip;
    if (o.scrollRect_) {
        const Rectangle& sr = *o.scrollRect_;
        render::RectF window{sr.x, sr.y, sr.width, sr.height};
        p.clipRect(window);
        st.clip = st.clip.intersected(m.mapRect(window).covering().inflated(1, 1));
    }
    if (!st.clip.empty()) {
        o.paintContent(p, st.ctx);
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
            for (auto& child : c->children_) paintObject(p, *child, m, st, nullptr, true);
        }
    }
    st.clip = outerClip;

    if (needLayer) p.popLayer();
    else if (needSave) p.restore();
    // Ends the outermost save last, after the layer that uses the mask has been popped.
    if (hasMask) p.restore();
}

} // namespace rt
