#pragma once
// The pop-up bar of the eraser button: one button, "btnclear", that clears the canvas.
#include <memory>

#include "core/Event.h"
#include "engine/common/SViewSprite.h"

namespace engine::view::board {

class DrawBoard;
class IBoardPanel;

class ClearBarSprite : public common::SViewSprite {
    RT_CLASS(ClearBarSprite)
public:
    static constexpr const char* CLICK_SOUND = "assets/musics/click3.mp3";
    // Where the panel shows it, under the eraser button.
    static constexpr double X = 996.25, Y = 125;

    // Placed at (X, Y).
    ClearBarSprite();
    ~ClearBarSprite() override;

    std::weak_ptr<DrawBoard> drawboard;
    std::weak_ptr<IBoardPanel> drawpanel;

    void release() override;

private:
    void onTouch(rt::Event& e);
};

} // namespace engine::view::board
