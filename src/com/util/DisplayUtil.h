#pragma once
// Filter looks of the classic screens: grey for disabled and greyed-out views, a white glow for
// highlighted ones. The two grey lists are made on first use and then shared by every caller.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/BitmapFilter.h"
#include "display/DisplayObject.h"
#include "display/SimpleButton.h"

namespace com::util {

class DisplayUtil {
public:
    using FilterList = std::vector<std::shared_ptr<rt::BitmapFilter>>;

    DisplayUtil() = delete;

    // One saturation filter with saturation 0.
    static const FilterList& getDisbledFilters();
    // One saturation filter of the depth given on the first call; later depths are ignored.
    static const FilterList& getGrayFilters(double deth = 0.3);

    // The disabled list, or no filters at all when isDisbled is false.
    static void disbledDisplay(const std::shared_ptr<rt::DisplayObject>& obj, bool isDisbled = true);
    // The grey list, or no filters at all when isDisbled is false.
    static void grayDisplay(const std::shared_ptr<rt::DisplayObject>& obj, bool isDisbled = true, double deth = 0.3);
    // The runtime's button: enabled and input off (or on), and the disabled look.
    static void disbledSimpleButton(const std::shared_ptr<rt::SimpleButton>& btn, bool isDisbled = true);

    // One glow of the colour: alpha 1, blur 8 x 8, strength 3, quality 2, in place of any filters.
    static void Highlight(const std::shared_ptr<rt::DisplayObject>& obj, std::uint32_t color = 0xFFFFFF);
    static void unHighlight(const std::shared_ptr<rt::DisplayObject>& obj);

    // The luminance-weighted saturation matrix: s 0 is full grey, 1 leaves colours as they are.
    static std::vector<double> saturationMatrix(double s);
};

} // namespace com::util
