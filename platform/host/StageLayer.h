/*
 * Adapts a shared Stage to the Layer interface, mostly by passing each call straight on.
 */
#pragma once
// The classic display list as a host layer.
#include <memory>

#include "display/Stage.h"
#include "host/Layer.h"

namespace rt::host {

class StageLayer : public Layer {
public:
    explicit StageLayer(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}
    Stage& stage() { return *stage_; }

    void resize(int width, int height) override { stage_->setSize(width, height); }
    // The alpha is forced to opaque, so a colour of 0x336699 answers 0xFF336699. It always
    // answers, so layers above this one never decide the background.
    std::optional<std::uint32_t> background() const override { return 0xFF000000u | stage_->color(); }
    void collectDirty(render::DirtyRegion& region) override;
    void render(render::Surface& target, const render::DirtyRegion& region) override;
    void touch(int id, TouchPhase phase, double x, double y, bool primary) override;
    void mouseWheel(double x, double y, int delta) override { stage_->injectWheel(x, y, delta); }
    void key(bool down, unsigned keyCode, unsigned charCode) override { stage_->injectKey(down, keyCode, charCode); }
    void text(const std::string& utf8) override { stage_->injectText(utf8); }
    void composition(const std::string& utf8) override { stage_->injectComposition(utf8); }
    void activate(bool active) override { stage_->setActive(active); }

private:
    std::shared_ptr<Stage> stage_;
    // True from Down to Up of touch id 0; it tells a dragging Move from a hovering one.
    bool mouseDown_ = false;
};

} // namespace rt::host
