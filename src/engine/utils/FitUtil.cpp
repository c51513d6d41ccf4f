/*
 * Scales a rectangle to an available area with its aspect kept, and builds random texts. The stage
 * overload goes through the area version.
 */
#include "engine/utils/FitUtil.h"

#include "core/Random.h"

namespace engine::utils {

double FitUtil::fitInside(const Area& res, rt::Rectangle& des, bool scal, bool real, bool centre) {
    // A zero scale yields size 0, which leads to the early return instead of a division by zero.
    const double w = res.scaleX ? res.width / res.scaleX : 0;
    const double h = res.scaleY ? res.height / res.scaleY : 0;
    if (!scal || w == 0 || h == 0) return 1;
    if (!real) {
        des.width = w;
        des.height = h;
        return 1;
    }
    double factor;
    // The tighter dimension decides: 400 x 100 into 200 x 100 compares 2 with 1, so the factor is
    // 0.5 and the result 200 x 50, centred at y 25.
    if (des.width / w > des.height / h) {
        factor = w / des.width;
        des.height *= factor;
        des.width = w;
    } else {
        factor = h / des.height;
        des.width *= factor;
        des.height = h;
    }
    if (centre) {
        des.x = (w - des.width) / 2;
        des.y = (h - des.height) / 2;
    }
    return factor;
}

double FitUtil::fitInside(const rt::Stage& res, rt::Rectangle& des, bool scal, bool real, bool centre) {
    return fitInside(Area{double(res.stageWidth()), double(res.stageHeight()), 1, 1}, des, scal, real, centre);
}

std::string FitUtil::randomText(int length) {
    static const std::string digits = "0123456789";
    static const std::string letters = "abcefghijklmnopqrstuvwxyz";
    std::string out;
    for (int i = 0; i < length; ++i) {
        const std::string& group = rt::random() < 0.5 ? digits : letters;
        std::size_t at = std::size_t(rt::random() * double(group.size()));
        // The cap keeps the index valid should the product reach the group's size.
        out += group[std::min(at, group.size() - 1)];
    }
    return out;
}

} // namespace engine::utils
