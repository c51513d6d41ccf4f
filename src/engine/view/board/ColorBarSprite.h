#pragma once
// The colour and transparency bar: the owned colours in a scrolling grid, the transparency
// levels in a scrolling row (the three partial levels only with "C999" owned), a tick on each
// selection and a buy button for the colour section. Built at once, so the panel can read the
// first selections right after making it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/GridSprite.h"
#include "engine/display/RowSprite.h"
#include "engine/display/TouchScroller.h"
#include "engine/display/VTouchScroller.h"
#include "engine/view/board/ItemBarSprite.h"

namespace engine::view::board {

class ColorBarSprite : public ItemBarSprite {
    RT_CLASS(ColorBarSprite)
public:
    static constexpr const char* PREFIX = "imgC";
    static constexpr const char* UNLOCK = "C999";
    // The transparency buttons in their order, with their alpha.
    static const std::vector<std::pair<const char*, double>>& alphaTable();

    ColorBarSprite();
    ~ColorBarSprite() override;

    void resetView() override;
    void release() override;

    // 0xRRGGBB of the selected colour; 0 without one or without a readable value.
    std::uint32_t selectedColor() const;
    double selectedAlpha() const;

    std::string currentSelectColorName;
    std::string currentSelectAlphaName;
    rt::gpu::ImagePtr currentColorGou;
    rt::gpu::ImagePtr currentAlphaGou;
    std::map<std::string, double> imgADic;

    const std::shared_ptr<display::GridSprite>& colorGrid() const { return grid_; }
    const std::shared_ptr<display::RowSprite>& alphaRow() const { return row_; }

    // A colour code's value text read as an unsigned number: "#" stands for "0x"; not a number
    // gives 0.
    static std::uint32_t colorValue(const std::string& text);

private:
    enum Kind { COLOR, ALPHA, BUY };
    void onTap(const std::string& name, int kind) override;

    std::shared_ptr<display::GridSprite> grid_;
    std::shared_ptr<display::RowSprite> row_;
};

} // namespace engine::view::board
