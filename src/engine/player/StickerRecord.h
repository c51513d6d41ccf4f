#pragma once
// A sticker fixed into the canvas ("tietu"): drawingData its centre, paramData its rotation in
// radians, scale and alpha.
#include "engine/player/ListRecord.h"

namespace engine::player {

class StickerRecord : public ListRecord {
public:
    static constexpr const char* KIND = "tietu";

    StickerRecord() : ListRecord(KIND) {}
};

} // namespace engine::player
