#pragma once
// The drawing board, as far as the gold exchange panel needs it: while locked, its canvas,
// stickers and toolbar take no touches.
namespace engine::view::board {

class DrawBoard {
public:
    virtual ~DrawBoard() = default;
    virtual void setLocked(bool locked) { locked_ = locked; }
    bool locked() const { return locked_; }

private:
    bool locked_ = false;
};

} // namespace engine::view::board
