#pragma once
// One entry of a drawing record: a finished action on the board that the record player can redraw.
// Its text form is one JSON object whose "tooltype" names the kind. Points are canvas pixels of the
// 2048 x 1536 design space, x0, y0, x1, y1, ...
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::player {

class IRecordData {
public:
    virtual ~IRecordData() = default;

    // The point list; null for a record without points.
    virtual std::vector<double>* getDrawingData() = 0;
    // The parameters per point, by kind; null for a record without points.
    virtual std::vector<double>* getParamData() = 0;
    // The kind; null for a record that has none to report.
    virtual std::optional<std::string> getToolType() const = 0;
    // No record is copied: always null.
    virtual std::shared_ptr<IRecordData> clone() const = 0;
    // Empties the record's lists.
    virtual void clear() = 0;
    // The JSON object text, with the keys in the record's declaration order.
    virtual std::string toString() const = 0;
};

} // namespace engine::player
