#include "view/tuijian/TuiJianComponent.h"

namespace view::tuijian {

RT_DEFINE_CLASS(TuiJianComponent, "view.tuijian::TuiJianComponent", StandInComponent)

TuiJianComponent::TuiJianComponent() : StandInComponent("精品推荐") {}
TuiJianComponent::~TuiJianComponent() = default;

} // namespace view::tuijian
