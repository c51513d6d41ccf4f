/*
 * Records circles, rectangles and line runs as commands in local coordinates and paints them
 * through cairo. Drawing calls append to the command list and raise a version number. collectOwn
 * turns each visible command into a draw item with screen bounds and a 1-based part number, and
 * drawItem uses that part to find the command again, so the list must not change between the two.
 * Bounds and hit tests rest on the same per-command rectangles.
 */
#include "gpu/Shape.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace rt::gpu {

RT_DEFINE_CLASS(Shape, "rt.gpu::Shape", DisplayObjectContainer)

using render::Affine;
using render::IRect;
using render::RectF;

// --- Graphics ---

void Graphics::clear() {
    commands_.clear();
    filling_ = false;
    fill_ = {};
    lineThickness_ = 0;
    line_ = {};
    pen_ = {};
    // The version counts on instead of restarting, so a cleared and refilled list is still seen as
    // changed.
    changed();
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    filling_ = true;
    // No version change here: a style shows only once a shape is recorded, and the shape keeps its
    // own copy. The null texture marks a plain fill.
    fill_ = {rgb & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0), nullptr};
}

void Graphics::beginTextureFill(TexturePtr texture, uint32_t rgb, double alpha) {
    filling_ = true;
    fill_ = {rgb & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0), std::move(texture)};
}

void Graphics::endFill() { filling_ = false; }

void Graphics::drawCircle(double x, double y, double radius) {
    // Written as a negation so that a NaN radius is rejected along with zero and negative ones.
    if (!filling_ || !(radius > 0)) return;
    Fill f{};
    f.style = fill_;
    f.circle = true;
    f.x = x, f.y = y, f.w = f.h = radius;
    commands_.emplace_back(std::in_place_type<Fill>, std::move(f));
    changed();
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (!filling_ || !(width > 0) || !(height > 0)) return;
    Fill f{};
    f.style = fill_;
    f.circle = false;
    f.x = x, f.y = y, f.w = width, f.h = height;
    commands_.emplace_back(std::in_place_type<Fill>, std::move(f));
    changed();
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
    // A NaN thickness fails the comparison too and becomes 0.
    lineThickness_ = thickness > 0 ? thickness : 0;
    line_ = {rgb & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0), nullptr};
}

void Graphics::lineTexture(double thickness, TexturePtr texture, uint32_t rgb, double alpha) {
    lineThickness_ = thickness > 0 ? thickness : 0;
    line_ = {rgb & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0), std::move(texture)};
}

void Graphics::moveTo(double x, double y) { pen_ = {x, y}; }

void Graphics::lineTo(double x, double y) {
    const Point from = pen_;
    // The pen moves even while lines are off, so a later visible segment starts in the right
    // place.
    pen_ = {x, y};
    if (lineThickness_ <= 0) return;
    // Only the last command can be extended. A fill recorded in between starts a new stroke, which
    // keeps the painting order.
    Stroke* run = commands_.empty() ? nullptr : std::get_if<Stroke>(&commands_.back());
    if (!run || !(run->style == line_) || run->thickness != lineThickness_) {
        run = &std::get<Stroke>(commands_.emplace_back(std::in_place_type<Stroke>));
        run->style = line_;
        run->thickness = lineThickness_;
    }
    // Each polyline is created with two points, so back() is valid here. With moveTo(0,0),
    // lineTo(10,0), lineTo(10,5) one polyline of three points results; a moveTo(20,0) before the
    // last call would start a second polyline in the same stroke.
    if (!run->polylines.empty() && run->polylines.back().back() == from)
        run->polylines.back().push_back(pen_);
    else
        run->polylines.push_back({from, pen_});
    changed();
}

