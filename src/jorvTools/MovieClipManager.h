#pragma once
// Stops, plays or rewinds a vector clip together with the clips nested in it. The walk is depth
// first, each clip before its children, and descends only through children that are clips: a clip
// inside a plain container below the target is not reached.
#include <memory>

#include "display/MovieClip.h"

namespace jorvTools {

class MovieClipManager {
public:
    explicit MovieClipManager(std::shared_ptr<rt::MovieClip> mc = nullptr);

    // The shared instance, without a default target.
    static MovieClipManager& I();

    // A null target means the default target; without one nothing happens.
    void pause(const std::shared_ptr<rt::DisplayObject>& target = nullptr);
    void play(const std::shared_ptr<rt::DisplayObject>& target = nullptr);
    // Frame 1, stopped.
    void stop(const std::shared_ptr<rt::DisplayObject>& target = nullptr);
    // Frame 1, playing.
    void replay(const std::shared_ptr<rt::DisplayObject>& target = nullptr);
    // Stops the default target alone (not its nested clips) and forgets it.
    void destroy();

private:
    enum class Operation { Stop, Play, GotoAndStop, GotoAndPlay };
    void walk(const std::shared_ptr<rt::DisplayObject>& target, Operation operation);
    void visit(const std::shared_ptr<rt::DisplayObject>& object);

    std::shared_ptr<rt::MovieClip> mc_;
    Operation operation_ = Operation::Stop;
};

} // namespace jorvTools
