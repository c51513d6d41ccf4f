// The board's history: full canvas copies with the stickers' XML, undo and redo.
#include <algorithm>

#include "engine/view/board/DrawBoard.h"

namespace engine::view::board {

namespace {

// Index of `point` in the list, or the list's size when it is gone.
std::size_t indexOf(const std::vector<std::unique_ptr<HistoryPoint>>& list, const HistoryPoint* point) {
    // The comparison is by address alone, so `point` may already be freed by the time it is looked
    // up.
    auto it = std::find_if(list.begin(), list.end(), [point](const auto& p) { return p.get() == point; });
    return std::size_t(it - list.begin());
}

} // namespace

// Starts the history over with the present canvas as its baseline. The baseline carries 0 entries,
// and undo cannot leave it because it sits at position 0. With 0 levels, pushHistory, undo and
// redo return at once.
void DrawBoard::resetHistory(unsigned levels) {
    historyLimit_ = levels;
    if (historyLimit_ == 0) return;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) (*it)->dispose();
    history_.clear();
    historyPosition_ = 0;
    pushHistory(0);
}

// `entries` belongs to the step that led to this point: undo hands the recorder the count of the
// point it leaves, redo that of the point it reaches.
void DrawBoard::pushHistory(int entries) {
    if (historyLimit_ == 0 || !canvasTexture_) return;
    // The redo steps are lost.
    while (!history_.empty() && historyPosition_ + 1 < history_.size()) {
        history_.back()->dispose();
        history_.pop_back();
    }
    // Room is made before the new copy is taken: with a limit of 6 and 6 points held, the oldest
    // goes and the new one makes 6 again, which allows 5 undo steps.
    while (!history_.empty() && history_.size() >= historyLimit_) {
        history_.front()->dispose();
        history_.erase(history_.begin());
    }
    auto copy = canvasTexture_->clone();
    // A failed clone is taken as lack of memory: old points are given up one at a time until a
    // copy succeeds or none are left.
    while (!copy && !history_.empty()) {
        history_.front()->dispose();
        history_.erase(history_.begin());
        copy = canvasTexture_->clone();
    }
    if (copy) {
        std::string xml = stickers_ ? stickers_->objectsToXml(stickers_->sortedObjects()) : std::string();
        history_.push_back(std::make_unique<HistoryPoint>(std::move(copy), std::move(xml), entries));
    }
    // An empty history stays at 0, with both buttons off.
    historyPosition_ = history_.empty() ? 0 : history_.size() - 1;
    updateHistoryButtons();
}

void DrawBoard::undo() {
    if (historyLimit_ == 0 || history_.empty() || historyPosition_ == 0) return;
    const HistoryPoint* leaving = history_[historyPosition_].get();
    const int entries = leaving->entries();
    --historyPosition_;
    if (restoreHistoryPoint()) {
        if (rdmanager) rdmanager->undo(entries);
    } else {
        // Restoring drops points in front of the target only, so the point left is still listed,
        // perhaps at a lower index. Leaving 4 for 3 with three points dropped puts it at 1.
        historyPosition_ = std::min(indexOf(history_, leaving), history_.size() - 1);
    }
    updateHistoryButtons();
}

void DrawBoard::redo() {
    if (historyLimit_ == 0 || history_.empty() || historyPosition_ + 1 >= history_.size()) return;
    const HistoryPoint* leaving = history_[historyPosition_].get();
    ++historyPosition_;
    if (restoreHistoryPoint()) {
        // Read after the restore, because dropped points shift historyPosition_ along with its
        // target.
        if (rdmanager) rdmanager->redo(history_[historyPosition_]->entries());
    } else {
        // The point left may have been given up for memory: then stay at the oldest.
        const std::size_t at = indexOf(history_, leaving);
        historyPosition_ = at < history_.size() ? at : 0;
    }
    updateHistoryButtons();
}

bool DrawBoard::restoreHistoryPoint() {
    if (!canvasTexture_ || !canvas_ || historyPosition_ >= history_.size()) return false;
    const auto& wanted = history_[historyPosition_]->canvas();
    if (!wanted || wanted->textureWidth() != int(canvasWidth_) || wanted->textureHeight() != int(canvasHeight_))
        return false;
    // The canvas gets a copy, so later strokes and the dispose below never touch the stored point.
    // Taking it first also leaves the current canvas intact when no copy can be made.
    auto copy = wanted->clone();
    while (!copy && historyPosition_ > 0) {
        history_.front()->dispose();
        history_.erase(history_.begin());
        // Each drop at the front moves the target down by one, so the index keeps naming the same
        // point.
        --historyPosition_;
        copy = history_[historyPosition_]->canvas()->clone();
    }
    if (!copy) return false;
    canvasTexture_->dispose();
    canvasTexture_ = copy;
    canvas_->setTexture(copy);

    if (stickers_ && objectLayer_) {
        auto rebuilt = stickersFromXml(history_[historyPosition_]->stickers());
        stickers_->clear(rebuilt);
        for (const auto& sticker : rebuilt) {
            objectLayer_->addChild(sticker);
            stickers_->addObject(sticker);
        }
    }
    return true;
}

std::vector<StickerImagePtr> DrawBoard::stickersFromXml(const std::string& xml) {
    return stickers_ ? stickers_->objectsFromXml(xml) : std::vector<StickerImagePtr>{};
}

void DrawBoard::updateHistoryButtons() {
    auto p = panel();
    if (!p) return;
    p->setUndoEnabled(historyPosition_ > 0);
    p->setRedoEnabled(!history_.empty() && historyPosition_ + 1 < history_.size());
}

} // namespace engine::view::board
