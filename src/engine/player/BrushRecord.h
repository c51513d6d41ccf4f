#pragma once
// A textured brush stroke ("bitmapBrush") or an eraser stroke ("ca"). paramData holds the brush's
// colour at each point (empty for the eraser).
#include <cstdint>

#include "engine/player/ListRecord.h"

namespace engine::player {

class BrushRecord : public ListRecord {
public:
    static constexpr const char* BITMAP_BRUSH = "bitmapBrush";
    static constexpr const char* ERASER = "ca";

    BrushRecord() : ListRecord(BITMAP_BRUSH) {}

    // Tint of the tip image, 0xRRGGBB.
    std::uint32_t color = 0;
    bool colorable = true;
    double alpha = 1;
    double scale = 1;
    int direction = 1;
    // Spacing of the tip images along the stroke, in pixels.
    double midu = 0;

    std::string toString() const override;
};

} // namespace engine::player
