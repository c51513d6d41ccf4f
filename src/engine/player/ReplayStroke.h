#pragma once
// One element of a downloaded recording, read once into plain numbers for the replay. Records
// come from other users' devices: every value is checked here, so the drawing steps can trust
// what they get.
//
// Decisions:
// - Points are drawingData pairs; a last unpaired number is dropped. A coordinate that is not a
//   finite number makes its point unusable (it keeps its frame and draws nothing); usable ones
//   are held within LIMIT px around the canvas, so no segment can ask for millions of stamps.
// - paramData values that are not numbers read as NaN; a value past the list is NaN too.
// - The brush style falls back to a new record's defaults for a missing or unusable key; the
//   spacing is at least MIN_SPACING when it is usable at all.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/tools/BrushPathStep.h"

namespace engine::player {

struct ReplayStroke {
    static constexpr double LIMIT = 1024;
    static constexpr double MIN_SPACING = 0.5;
    static constexpr double MAX_SCALE = 16;

    std::string tooltype;
    std::string bitmapname, bitmapname2;
    // Unusable points are (NaN, NaN).
    std::vector<tools::Point> points;
    std::vector<double> params;
    tools::BrushPathStep::Style style;
    double colorindex = 0;
    std::optional<double> width, height;

    // Reads a record object; an element of another kind gives a stroke with an empty tooltype.
    static ReplayStroke from(const rt::Value& element);

    std::size_t size() const { return points.size(); }
    static bool usable(const tools::Point& p);
    // paramData[i], NaN past the list.
    double param(std::size_t i) const { return i < params.size() ? params[i] : std::numeric_limits<double>::quiet_NaN(); }
    // paramData[3i .. 3i+2] when all three are finite numbers.
    bool triple(std::size_t i, double& a, double& b, double& c) const;
    // The tint of point i: paramData[i] when it is a colour 0..0xFFFFFF, else the record's.
    std::uint32_t pointColor(std::size_t i) const;
};

} // namespace engine::player
