#pragma once
// Stand-in for the module's page: a labelled panel until the page itself is written.
#include "view/StandInComponent.h"

namespace view::fankui {

class FanKuiComponent : public StandInComponent {
    RT_CLASS(FanKuiComponent)
public:
    FanKuiComponent();
    ~FanKuiComponent() override;
};

} // namespace view::fankui
