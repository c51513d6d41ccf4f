#pragma once
// The base of the theme screens: feeds a list of drawing records to a list of cards, card i taking
// record i (undefined past the end of the records).
#include <memory>
#include <type_traits>
#include <vector>

#include "com/display/ui/base/UISubLevel.h"
#include "com/display/ui/cards/CardBase.h"
#include "core/Value.h"

namespace com::display::ui::base {

class ThemeSubLevel : public UISubLevel {
    RT_CLASS(ThemeSubLevel)
public:
    explicit ThemeSubLevel(const rt::ui::Skin& skin = {});
    ~ThemeSubLevel() override;

    // Every card may fly a copy of itself; the records are not read.
    template <class Card>
    void canCloneBit(const rt::Array& items, const std::vector<std::shared_ptr<Card>>& cards) {
        (void)items;
        for (const auto& card : cards) asCard(card).isCanCloneBit = true;
    }
    // Each card loads its record's tag picture (when TagImage is not empty), then its picture.
    template <class Card>
    void loadImage(const rt::Array& items, const std::vector<std::shared_ptr<Card>>& cards) {
        for (std::size_t i = 0; i < cards.size(); ++i) loadImageOf(items.get(i), asCard(cards[i]));
    }
    // Each card shows its record's praise state and count.
    template <class Card>
    void loadTaoxin(const rt::Array& items, const std::vector<std::shared_ptr<Card>>& cards) {
        for (std::size_t i = 0; i < cards.size(); ++i) asCard(cards[i]).initTaoxin(items.get(i));
    }

private:
    template <class Card>
    static cards::CardBase& asCard(const std::shared_ptr<Card>& card) {
        static_assert(std::is_base_of_v<cards::CardBase, Card>, "cards derive from CardBase");
        return *card;
    }
    static void loadImageOf(const rt::Value& item, cards::CardBase& card);
};

} // namespace com::display::ui::base
