#pragma once
// Stand-in for the module's page: a labelled panel until the page itself is written.
#include "view/StandInComponent.h"

namespace view::about {

class AboutComponent : public StandInComponent {
    RT_CLASS(AboutComponent)
public:
    // The application number sent as app_id by every request of the module.
    static inline int APP_ID = 801;
    // The store identifier sent as apple_id; the parents' centre sets the product's own.
    static constexpr int DEFAULT_APPLE_ID = 1000000801;
    static inline int APPLE_ID = DEFAULT_APPLE_ID;

    AboutComponent();
    ~AboutComponent() override;
};

} // namespace view::about
