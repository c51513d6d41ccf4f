#pragma once
// A tool base with the stroke's record of one kind: getRecord hands it to the board, and
// setRecord replaces it (a record of another kind, or null, leaves none).
#include <memory>

#include "engine/player/IRecordData.h"

namespace engine::tools {

template <class Record, class Base>
class RecordingTool : public Base {
public:
    using Base::Base;

    std::shared_ptr<player::IRecordData> getRecord() override { return playerdata; }
    void setRecord(std::shared_ptr<player::IRecordData> record) override {
        playerdata = std::dynamic_pointer_cast<Record>(record);
    }

    // The record of the current stroke.
    std::shared_ptr<Record> playerdata;
};

} // namespace engine::tools
