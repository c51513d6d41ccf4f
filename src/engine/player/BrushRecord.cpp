/*
 * Writes the whole object itself instead of extending the base text, because the brush keys stand
 * before the three lists and the base version already closes the object.
 */
#include "engine/player/BrushRecord.h"

namespace engine::player {

std::string BrushRecord::toString() const {
    RecordJson json;
    json.text("tooltype", tooltype)
        .number("color", color)
        .boolean("colorable", colorable)
        .number("alpha", alpha)
        .number("scale", scale)
        .text("bitmapCacheRenderMode", bitmapCacheRenderMode)
        .number("direction", direction)
        .number("midu", midu)
        .text("bitmapname", bitmapname);
    writeLists(json);
    return json.finish();
}

} // namespace engine::player
