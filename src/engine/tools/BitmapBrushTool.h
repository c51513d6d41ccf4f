#pragma once
// The textured brush: the first finger's samples become a smoothed path covered with tinted
// copies of the tip, one every `spacing` pixels. The path runs in cycles of three samples: a
// curve over s(3k), s(3k+1), s(3k+2), then a bridge to s(3k+3), curved where the path turns
// between 40 and 170 degrees. The last one or two samples may stay undrawn, and nothing is drawn
// at the touch's end.
//
// Decisions: the brush's size does not enter the drawing (the tip texture is the thickness);
// the tip images are lent by a TipImagePool and kept by it across bakes. A spacing that is not a
// positive finite number at a stroke's start is treated like 0: a quarter of the tip's width.
// Without a tip texture nothing is drawn and the record is written as usual.
#include <memory>
#include <optional>
#include <string>

#include "engine/player/BrushRecord.h"
#include "engine/tools/RecordingTool.h"
#include "engine/tools/SizedToolBase.h"
#include "engine/tools/TipImagePool.h"

namespace engine::tools {

class BitmapBrushTool : public RecordingTool<player::BrushRecord, SizedToolBase> {
public:
    explicit BitmapBrushTool(double size = 4, std::uint32_t color = 0, double alpha = 1,
                             std::optional<std::string> cacheType = std::nullopt,
                             std::optional<std::string> renderMode = std::nullopt);
    ~BitmapBrushTool() override;

    const rt::gpu::TexturePtr& bitmap() const { return _bitmap; }
    // A texture creates the pool when there is none and hands it the texture; null is stored and
    // leaves the pool as it is.
    void setBitmap(rt::gpu::TexturePtr texture);
    const std::string& bitmapname() const { return _bitmapname; }
    void setBitmapname(std::string name) { _bitmapname = std::move(name); }
    double spacing() const { return _consistency; }
    void setSpacing(double value) { _consistency = value; }
    int direction() const { return _direct; }
    void setDirection(int value) { _direct = value; }
    double scale() const { return _scale; }
    void setScale(double value) { _scale = value; }
    bool colorable() const { return _colorable; }
    TipImagePool* pool() const { return _sbitmapObjectPool.get(); }

    void bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) override;
    void beginStroke(rt::gpu::Shape& layer) override;
    void apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) override;
    void release() override;

    double currSpace = 0;

private:
    std::optional<Point> _previousPointRef, _nextPointRef;
    std::unique_ptr<TipImagePool> _sbitmapObjectPool;
    rt::gpu::TexturePtr _bitmap;
    std::string _bitmapname;
    double _consistency = 12;
    int _direct = 1;
    bool _colorable = true;
    double _scale = 1;
};

} // namespace engine::tools
