#pragma once
// The people list of the fans (own centre tab 6, another user's page tab 4).
#include <memory>

#include "com/display/ui/pcenter/OtherList.h"

namespace com::display::ui::pcenter {

class Fans : public OtherList {
    RT_CLASS(Fans)
public:
    explicit Fans(const std::shared_ptr<rt::DisplayObjectContainer>& layer);
    ~Fans() override;

    // The list's clean(), then the host's layer is let go.
    void clean() override;
};

} // namespace com::display::ui::pcenter
