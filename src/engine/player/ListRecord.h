#pragma once
// What the records with points share: the kind, the tool's blend mode and image, and the three
// lists. Its text form is the kind, the blend mode, the image and the lists; a record with more
// keys writes its own.
#include <optional>
#include <string>
#include <vector>

#include "engine/player/IRecordData.h"
#include "engine/player/RecordJson.h"

namespace engine::player {

class ListRecord : public IRecordData {
public:
    std::string tooltype;
    // Blend mode name of the tool, or null.
    std::optional<std::string> bitmapCacheRenderMode;
    // Resource name of the tip, stamp, scrape or sticker image, or null.
    std::optional<std::string> bitmapname;
    // Always written empty.
    std::vector<int> commands;
    std::vector<double> drawingData;
    std::vector<double> paramData;

    std::vector<double>* getDrawingData() override { return &drawingData; }
    std::vector<double>* getParamData() override { return &paramData; }
    std::optional<std::string> getToolType() const override { return tooltype; }
    std::shared_ptr<IRecordData> clone() const override { return nullptr; }
    void clear() override;
    std::string toString() const override;

protected:
    explicit ListRecord(std::string kind) : tooltype(std::move(kind)) {}
    // commands, drawingData, paramData: the keys every such record ends with.
    void writeLists(RecordJson& json) const;
};

} // namespace engine::player
