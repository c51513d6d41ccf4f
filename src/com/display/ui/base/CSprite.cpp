/*
 * Registers with the runtime a sprite that adds only plain data fields.
 */
#include "com/display/ui/base/CSprite.h"

namespace com::display::ui::base {

RT_DEFINE_CLASS(CSprite, "com.display.ui.base::CSprite", rt::Sprite)

CSprite::CSprite() = default;
CSprite::~CSprite() = default;

} // namespace com::display::ui::base
