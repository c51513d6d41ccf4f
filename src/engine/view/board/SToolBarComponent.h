#pragma once
// The strip of tool buttons along the top of the draw panel, the atlas sprite "sprBoardToolBar".
// A tap on a "btnTool" button clicks and is routed by the rest of its name, first to the panel and
// then to the board, each answering from its own table of tools. The toolbar also shows what the
// panel tells it (undo and redo enabled, the View button dimmed, the colour button's colour and
// alpha) and slides up out of the way and back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "engine/common/SViewSprite.h"
#include "gpu/DisplayObjectContainer.h"

namespace engine::view::board {

class DrawBoard;
class IBoardPanel;
class ScrollBarSprite;

class SToolBarComponent : public common::SViewSprite {
    RT_CLASS(SToolBarComponent)
public:
    static constexpr const char* CLICK_SOUND = "assets/musics/click2.mp3";
    static constexpr double HIDDEN_Y = -126;
    static constexpr double SLIDE_SECONDS = 0.2;

    SToolBarComponent();
    ~SToolBarComponent() override;

    rt::gpu::SpritePtr toolbar;
    std::shared_ptr<ScrollBarSprite> scrollbar;
    // While true every tap is ignored (the board's lock).
    bool untouch = false;
    std::weak_ptr<DrawBoard> drawboard;
    std::weak_ptr<IBoardPanel> drawpanel;
    bool hiding = false;
    std::vector<std::string> toolNames;

    void setScrollBarDimmed(bool dim = false);
    void setViewButtonDimmed(bool dim = false);
    void tintColorButton(std::uint32_t color = 0);
    void setColorButtonAlpha(double alpha = 1);
    void setUndoEnabled(bool on = true);
    void setRedoEnabled(bool on = true);
    void hideBar();
    void showBar();
    void scrollTo(double p = 1, bool notify = false);
    void release() override;

    // A button of the toolbar by name; none without the sprite or the button.
    rt::gpu::DisplayObjectPtr button(const std::string& name) const;

protected:
    void createChildren() override;

private:
    void onTouch(rt::Event& e);
    void onScrollMove(rt::Event& e);
    void slide(double y);
    void setEnabled(const std::string& name, bool on, double offAlpha);
};

} // namespace engine::view::board
