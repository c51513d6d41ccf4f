#pragma once
// The smallest skinned component: it drives a skin object where that object stands (the skin is
// not moved). AssetUtil's binding gives fields of a component type a component over the
// same-named skin child.
#include <memory>

#include "display/Sprite.h"

namespace olbrek::framework::assistant::components {

class BaseComponent : public rt::Sprite {
    RT_CLASS(BaseComponent)
public:
    BaseComponent();
    ~BaseComponent() override;

    std::shared_ptr<rt::DisplayObject> skin() const { return skin_; }
    virtual void setSkin(const std::shared_ptr<rt::DisplayObject>& skin) { skin_ = skin; }

private:
    std::shared_ptr<rt::DisplayObject> skin_;
};

} // namespace olbrek::framework::assistant::components
