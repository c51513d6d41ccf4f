#pragma once
// The stamp copies of one stroke ("zhang"): drawingData their centres, paramData three numbers per
// copy (rotation in radians, scale, alpha).
#include "engine/player/ListRecord.h"

namespace engine::player {

class StampRecord : public ListRecord {
public:
    static constexpr const char* KIND = "zhang";

    StampRecord() : ListRecord(KIND) {}

    bool colorable = false;

    std::string toString() const override;
};

} // namespace engine::player
