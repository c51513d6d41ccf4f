/*
 * Replays collected draw items in list order, so later items land over earlier ones, skipping
 * those whose clip or bounds miss the requested area of the target.
 */
#include "gpu/DrawList.h"

#include "gpu/DisplayObject.h"

namespace rt::gpu {

void executeDrawList(const DrawList& list, const raster::Target& target, const render::IRect& area) {
    const render::IRect limit = area.intersected(target.rect());
    if (limit.empty()) return;
    for (const DrawItem& item : list.items) {
        const render::IRect clip = item.state.clip.intersected(limit);
        if (clip.empty() || !item.bounds.intersects(clip)) continue;
        item.object->drawItem(target, item, clip);
    }
}

} // namespace rt::gpu
