#pragma once
// A frame-rate and memory meter with a 60-frame history diagram. Only the first meter that reaches
// the stage builds itself (one working meter per program while it lives). It samples on every
// frame while on the stage and stops listening when taken off it.
#include <cstdint>
#include <memory>
#include <string>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"

namespace jorvTools::debug {

class FPS : public rt::Sprite {
    RT_CLASS(FPS)
public:
    static constexpr double maxMemory = 41943000;
    static constexpr int diagramWidth = 60;
    static constexpr int diagramHeight = 40;
    static constexpr int tfDelayMax = 10;

    FPS();
    ~FPS() override;

    // "1023b", "1.00kb", "10.0kb", "100kb", "1.00mb", "10.0mb", "100mb".
    static std::string sizeText(double bytes);
    // Resident memory of the process in bytes (0 when it cannot be read).
    static double processMemory();

    bool built() const { return built_; }
    bool sampling() const { return sampling_; }
    std::shared_ptr<rt::TextField> fpsText() const { return fpsText_; }
    std::shared_ptr<rt::TextField> memText() const { return memText_; }
    std::shared_ptr<rt::BitmapData> diagram() const { return diagram_; }

protected:
    // The memory plotted and shown.
    virtual double totalMemory() const { return processMemory(); }

private:
    void onAddedToStage(rt::Event& event);
    void onRemovedFromStage(rt::Event& event);
    void onEnterFrame(rt::Event& event);
    void onResize(rt::Event& event);
    void build(rt::Stage& stage);
    void start(const std::shared_ptr<rt::Stage>& stage);
    void stopSampling();
    void place();
    void plot(double level, std::uint32_t color);

    bool built_ = false;
    bool sampling_ = false;
    std::shared_ptr<rt::TextField> fpsText_, memText_;
    std::shared_ptr<rt::BitmapData> diagram_;
    std::shared_ptr<rt::Bitmap> diagramBitmap_;
    std::weak_ptr<rt::Stage> stage_;
    int diagramTimer = 0;
    int tfTimer = 0;
    int tfDelay = 0;
};

} // namespace jorvTools::debug
