#pragma once
// A scrape stroke ("guatu"), a textured line: paramData three numbers per point (line width,
// colour, alpha).
#include "engine/player/ListRecord.h"

namespace engine::player {

class ScratchRecord : public ListRecord {
public:
    static constexpr const char* KIND = "guatu";

    ScratchRecord() : ListRecord(KIND) {}
};

} // namespace engine::player