RectF Graphics::commandBounds(const Command& command) {
    if (auto* f = std::get_if<Fill>(&command)) {
        if (f->circle) return {f->x - f->w, f->y - f->w, 2 * f->w, 2 * f->w};
        return {f->x, f->y, f->w, f->h};
    }
    const Stroke& s = std::get<Stroke>(command);
    // The box starts inside out, so the first point sets all four sides, and a stroke without
    // points fails the r >= l test below.
    double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
    for (auto& line : s.polylines)
        for (auto& p : line) l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    if (!(r >= l)) return {};
    const double h = s.thickness / 2;
    // A line from (0,0) to (10,0) with thickness 4 gives {-2, -2, 14, 4}: a flat line still has an
    // area.
    return {l - h, t - h, r - l + 2 * h, b - t + 2 * h};
}

RectF Graphics::bounds() const {
    RectF out;
    for (auto& c : commands_) out = out.united(commandBounds(c));
    return out;
}

// --- Shape ---

Shape::Shape() = default;
Shape::~Shape() = default;

RectF Shape::ownBounds(const Affine& m) const {
    RectF b = graphics_.bounds();
    return b.empty() ? RectF{} : m.mapRect(b);
}

// Tests the box around all the graphics, so the corner of a circle's box or a gap between two
// shapes also counts as a hit. The right and bottom edges lie outside.
bool Shape::hitOwn(Point p) const {
    RectF b = graphics_.bounds();
    return !b.empty() && p.x >= b.x && p.y >= b.y && p.x < b.right() && p.y < b.bottom();
}

void Shape::collectOwn(DrawList& list, const RenderState& state) const {
    const auto& cmds = graphics_.commands();
    for (size_t i = 0; i < cmds.size(); ++i) {
        const auto& style = std::visit([](auto& c) -> const Graphics::Style& { return c.style; }, cmds[i]);
        if (!(style.alpha > 0)) continue;
        if (style.texture && style.texture->disposed()) continue;
        // Antialiased edges reach one pixel past the geometry.
        IRect b = state.matrix.mapRect(Graphics::commandBounds(cmds[i])).covering().inflated(1, 1).intersected(state.clip);
        if (b.empty()) continue;
        DrawItem item;
        item.object = this;
        item.serial = serial();
        // Skipped commands still use up their number, so part - 1 is the index in the list; 0 is
        // left to mean no command.
        item.part = uint32_t(i + 1);
        item.state = state;
        item.bounds = b;
        // The stage compares this value between frames. A plain sum would give 7 for both 5 + 2
        // and 4 + 3; the multiplier keeps such pairs of versions apart.
        item.content = graphics_.version() * 1000003u + contentVersion();
        list.items.push_back(item);
    }
}

namespace {

// Sets the source for a fill or stroke. A sub-surface made here is handed back through sub, and
// the caller must destroy it after drawing. The tint is not applied here but by drawItem on the
// finished pixels.
void setSource(cairo_t* cr, const Graphics::Style& style, cairo_surface_t*& sub) {
    if (!style.texture) {
        cairo_set_source_rgb(cr, ((style.rgb >> 16) & 0xFF) / 255.0, ((style.rgb >> 8) & 0xFF) / 255.0,
                             (style.rgb & 0xFF) / 255.0);
        return;
    }
    const render::IRect& r = style.texture->region();
    const render::Surface& whole = style.texture->surface();
    // A repeated sub-surface is copied by cairo on every draw; a texture that is its whole
    // storage repeats the storage itself, with the same pixels.
    cairo_surface_t* source = whole.cairoSurface();
    if (r != whole.rect()) source = sub = cairo_surface_create_for_rectangle(source, r.x, r.y, r.w, r.h);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(source);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
    // Cairo fixes the pattern to the matrix in force at this call, so the shape's transform must
    // already be set for the texture to move and scale with it.
    cairo_set_source(cr, p);
    // The context holds its own reference, so ours can go.
    cairo_pattern_destroy(p);
}

} // namespace

