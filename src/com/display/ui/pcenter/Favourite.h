#pragma once
// The own favourites grid (the personal centre's tab 4): the drawings the user liked.
#include <memory>

#include "com/display/ui/pcenter/CenterGrid.h"

namespace com::display::ui::pcenter {

class Favourite : public CenterGrid {
    RT_CLASS(Favourite)
public:
    explicit Favourite(const std::shared_ptr<rt::DisplayObjectContainer>& layer);
    ~Favourite() override;

protected:
    std::string pageURL(int page) const override;
};

} // namespace com::display::ui::pcenter
