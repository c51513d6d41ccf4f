#pragma once
// Static fit helpers: placing the design area on the screen, and the random upload token.
#include <string>

#include "display/Rectangle.h"
#include "display/Stage.h"

namespace engine::utils {

class FitUtil {
public:
    // What there is to fit into: a size and its scale factors (the available size is size / scale).
    struct Area {
        double width = 0, height = 0, scaleX = 1, scaleY = 1;
    };

    // Fits `des` inside `res` in place and returns the factor. scal false (or an empty area):
    // nothing changes, 1. real false: `des` takes the available size (x, y kept), 1. Otherwise
    // the aspect is kept (the height branch when the ratios are equal) and, with centre, `des`
    // is centred. There is no upper bound on the factor.
    static double fitInside(const Area& res, rt::Rectangle& des, bool scal = true, bool real = true, bool centre = true);
    // A stage: its width and height over its scale factors (a stage is not scaled: 1).
    static double fitInside(const rt::Stage& res, rt::Rectangle& des, bool scal = true, bool real = true,
                            bool centre = true);

    // `length` characters: a digit or a lower-case letter other than "d", each group with equal chance.
    static std::string randomText(int length = 1);
};

} // namespace engine::utils
