#pragma once
// A vertical accordion of FoldItems in a clipped window, scrolled by dragging with elastic edges.
// With H the content's height and V = bottom - top, content taller than the window rests at
// y = top or y = V - H and may be pulled up to 120 beyond either; a release beyond a rest position
// brings it back in 0.2 s. A press that had a pointer step of more than 9 design units is a drag
// and forwards no tap.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "engine/common/ViewSprite.h"
#include "engine/display/FoldItem.h"

namespace engine::display {

class FoldList : public common::ViewSprite {
    RT_CLASS(FoldList)
public:
    // (section sign, name of the object hit).
    using TapCallback = std::function<void(const std::string& sign, const std::string& name)>;

    FoldList(double top = 0, double bottom = 0, double w = 0);

    double itemSpace = 20;
    TapCallback callBack;

    // A missing item or a known sign is ignored. The first section is unfolded, later ones folded
    // and stacked under the one before.
    void addItem(const std::shared_ptr<FoldItem>& item);
    // The named section unfolded, every other folded; re-stacks and snaps. Unknown signs do nothing.
    void openOnly(const std::string& sign);
    // The named section flipped, every other folded; re-stacks and snaps.
    void toggleSection(const std::string& sign);
    // Every section under the one before; no snap.
    void restack();

    void release() override;

    const std::shared_ptr<common::ViewSprite>& content() const { return content_; }
    const std::vector<std::shared_ptr<FoldItem>>& sections() const { return order_; }
    // Whether the current (or last) press became a drag.
    bool dragged() const { return dragged_; }

    static constexpr double SPACE = 120;
    static constexpr double TAP_SLOP = 9;
    static constexpr double SNAP_SECONDS = 0.2;

private:
    void onPress(rt::Event& e);
    void onMove(rt::Event& e);
    void onRelease(rt::Event& e);
    void onItemTap(rt::Event& e);
    void setStates(const std::string& sign, bool toggle);
    // To the rest position the content stands beyond, when more than 0.9 away.
    void snap(bool elasticOnly);
    void tweenTo(double y);
    void stopFollowing();
    double contentHeight() const;

    double top_;
    double bottom_;
    std::shared_ptr<common::ViewSprite> content_;
    std::shared_ptr<rt::Shape> hot_;
    std::map<std::string, std::shared_ptr<FoldItem>> items_;
    std::vector<std::shared_ptr<FoldItem>> order_;
    std::weak_ptr<rt::Stage> following_;
    double lastY_ = 0;
    bool dragged_ = false;
};

} // namespace engine::display
