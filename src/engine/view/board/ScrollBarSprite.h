#pragma once
// A small horizontal scroll bar: a track, a thumb that travels 0..130 and a transparent hit
// area "hotspr". Dragging from the hit area moves the thumb and sends "ScrollMove".
#include <memory>

#include "core/Event.h"
#include "engine/common/SViewSprite.h"
#include "gpu/Image.h"
#include "gpu/Quad.h"

namespace engine::view::board {

class ScrollBarSprite : public common::SViewSprite {
    RT_CLASS(ScrollBarSprite)
public:
    static constexpr double TRAVEL = 130;

    ScrollBarSprite();
    ~ScrollBarSprite() override;

    // p held to 0..1; with notify, "ScrollMove" carries p.
    void scrollTo(double p = 1, bool notify = false);
    void release() override;

    double thumbX() const { return thumb_ ? thumb_->x() : 0; }
    const rt::gpu::QuadPtr& hotspr() const { return hot_; }

protected:
    void createChildren() override;

private:
    void onTouch(rt::Event& e);
    void send(double parame);

    rt::gpu::ImagePtr track_, thumb_;
    rt::gpu::QuadPtr hot_;
    bool dragging_ = false;
    double lastX_ = 0;
};

} // namespace engine::view::board
