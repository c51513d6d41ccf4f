#include "view/fankui/FanKuiComponent.h"

namespace view::fankui {

RT_DEFINE_CLASS(FanKuiComponent, "view.fankui::FanKuiComponent", StandInComponent)

FanKuiComponent::FanKuiComponent() : StandInComponent("意见反馈") {}
FanKuiComponent::~FanKuiComponent() = default;

} // namespace view::fankui
