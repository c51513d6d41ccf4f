#pragma once
// A bare card of the drafts tab: a sprite that carries one drafts-index entry, read-only.
#include "core/Value.h"
#include "display/Sprite.h"

namespace com::display::ui::pcenter {

class CardSp : public rt::Sprite {
    RT_CLASS(CardSp)
public:
    explicit CardSp(rt::Value data);
    ~CardSp() override;

    const rt::Value& data() const { return data_; }

private:
    rt::Value data_;
};

} // namespace com::display::ui::pcenter
