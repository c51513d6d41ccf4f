/*
 * Registers the component under the qualified name that AssetUtil's binding looks for among a
 * class's bases.
 */
#include "olbrek/framework/assistant/components/BaseComponent.h"

namespace olbrek::framework::assistant::components {

RT_DEFINE_CLASS(BaseComponent, "olbrek.framework.assistant.components::BaseComponent", rt::Sprite)

BaseComponent::BaseComponent() = default;
BaseComponent::~BaseComponent() = default;

} // namespace olbrek::framework::assistant::components
