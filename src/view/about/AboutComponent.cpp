#include "view/about/AboutComponent.h"

namespace view::about {

RT_DEFINE_CLASS(AboutComponent, "view.about::AboutComponent", StandInComponent)

AboutComponent::AboutComponent() : StandInComponent("关于我们") {}
AboutComponent::~AboutComponent() = default;

} // namespace view::about
