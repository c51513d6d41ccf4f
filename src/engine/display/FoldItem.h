#pragma once
// One section of a FoldList: a title and a content that can be folded away. Its height is the
// title's while folded and title plus content while unfolded.
#include <memory>
#include <string>

#include "engine/common/ViewSprite.h"

namespace engine::display {

class FoldItem : public common::ViewSprite {
    RT_CLASS(FoldItem)
public:
    FoldItem();

    std::string itemSign;
    // The title's first child shows the state by its frame: 1 folded, 2 unfolded.
    bool useTitleStats = false;

    // d goes just below what the title holds; the content moves to the title's height.
    void setTitle(const std::shared_ptr<rt::DisplayObject>& d);
    // d goes below what the content holds.
    void setContent(const std::shared_ptr<rt::DisplayObject>& d);
    void fold(bool isto = true);
    bool isFolded() const;

    void release() override;

    const std::shared_ptr<common::ViewSprite>& title() const { return title_; }
    const std::shared_ptr<common::ViewSprite>& content() const { return content_; }

private:
    void showState(int frame);

    std::shared_ptr<common::ViewSprite> title_;
    std::shared_ptr<common::ViewSprite> content_;
};

} // namespace engine::display
