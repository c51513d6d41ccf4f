/*
 * Empties the three lists together and writes them as the last keys of a record's text. The kind,
 * blend mode and image name are untouched by clear.
 */
#include "engine/player/ListRecord.h"

namespace engine::player {

void ListRecord::clear() {
    commands.clear();
    drawingData.clear();
    paramData.clear();
}

void ListRecord::writeLists(RecordJson& json) const {
    json.integers("commands", commands).numbers("drawingData", drawingData).numbers("paramData", paramData);
}

std::string ListRecord::toString() const {
    RecordJson json;
    json.text("tooltype", tooltype).text("bitmapCacheRenderMode", bitmapCacheRenderMode).text("bitmapname", bitmapname);
    writeLists(json);
    return json.finish();
}

} // namespace engine::player