void Shape::drawItem(const raster::Target& target, const DrawItem& item, const IRect& clip) const {
    const auto& cmds = graphics_.commands();
    if (item.part == 0 || item.part > cmds.size()) return;
    const Graphics::Command& cmd = cmds[item.part - 1];
    // Only the part inside the clip gets a scratch surface, which keeps it small for large shapes.
    const IRect area = item.bounds.intersected(clip);
    if (area.empty()) return;
    render::Surface scratch = render::Surface::create(area.w, area.h);
    if (!scratch) return;
    const Graphics::Style* style = nullptr;
    {
        // The block ends the context's life before the scratch pixels are edited directly.
        render::CairoPtr owner = scratch.context();
        cairo_t* cr = owner.get();
        // Points go through the shape's matrix first and this shift second, so screen pixel
        // (area.x, area.y) lands at (0, 0) of the scratch.
        cairo_translate(cr, -area.x, -area.y);
        cairo_matrix_t m;
        item.state.matrix.toCairo(m);
        cairo_transform(cr, &m);
        cairo_surface_t* sub = nullptr;
        if (auto* f = std::get_if<Graphics::Fill>(&cmd)) {
            style = &f->style;
            if (f->circle)
                cairo_arc(cr, f->x, f->y, f->w, 0, 2 * std::numbers::pi);
            else
                cairo_rectangle(cr, f->x, f->y, f->w, f->h);
            setSource(cr, *style, sub);
            cairo_fill(cr);
        } else {
            const auto& s = std::get<Graphics::Stroke>(cmd);
            style = &s.style;
            for (auto& line : s.polylines) {
                cairo_move_to(cr, line[0].x, line[0].y);
                for (size_t i = 1; i < line.size(); ++i) cairo_line_to(cr, line[i].x, line[i].y);
                // A segment of zero length still paints its round caps.
                if (line.size() == 2 && line[0] == line[1]) cairo_close_path(cr);
            }
            // Cairo applies the current matrix to the pen, so the thickness scales with the shape.
            cairo_set_line_width(cr, s.thickness);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setSource(cr, *style, sub);
            cairo_stroke(cr);
        }
        if (sub) cairo_surface_destroy(sub);
    }
    scratch.flush();
    // Texture colour times the tint, then the alpha of style and state, in one pass.
    const double a = std::clamp(style->alpha * item.state.alpha, 0.0, 1.0);
    // A plain colour is already in the pixels, so only textures are tinted here.
    const uint32_t tint = style->texture ? style->rgb : 0xFFFFFF;
    const uint32_t fa = uint32_t(std::lround(255 * a));
    // Colour channels are premultiplied, so their factors include the alpha. Tint 0xFF8000 at a =
    // 0.5 gives fa 128, fr 128, fg 64 and fb 0.
    const uint32_t fr = uint32_t(std::lround(((tint >> 16) & 0xFF) * a));
    const uint32_t fg = uint32_t(std::lround(((tint >> 8) & 0xFF) * a));
    const uint32_t fb = uint32_t(std::lround((tint & 0xFF) * a));
    if (fa == 0) return;
    if (fa != 255 || fr != 255 || fg != 255 || fb != 255) {
        for (int y = 0; y < area.h; ++y) {
            uint32_t* row = scratch.row(y);
            for (int x = 0; x < area.w; ++x) {
                const uint32_t p = row[x];
                if (!p) continue;
                // Rounded division by 255 with shifts: 200 * 128 + 128 = 25728, plus 100 is 25828,
                // shifted gives 100. A factor of 255 leaves the channel unchanged.
                auto mul = [](uint32_t c, uint32_t f) {
                    uint32_t v = c * f + 128;
                    return (v + (v >> 8)) >> 8;
                };
                row[x] = (mul(p >> 24, fa) << 24) | (mul((p >> 16) & 0xFF, fr) << 16) |
                         (mul((p >> 8) & 0xFF, fg) << 8) | mul(p & 0xFF, fb);
            }
        }
    }
    raster::blendImage(target, scratch, area.x, area.y, item.state.blend, clip);
}

} // namespace rt::gpu
