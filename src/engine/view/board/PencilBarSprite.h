#pragma once
// The brush and thickness bar: the owned brushes in a scrolling grid and three thickness
// buttons. It names the tip that is drawn (the brush code plus the thickness letter where the
// resources have that variant), its drawing parameters, and maps a transparency level through
// the brush. Built at once, so the panel can build the first brush from it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/GridSprite.h"
#include "engine/display/ListSprite.h"
#include "engine/view/board/ItemBarSprite.h"

namespace engine::view::board {

class PencilBarSprite : public ItemBarSprite {
    RT_CLASS(PencilBarSprite)
public:
    static constexpr const char* PREFIX = "imgB";
    struct Thickness {
        std::string letter;
        double spacing = 0;
    };
    struct BrushParams {
        std::string scale;
        double midu = 0;
        std::optional<double> rotate;
    };
    // The thickness buttons in their order.
    static const std::vector<std::pair<const char*, Thickness>>& thicknessTable();

    PencilBarSprite();
    ~PencilBarSprite() override;

    void resetView() override;
    void release() override;

    std::string brushCode() const;
    std::string brushVariantName() const;
    // The tool texture of the variant (none when the resources hold none) with its name.
    std::pair<rt::gpu::TexturePtr, std::string> selectedBrushTexture() const;
    BrushParams selectedBrushParams() const;
    double alphaForBrush(double level = 1) const;
    bool hasThicknessVariant(const std::string& thickName) const;
    void updateThicknessMark();

    std::string currentSelectPencilName;
    std::string currentSelectThickName;
    rt::gpu::ImagePtr currentPencilGou;
    rt::gpu::ImagePtr currentThickGou;
    std::map<std::string, Thickness> imgThickDic;

    const std::shared_ptr<display::GridSprite>& brushGrid() const { return grid_; }
    const std::shared_ptr<display::ListSprite>& thickRow() const { return row_; }

private:
    enum Kind { THICK, BRUSH, BUY };
    void onTap(const std::string& name, int kind) override;
    void tickThickness(const std::string& name);

    std::shared_ptr<display::GridSprite> grid_;
    std::shared_ptr<display::ListSprite> row_;
};

} // namespace engine::view::board
