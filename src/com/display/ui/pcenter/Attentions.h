#pragma once
// The people list of the users followed (own centre tab 5, another user's page tab 3).
#include <memory>

#include "com/display/ui/pcenter/OtherList.h"

namespace com::display::ui::pcenter {

class Attentions : public OtherList {
    RT_CLASS(Attentions)
public:
    explicit Attentions(const std::shared_ptr<rt::DisplayObjectContainer>& layer);
    ~Attentions() override;

    // The list's clean(), then the host's layer is let go.
    void clean() override;
};

} // namespace com::display::ui::pcenter
