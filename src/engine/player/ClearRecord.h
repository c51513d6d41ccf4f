#pragma once
// The canvas was cleared ("cleardraw"): a record of its kind alone, without points or getters.
#include "engine/player/IRecordData.h"

namespace engine::player {

class ClearRecord : public IRecordData {
public:
    static constexpr const char* KIND = "cleardraw";

    std::vector<double>* getDrawingData() override { return nullptr; }
    std::vector<double>* getParamData() override { return nullptr; }
    std::optional<std::string> getToolType() const override { return std::nullopt; }
    std::shared_ptr<IRecordData> clone() const override { return nullptr; }
    void clear() override {}
    std::string toString() const override { return R"({"tooltype":"cleardraw"})"; }
};

} // namespace engine::player
