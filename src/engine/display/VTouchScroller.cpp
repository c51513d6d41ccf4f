/*
 * Selects the y axis by passing true to the protected TouchScroller constructor; the scrolling
 * itself stays in the base class.
 */
#include "engine/display/VTouchScroller.h"

namespace engine::display {

RT_DEFINE_CLASS(VTouchScroller, "engine::display::VTouchScroller", TouchScroller)

VTouchScroller::VTouchScroller(double start, double width, double height) : TouchScroller(true, start, width, height) {}
VTouchScroller::~VTouchScroller() = default;

} // namespace engine::display
