#pragma once
// Stand-in for the module's page: a labelled panel until the page itself is written.
#include "view/StandInComponent.h"

namespace view::tuijian {

class TuiJianComponent : public StandInComponent {
    RT_CLASS(TuiJianComponent)
public:
    TuiJianComponent();
    ~TuiJianComponent() override;
};

} // namespace view::tuijian
