/*
 * Keeps the value moved in at construction; nothing here changes it later.
 */
#include "com/display/ui/pcenter/CardSp.h"

namespace com::display::ui::pcenter {

RT_DEFINE_CLASS(CardSp, "com.display.ui.pcenter::CardSp", rt::Sprite)

CardSp::CardSp(rt::Value data) : data_(std::move(data)) {}
CardSp::~CardSp() = default;

} // namespace com::display::ui::pcenter
