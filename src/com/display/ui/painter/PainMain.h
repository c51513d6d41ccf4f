#pragma once
// The prototype painter's canvas: the skin symbol `baidi` drawn once into pixels of its own size,
// and stroke layers over it into which the brush stamps one picture (the symbol `bi_stamp`) at
// every pointer move while the pointer is pressed. Stamps are separate pictures sharing one set
// of pixels; they are never merged into the canvas.
#include <memory>
#include <vector>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Sprite.h"

namespace com::display::ui::painter {

class PainMain : public rt::Sprite {
    RT_CLASS(PainMain)
public:
    static constexpr const char* CANVAS_SYMBOL = "baidi";
    static constexpr const char* STAMP_SYMBOL = "bi_stamp";

    PainMain();
    ~PainMain() override;

    // A new stroke layer on top; stamping starts (or goes on) into it.
    void createBi();
    // Frees the canvas's pixels and takes the canvas picture out; stamping stops.
    void clean();

    const std::shared_ptr<rt::Bitmap>& canvas() const { return canvas_; }
    const std::shared_ptr<rt::Sprite>& strokeLayer() const { return layer_; }
    const std::shared_ptr<rt::BitmapData>& stamp() const { return stamp_; }

private:
    void onPress(rt::Event& e);
    void onMove(rt::Event& e);
    void onRelease(rt::Event& e);
    static std::shared_ptr<rt::BitmapData> drawSymbol(const char* symbol);

    std::shared_ptr<rt::Bitmap> canvas_;
    std::shared_ptr<rt::Sprite> layer_;
    std::shared_ptr<rt::BitmapData> stamp_;
    bool armed_ = false;
};

} // namespace com::display::ui::painter
