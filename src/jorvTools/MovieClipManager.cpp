/*
 * Runs one playback command over a tree of clips. The public calls differ only in the operation
 * they hand to walk, which picks the starting object and stores the operation in operation_; visit
 * then reads that field at every level of its recursion.
 */
#include "jorvTools/MovieClipManager.h"

namespace jorvTools {

MovieClipManager::MovieClipManager(std::shared_ptr<rt::MovieClip> mc) : mc_(std::move(mc)) {}

MovieClipManager& MovieClipManager::I() {
    static MovieClipManager instance;
    return instance;
}

void MovieClipManager::pause(const std::shared_ptr<rt::DisplayObject>& target) { walk(target, Operation::Stop); }
void MovieClipManager::play(const std::shared_ptr<rt::DisplayObject>& target) { walk(target, Operation::Play); }
void MovieClipManager::stop(const std::shared_ptr<rt::DisplayObject>& target) { walk(target, Operation::GotoAndStop); }
void MovieClipManager::replay(const std::shared_ptr<rt::DisplayObject>& target) {
    walk(target, Operation::GotoAndPlay);
}

// Afterwards calls without a target find no start and do nothing, while calls with a target still
// work.
void MovieClipManager::destroy() {
    if (!mc_) return;
    mc_->stop();
    mc_.reset();
}

void MovieClipManager::walk(const std::shared_ptr<rt::DisplayObject>& target, Operation operation) {
    std::shared_ptr<rt::DisplayObject> start = target ? target : std::shared_ptr<rt::DisplayObject>(mc_);
    if (!start) return;
    operation_ = operation;
    visit(start);
}

void MovieClipManager::visit(const std::shared_ptr<rt::DisplayObject>& object) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(object);
    // A target that is not a clip ends the walk here, so clips below it are not touched either.
    if (!clip) return;
    switch (operation_) {
    case Operation::Stop: clip->stop(); break;
    case Operation::Play: clip->play(); break;
    case Operation::GotoAndStop: clip->gotoAndStop(1); break;
    case Operation::GotoAndPlay: clip->gotoAndPlay(1); break;
    }
    // The count is read again at each step: a frame change may add or drop children.
    for (int i = 0; i < clip->numChildren(); ++i) {
        auto child = clip->getChildAt(i);
        if (std::dynamic_pointer_cast<rt::MovieClip>(child)) visit(child);
    }
}

} // namespace jorvTools
