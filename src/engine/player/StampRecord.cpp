/*
 * Writes the stamp's own keys first, then has writeLists add to the same JSON before finish
 * returns the text.
 */
#include "engine/player/StampRecord.h"

namespace engine::player {

std::string StampRecord::toString() const {
    RecordJson json;
    json.text("tooltype", tooltype)
        .boolean("colorable", colorable)
        .text("bitmapCacheRenderMode", bitmapCacheRenderMode)
        .text("bitmapname", bitmapname);
    writeLists(json);
    return json.finish();
}

} // namespace engine::player
