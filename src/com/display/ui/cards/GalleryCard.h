#pragma once
// A thumbnail of a past theme's row in the gallery, with its author's avatar. The gallery fills
// the holders through its picture queue and judges the taps itself.
//
// Skin: ui_galleryCard. Parts: _sub (thumbnail holder), _head (avatar holder).
#include <memory>

#include "com/display/ui/cards/CardBase.h"
#include "display/MovieClip.h"

namespace com::display::ui::cards {

class GalleryCard : public CardBase {
    RT_CLASS(GalleryCard)
public:
    static constexpr const char* SKIN = "ui_galleryCard";

    std::shared_ptr<rt::MovieClip> _sub;
    std::shared_ptr<rt::MovieClip> _head;

    // The drawing shown, the index of its theme (its row) and its index in the row.
    rt::Value key;
    int sign = 0;
    int ID = 0;

    explicit GalleryCard(const rt::ui::Skin& skin = SKIN);
    ~GalleryCard() override;

    // The tear-down hook of the gallery; there is nothing of the card's own to free.
    void destroy() {}
};

} // namespace com::display::ui::cards
