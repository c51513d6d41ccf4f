#pragma once
// The stamp: copies of a stamp image along the first finger's path, one at the first touch and
// one each time the finger is more than 100 px from the last copy, each with a random rotation,
// scale and alpha. Recorded as "zhang" with unrounded centres.
//
// Decisions:
// - The random numbers come from rt::random() (seeded in tests with rt::seedRandom).
// - The rotation is the whole number round(r * 360) taken as radians; the layer reduces it into
//   -pi..pi by whole turns, and the record holds the reduced value.
// - Without a stamp texture no copy is placed; the record is written as usual.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/SImage.h"
#include "engine/player/StampRecord.h"
#include "engine/tools/RecordingTool.h"
#include "engine/tools/TexturedToolBase.h"

namespace engine::tools {

class StampTool : public RecordingTool<player::StampRecord, TexturedToolBase> {
public:
    static constexpr double DISTANCE = 100;

    explicit StampTool(double size = 4, std::uint32_t color = 0, double alpha = 1,
                       std::optional<std::string> cacheType = std::nullopt,
                       std::optional<std::string> renderMode = std::nullopt);
    ~StampTool() override;

    // "0" turns the random rotation off; every other text turns it on.
    const std::string& randomRotation() const { return _isrotion; }
    void setRandomRotation(std::string value) { _isrotion = std::move(value); }
    const std::vector<std::shared_ptr<common::SImage>>& copies() const { return _bitmapV; }

    void bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) override;
    void beginStroke(rt::gpu::Shape& layer) override;
    void apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) override;
    // Forgets the texture (the widget cache owns it) and disposes the copies still placed.
    void release() override;

    double charx = DISTANCE;
    std::optional<Point> drawPoint;

private:
    void place(rt::gpu::Shape& layer, Point p);
    void disposeCopies();

    std::string _isrotion = "1";
    std::vector<std::shared_ptr<common::SImage>> _bitmapV;
};

} // namespace engine::tools
