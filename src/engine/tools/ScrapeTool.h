#pragma once
// The scrape: a line of the tool's width from each of the first finger's samples to the next,
// whose surface shows the scrape texture (anchored at the canvas origin, so consecutive
// segments join and a replay shows the same texels). Recorded as "guatu" with unrounded points
// and the width, colour and alpha per point.
//
// Decision: without a texture nothing is drawn; the record is written as usual.
#include <memory>
#include <optional>
#include <string>

#include "engine/player/ScratchRecord.h"
#include "engine/tools/DrawToolBase.h"

namespace engine::tools {

class ScrapeTool : public DrawToolBase {
public:
    explicit ScrapeTool(double size = 4, std::uint32_t color = 0, double alpha = 1,
                        std::optional<std::string> cacheType = std::nullopt,
                        std::optional<std::string> renderMode = std::nullopt);
    ~ScrapeTool() override;

    const rt::gpu::TexturePtr& bitmap() const { return _bitmap; }
    void setBitmap(rt::gpu::TexturePtr texture) { _bitmap = std::move(texture); }
    const std::string& bitmapname() const { return _bitmapname; }
    void setBitmapname(std::string name) { _bitmapname = std::move(name); }
    double size() const { return size_; }
    std::uint32_t color() const { return color_; }
    double alpha() const { return alpha_; }

    void bake(common::SRenderTexture& canvas, rt::gpu::Shape& layer) override;
    void beginStroke(rt::gpu::Shape& layer) override;
    void apply(rt::gpu::Shape& layer, const std::vector<TouchTrack>& tracks) override;
    std::shared_ptr<player::IRecordData> getRecord() override { return playerdata; }
    void setRecord(std::shared_ptr<player::IRecordData> record) override;
    // Forgets the points and the texture (the widget cache owns it).
    void release() override;

    std::shared_ptr<player::ScratchRecord> playerdata;

private:
    double size_;
    std::uint32_t color_;
    double alpha_;
    std::optional<Point> _previousPointRef, _nextPointRef;
    rt::gpu::TexturePtr _bitmap;
    std::string _bitmapname;
};

} // namespace engine::tools
