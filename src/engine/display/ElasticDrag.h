#pragma once
// The elastic ends shared by the engine's drag windows. Along one axis, with the content's extent
// E and the window's length V, content longer than the window rests at `start` or V - E; past
// either rest a pointer step is damped linearly and stops `space` beyond it.
#include <algorithm>

namespace engine::display {

class ElasticDrag {
public:
    // The content's new position after a pointer step of `delta`; only content longer than the
    // window moves.
    static double step(double pos, double delta, double start, double window, double extent, double space) {
        if (extent <= window) return pos;
        const double end = window - extent;
        if (pos > start) delta *= (space - (pos - start)) / space;
        if (pos < end) delta *= (space - (end - pos)) / space;
        return std::clamp(pos + delta, end - space, start + space);
    }
    // The rest position the content lies past, or pos when it lies between them (or is no longer
    // than the window).
    static double rest(double pos, double start, double window, double extent) {
        if (extent <= window) return pos;
        if (pos > start) return start;
        if (pos < window - extent) return window - extent;
        return pos;
    }
};

} // namespace engine::display
