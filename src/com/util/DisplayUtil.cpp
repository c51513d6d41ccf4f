/*
 * Builds colour and glow filter lists and puts them on display objects. Each setter here replaces
 * the whole filter list, so grey and glow do not add up, and switching one off clears the other
 * too.
 */
#include "com/util/DisplayUtil.h"

#include "display/ColorMatrixFilter.h"
#include "display/GlowFilter.h"

namespace com::util {

namespace {
// The weights of the tool library's grey filter, so that both greys look alike.
constexpr double kR = 0.3086, kG = 0.6094, kB = 0.082;

DisplayUtil::FilterList saturationList(double s) {
    return {std::make_shared<rt::ColorMatrixFilter>(DisplayUtil::saturationMatrix(s))};
}
} // namespace

std::vector<double> DisplayUtil::saturationMatrix(double s) {
    // The three weights add up to 1, so each colour row does as well and neutral greys keep their
    // brightness. With s = 0.3 the red row is 0.51602, 0.42658, 0.0574.
    const double r = (1 - s) * kR, g = (1 - s) * kG, b = (1 - s) * kB;
    return {
        r + s, g,     b,     0, 0, //
        r,     g + s, b,     0, 0, //
        r,     g,     b + s, 0, 0, //
        0,     0,     0,     1, 0,
    };
}

const DisplayUtil::FilterList& DisplayUtil::getDisbledFilters() {
    static const FilterList list = saturationList(0);
    return list;
}

const DisplayUtil::FilterList& DisplayUtil::getGrayFilters(double deth) {
    static const FilterList list = saturationList(deth);
    return list;
}

void DisplayUtil::disbledDisplay(const std::shared_ptr<rt::DisplayObject>& obj, bool isDisbled) {
    if (!obj) return;
    obj->setFilters(isDisbled ? getDisbledFilters() : FilterList{});
}

void DisplayUtil::grayDisplay(const std::shared_ptr<rt::DisplayObject>& obj, bool isDisbled, double deth) {
    if (!obj) return;
    // Filters the object had before are not restored when the grey goes; it is left with an empty
    // list.
    obj->setFilters(isDisbled ? getGrayFilters(deth) : FilterList{});
}

void DisplayUtil::disbledSimpleButton(const std::shared_ptr<rt::SimpleButton>& btn, bool isDisbled) {
    if (!btn) return;
    btn->setEnabled(!isDisbled);
    btn->setMouseEnabled(!isDisbled);
    disbledDisplay(btn, isDisbled);
}

void DisplayUtil::Highlight(const std::shared_ptr<rt::DisplayObject>& obj, std::uint32_t color) {
    if (!obj) return;
    obj->setFilters({std::make_shared<rt::GlowFilter>(color, 1, 8, 8, 3, 2)});
}

void DisplayUtil::unHighlight(const std::shared_ptr<rt::DisplayObject>& obj) {
    if (obj) obj->setFilters({});
}

} // namespace com::util
